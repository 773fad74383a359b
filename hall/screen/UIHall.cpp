/*
 * Runs the hall screen from its creation to the start of a game. Awake restores the stored
 * language, finds the child objects and applies the start-up variant; Start then settles the
 * language dropdown and binds the grid cards. A card click goes through UnlockGame, which either
 * passes the item name on to Launch or opens the purchase dialogue, while the single-game buttons
 * go straight to OnItemClick. Launch makes its refusals before the item's preparation step and the
 * scene load. A change in the dropdown goes to GameMgr first and to the labels after it.
 */
#include "hall/screen/UIHall.h"

#include <algorithm>
#include <cctype>

#include "core/helpers/DebugUtil.h"
#include "core/kit/Kit.h"
#include "core/messages/EventDispatcher.h"
#include "framework/GameMgr.h"
#include "core/language/LanguageDefine.h"
#include "core/data/ReliveData.h"
#include "core/windows/UIMgr.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "hall/economy/CoinSystem.h"
#include "hall/economy/DateInfo.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/screen/HallArt.h"
#include "hall/screen/HallText.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKConroller.h"
#include "sdk/SDKManager.h"

using GameCore::EMessageType;

namespace MiniGamesHall {

namespace {

E_StartUpType StartUpType() { return SDKManager::Instance()->StartUp; }

void ShowUnopenTip() {
    std::string text = LanguageDefine::Get(LanguageKey::Unopen);
    if (UITip* tip = UITip::Instance()) tip->ShowTip(text);
    else DebugUtil::Warning("UIHall: no tip window for \"" + text + "\"");
}

void CloseTip() { EventDispatcher::TriggerEvent(EMessageType::CloseTip); }

}  // namespace

// ---------------------------------------------------------------- the item table

namespace {
// The hall's own item beyond the games' (it opens the scene of the hall item "perish").
const HallItem kPerish{"perish", "Perish"};

// The item of the hall's lists, from the game catalogue; null for any other name.
const HallItem* FindItem(const std::string& itemName, const GameEntry** entry) {
    // The catalogue is asked first, so its entry would win over kPerish. For kPerish an item comes
    // back while `*entry` is null, so a non-null item does not imply an entry.
    const HallItem* item = nullptr;
    *entry = GameCatalogue::Get().FindItem(itemName, &item);
    if (*entry) return item;
    return itemName == kPerish.name ? &kPerish : nullptr;
}

// Gives an empty name when no game fills the spot; the button bound to it then launches whatever
// Launch makes of an unknown name.
std::string ItemAt(const char* spotName) {
    const GameEntry* e = GameCatalogue::Get().AtSpot(spotName);
    return e ? GameCatalogue::CardItem(*e) : std::string();
}
}  // namespace

std::optional<E_SceneType> UIHall::SceneOfItem(const std::string& itemName) {
    const GameEntry* entry = nullptr;
    const HallItem* item = FindItem(itemName, &entry);
    // None has two causes, an unknown name and an item without a type, and callers cannot tell
    // them apart from this result.
    return item ? item->type : std::nullopt;
}

// The order of checks matters: name, scene manager, built scene, and only then the preparation
// step and the load. A refused launch therefore leaves nothing prepared.
bool UIHall::Launch(const std::string& itemName) {
    auto type = SceneOfItem(itemName);
    if (!type) {
        DebugUtil::Info(itemName);
        ShowUnopenTip();
        return false;
    }
    SceneMgr* mgr = SceneMgr::Instance();
    // Without a scene manager nothing can load. The message asks for a start from the _Init scene;
    // this refusal is only logged and shows no tip.
    if (!mgr) {
        DebugUtil::Error("从_Init场景启动");
        return false;
    }
    const std::string scene = ToString(*type);
    if (!SceneMgr::IsBuilt(*type)) {
        // A game that is not part of this build: the hall stays, rather than fading into nothing.
        DebugUtil::Error("UIHall: the scene " + scene + " of \"" + itemName + "\" is not built into this app");
        ShowUnopenTip();
        return false;
    }
    RunBeforeLaunch(itemName);
    engine::trace::Event("hall_launch", {{"item", itemName}, {"scene", scene}});
    mgr->LoadSceneAsync(*type, true);
    return true;
}

void UIHall::RunBeforeLaunch(const std::string& itemName) {
    // An item with no catalogue entry, or an entry with no step, is normal and simply has nothing
    // to prepare.
    const GameEntry* entry = GameCatalogue::Get().FindItem(itemName);
    if (!entry || !entry->beforeLaunch) return;
    auto step = entry->beforeLaunch;  // a step may change the catalogue
    step();
}

void UIHall::ApplyStoredLanguage() {
    // The value is written back even when it came from the default, so after a first run the key
    // exists and holds "中文".
    std::string lang = engine::Prefs::GetString("Language", "中文");
    ReliveData::languageStr = lang;
    engine::Prefs::SetString("Language", lang);
    // The numbers 1, 0 and 2 set below agree with the dropdown indexes in _dicIndexLang (0
    // Chinese, 1 English, 2 Vietnamese); keep the two in step.
    if (lang == "English") {
        ReliveData::lanuageValue = 1;
        engine::l10n::SetCurrentLanguage("English");
    } else if (lang == "中文") {
        ReliveData::lanuageValue = 0;
        // The localisation package lists Chinese by its English name.
        if (!engine::l10n::SetCurrentLanguage("中文")) engine::l10n::SetCurrentLanguage("Chinese");
    } else if (lang == "Tiếng Việt") {  // what the settings store for Vietnamese
        ReliveData::lanuageValue = 2;
        engine::l10n::SetCurrentLanguage("Vietnamese");
    } else {
        // The unknown value is cut to 40 bytes so that a damaged setting cannot flood the log.
        engine::LogWarning("stored \"Language\" \"" + lang.substr(0, 40) + "\" is none of the hall's languages; the "
                           "language stays as it is");
    }
}

// ---------------------------------------------------------------- operations

void UIHall::UnlockGame(EGameId gameId, const std::string& gameName) {
    CoinSystem* coins = CoinSystem::instance();
    // Every hall game opens from the start; the coin system only says no for an unknown id.
    if (!coins || coins->IfUnLocked(gameId)) {
        // With no coin system the game counts as open. `gameName` has to be an item name, since it
        // goes to Launch unchanged.
        OnItemClick(gameName);
        return;
    }
    BuyGame(gameId);
}

// Nothing is paid here. The texts are prepared first, then the player either gets a question whose
// OK action does the purchase, or a box saying that the price is not met.
void UIHall::BuyGame(EGameId gameId) {
    CoinSystem* coins = CoinSystem::instance();
    if (ReliveData::lanuageValue == 0 && tipUI) tipUI->SetActive(true);
    std::string price = std::to_string(CoinSystem::Price(gameId));
    std::string tips = LanguageDefine::Get(LanguageKey::Tips);
    std::string ask = LanguageDefine::Format(LanguageDefine::Get(LanguageKey::UnlockGame), {price});
    std::string failure = LanguageDefine::Format(LanguageDefine::Get(LanguageKey::UnlockFailure), {price});
    if (coins && coins->CheckCoin(gameId)) {
        // The action runs after this function has returned, so it captures the id and texts by
        // value and asks for the coin system again.
        DelPositive confirm = [gameId, tips, failure] {
            CoinSystem* cs = CoinSystem::instance();
            // Games are bought in the order of their ids: buying the id with value 5 needs the
            // unlocked flag of 4. If that flag is missing, the player is told so and no coins are
            // touched.
            auto previous = static_cast<EGameId>(static_cast<int>(gameId) - 1);
            if (!cs || !CoinSystem::IsUnlockedFlag(previous)) {
                EventDispatcher::TriggerEvent(EMessageType::ShowDialog, tips, LanguageDefine::Get(LanguageKey::UnlockPrev),
                                              DelPositive(CloseTip));
                return;
            }
            cs->UnLocked(gameId);
            // Success only when the coins were really paid.
            if (CoinSystem::IsUnlockedFlag(gameId)) {
                // Listeners learn of the unlock before the success box appears.
                EventDispatcher::TriggerEvent(EMessageType::UnLockedGame, gameId);
                EventDispatcher::TriggerEvent(EMessageType::ShowDialog, tips,
                                              LanguageDefine::Get(LanguageKey::UnlockSuccess), DelPositive(CloseTip));
            } else {
                EventDispatcher::TriggerEvent(EMessageType::ShowDialog, tips, failure, DelPositive(CloseTip));
            }
        };
        EventDispatcher::TriggerEvent(EMessageType::ShowTip, tips, ask, confirm, DelNegative{});
    } else {
        if (tipUI) tipUI->SetActive(true);
        EventDispatcher::TriggerEvent(EMessageType::ShowDialog, tips, failure, DelPositive{});
    }
}

void UIHall::OnItemClick(const std::string& itemName) { Launch(itemName); }

void UIHall::OnDropDownListValChanged(int index) {
    // An index outside the table leaves language and labels untouched.
    auto it = _dicIndexLang.find(index);
    if (it == _dicIndexLang.end()) {
        DebugUtil::Warning("UIHall: no language at dropdown index " + std::to_string(index));
        return;
    }
    // The language must change before the labels are refreshed, because they are written in
    // whichever language is current.
    if (GameMgr* g = GameMgr::Instance()) g->ChangeLanguage(it->second);
    RefreshTexts();
}

void UIHall::ShowTipLayer() {
    if (tipUI) tipUI->SetActive(true);
}

void UIHall::HideTipLayer() {
    // Undoes SetTipUI as well as ShowTipLayer: the layer is hidden and also taken off the window
    // list, which only SetTipUI puts it on.
    if (engine::GameObject* tip = tipUI.get()) {
        tip->SetActive(false);
        GameMgr::RemoveWindow(tip);
    }
}

// Answers the TipSetactive message. Unlike ShowTipLayer it also registers the layer as an open
// window.
void UIHall::SetTipUI() {
    if (!tipUI) return;
    tipUI->SetActive(true);
    GameMgr::AddWindow(tipUI.get());
}

void UIHall::QuitGame() {
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->ExitGame();
}

void UIHall::JumpLeisureSubject() {
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->JumpLeisureSubject();
}

void UIHall::RefreshTexts() {
    // Awake calls this at its end, Start again once the language is settled, and the dropdown
    // handler after each accepted change.
    for (HallLabel* label : gameObject()->GetComponentsInChildren<HallLabel>(true)) label->Refresh();
}

// ---------------------------------------------------------------- lifecycle

engine::GameObject* UIHall::Child(const std::string& path) const {
    // The path may run through several levels, as in "JumpHall/ButtonJump". A missing child is
    // logged and gives null, which callers must allow for.
    engine::Transform* t = transform()->Find(path);
    if (!t) DebugUtil::Error("UIHall: no child " + path);
    return t ? t->gameObject() : nullptr;
}

engine::ui::Button* UIHall::ChildButton(const std::string& path) const {
    engine::GameObject* go = Child(path);
    auto* b = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    // Tests `go` as well, since Child has already reported a missing object and one error is
    // enough.
    if (go && !b) DebugUtil::Error("UIHall: " + path + " is no button");
    return b;
}

void UIHall::Bind(engine::ui::Button* button, std::function<void()> action) {
    // Accepts null, so the result of ChildButton can be passed straight in.
    if (button) button->onClick.AddListener(std::move(action));
}

void UIHall::Awake() {
    if (GameMgr* g = GameMgr::Instance()) g->ChangeScreenCh("2");
    // The newest hall takes over the static handle without asking, so panels reach the last one
    // created.
    instance = this;
    ApplyStoredLanguage();

    tipUI = Child("TipUI");
    if (tipUI) tipUI->SetActive(false);
    // These handles are set by the scene and may be empty; whatever state the panels were saved
    // in, the hall opens with them closed.
    for (auto* panel : {shopUI.get(), storeUI.get(), settingUI.get()})
        if (panel) panel->SetActive(false);

    subs_.Listen(EMessageType::TipSetactive, this, &UIHall::SetTipUI);
    Bind(ChildButton("QuitBtn"), [this] { QuitGame(); });
    if (btn_More) Bind(btn_More.get(), [this] { JumpLeisureSubject(); });

    const E_StartUpType type = StartUpType();
    FirstPanel = Child("FirstPanel");
    if (FirstPanel) {
        engine::Transform* t = FirstPanel->transform();
        if (engine::Transform* jump = t->Find("JumpBtn"))
            Bind(jump->gameObject()->GetComponent<engine::ui::Button>(),
                 [this, item = ItemAt(spot::kWelcome)] { OnItemClick(item); });
        if (engine::Transform* more = t->Find("MoreBtn"))
            Bind(more->gameObject()->GetComponent<engine::ui::Button>(), [this] {
                if (FirstPanel) FirstPanel->SetActive(false);
                IsFirstPanel = false;
            });
        // IsFirstPanel is static, so closing the panel with "MoreBtn" also keeps it closed in a
        // later hall, until something sets the flag again. The FirstUI variant hides it
        // regardless.
        FirstPanel->SetActive(IsFirstPanel && type != E_StartUpType::FirstUI);
    }
    if (engine::GameObject* image = Child("Image")) image->SetActive(type == E_StartUpType::SecondUI);

    engine::ui::Button* jumpHall = ChildButton("JumpHall/ButtonJump");
    engine::ui::Button* cutter = ChildButton("Vintrel/ButtonCutter");
    // The item name is resolved now and stored in the listener; filling the spot with another game
    // later does not change this button.
    Bind(jumpHall, [this, item = ItemAt(spot::kSingleJumpHall)] { OnItemClick(item); });
    Bind(cutter, [this, item = ItemAt(spot::kSingleVintrel)] { OnItemClick(item); });

    // A single-game button sits in a group object of its own, so activating its parent reveals the
    // whole group.
    auto showParent = [](engine::ui::Button* b) {
        if (b && b->transform()->parent()) b->transform()->parent()->gameObject()->SetActive(true);
    };
    bool hideSign = false;
    // Reveals the group belonging to the variant. For Vintrel, for example, the parent of
    // "ButtonCutter" is shown and the sign-in panel hidden; variants not listed keep the groups as
    // the scene has them.
    switch (type) {
        case E_StartUpType::Addit:
            showParent(jumpHall);
            hideSign = true;
            break;
        case E_StartUpType::Vintrel:
            showParent(cutter);
            hideSign = true;
            break;
        case E_StartUpType::Vorrigan:
        case E_StartUpType::VorriganEvaluating:
        case E_StartUpType::VorriganMore:
            if (engine::GameObject* v = Child("Vorrigan")) v->SetActive(true);
            hideSign = true;
            break;
        default:
            break;
    }
    if (hideSign && signUI) signUI->SetActive(false);

    engine::GameObject* dropdown = Child("SettingUI/Content/Dropdown");
    _dpList = dropdown ? dropdown->GetComponent<engine::ui::Dropdown>() : nullptr;
    // The keys are the positions of the dropdown's options, and the values are the names handed to
    // GameMgr::ChangeLanguage.
    _dicIndexLang = {{0, "Chinese"}, {1, "English"}, {2, "Vietnamese"}};
    RefreshTexts();
}

void UIHall::OnEnable() {
    // For Addit the sign-in panel keeps the hidden state Awake gave it; otherwise the date check
    // decides.
    if (StartUpType() == E_StartUpType::Addit || !signUI) return;
    signUI->SetActive(DateInfo::Instance().CheckDateTime());
}

void UIHall::Start() {
    // The time scale is global, so a value left by the previous scene would otherwise carry on in
    // the hall.
    engine::Time::setTimeScale(1);

    std::string current = engine::l10n::CurrentLanguage();
    // Lower-casing allows a prefix match in any case: "English (US)" becomes "english (us)" and
    // gives index 1, while a name matching neither prefix gives 0. The unsigned char parameter
    // matters because tolower is undefined for negative values, which the bytes of Chinese text
    // can be.
    std::transform(current.begin(), current.end(), current.begin(), [](unsigned char c) { return std::tolower(c); });
    int index = 0;
    if (current.rfind("english", 0) == 0) index = 1;
    else if (current.rfind("vietnamese", 0) == 0) index = 2;
    // The listener is bound further down, after this call, so setting the initial value cannot run
    // OnDropDownListValChanged. ChangeLanguage is called directly instead.
    if (_dpList) _dpList->setValue(index);
    if (auto it = _dicIndexLang.find(index); it != _dicIndexLang.end())
        if (GameMgr* g = GameMgr::Instance()) g->ChangeLanguage(it->second);
    if (_dpList) subs_.Bind(_dpList.get(), _dpList->onValueChanged, [this](int i) { OnDropDownListValChanged(i); });
    RefreshTexts();

    int order = 0;
    for (const GameEntry* g : GameCatalogue::Get().Grid()) {
        // Id and name are copied for the listener, which then does not depend on the catalogue
        // entry staying in place.
        EGameId id = g->id;
        std::string item = GameCatalogue::CardItem(*g);
        engine::ui::Button* button = ChildButton("Scroll View/Viewport/Content/" + g->card.gridButton);
        Bind(button, [this, id, item] {
            UnlockGame(id, item);
            // The banner is requested after every card click, whether the game launched, was
            // refused or led to the purchase question.
            if (SDKConroller* sdk = SDKConroller::Instance()) sdk->ShowBanner();
        });
        // The cards pop in one after another as the hall appears.
        if (button) {
            // Only cards that were found advance `order`, so a missing one leaves no gap: the
            // delays run 0, 0.03, 0.06 s, and the fifth card waits 0.12 s.
            Kit::PopIn(button->transform(), 0.86f, 0.35f).SetDelay(0.03f * order++);
        }
    }
    // The panel handles are read when the button is clicked, and ShowPanel ignores an empty one.
    Bind(ChildButton("ButtonSetting"), [this] { ShowPanel(settingUI.get()); });
    Bind(ChildButton("ButtonStore"), [this] { ShowPanel(shopUI.get()); });
    Bind(ChildButton("ButtonClaim"), [] { if (signUI) signUI->SetActive(true); });
}

void UIHall::ShowPanel(engine::GameObject* panel) {
    if (panel) panel->SetActive(true);
}


}  // namespace MiniGamesHall
