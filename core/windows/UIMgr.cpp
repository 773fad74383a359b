/*
 * Keeps one window per type in a registry and gives windows their pane and their pop animations. A
 * window's constructor adds the package named after its type, OnInit builds the pane from it, and
 * UIMgr shows, hides and disposes the window through _dicUI. Packages therefore have to be
 * registered before their windows are made, which Awake does for the tip that PreLoadUI creates.
 * UITip shows a text, plays its transition and hides itself when that ends.
 */
#include "core/windows/UIMgr.h"

#include <stdexcept>

#include "core/helpers/DebugUtil.h"
#include "core/kit/EnumNames.h"
#include "core/scenes/SceneHooks.h"
#include "core/scenes/SceneMgr.h"
#include "engine/tween/Tweens.h"


using namespace engine::toolkit;

UITip* UITip::instance_ = nullptr;

namespace {
// The names also go into package names through PackageNameFor, so changing one changes which
// package its window loads.
constexpr auto kUITypeNames = Kit::NameTable<E_UIType>({
    {E_UIType::Tip, "Tip"},
    {E_UIType::Star_Main, "Star_Main"},
    {E_UIType::Star_Game, "Star_Game"},
    {E_UIType::Star_Setting, "Star_Setting"},
    {E_UIType::Star_Reward, "Star_Reward"},
    {E_UIType::Star_Fail, "Star_Fail"},
    {E_UIType::Star_JiaYou, "Star_JiaYou"},
    {E_UIType::Cnt, "Cnt"},
});
}  // namespace

const char* E_UITypeName(E_UIType t) { return kUITypeNames.NameOr(t, ""); }

// ---------------------------------------------------------------- window base
std::string UIBase::PackageNameFor(E_UIType t) {
    // Takes the part after the first underscore, up to a second one if there is any: "Star_Main"
    // gives "UI_Main". A name without an underscore is used whole, so "Tip" gives "UI_Tip".
    std::string n = E_UITypeName(t);
    size_t us = n.find('_');
    if (us != std::string::npos) {
        size_t next = n.find('_', us + 1);
        n = n.substr(us + 1, next == std::string::npos ? std::string::npos : next - us - 1);
    }
    return "UI_" + n;
}

UIBase::UIBase(E_UIType uiType, std::string packageResPath)
    : uiType_(uiType), packageResPath_(std::move(packageResPath)), packageName_(PackageNameFor(uiType)) {
    // Folder and name together must equal the path under which the package was registered.
    Package::AddPackage(packageResPath_ + "/" + packageName_);
}

void UIBase::OnInit() {
    PanePtr pane = Package::CreateObject(packageName_, "ComMain");
    // Without a "ComMain" the window gets an empty pane, so the sizing below and the window's own
    // set-up still have one to work on.
    if (!pane) pane = std::make_shared<Pane>();
    SetContentPane(pane);
    Root* root = Root::inst();
    pane->SetSize(root->width, root->height);
    pane->MakeFullScreen();
    // With the pivot in the middle, the pop animations scale around the centre of the screen.
    pane->SetPivot(0.5f, 0.5f);
    SetSize(root->width, root->height);
    // Comes last, so that a derived window finds its pane attached and sized.
    OnMyInitUI();
}

// Goes through the registry when there is a manager, by type; without one the window hides
// directly.
void UIBase::HideSelf() {
    if (UIMgr* m = UIMgr::Instance()) m->HideUI(uiType_);
    else Hide();
}

namespace {
// The toolkit's tween holds the pane weakly: a window disposed while it pops in or out takes
// its tweens with it.
engine::tween::Tween PaneScaleTo(Pane* pane, engine::Vec2 to, float duration) {
    return engine::toolkit::TweenScale(pane, to, duration);
}
}  // namespace

void UIBase::ShowAnim() {
    Pane* pane = contentPane();
    if (!pane) return;
    // Starts from nothing, overshoots to 1.02 by 1.08, then swings around full size in ever
    // smaller steps and rests at 1 after 0.43 seconds.
    pane->SetScale(0, 0);
    SceneHooks::RunWindowPop(true);  // e.g. a game dims its board behind the window
    auto s = engine::tween::NewSequence();
    s.Append(PaneScaleTo(pane, {1.02f, 1.08f}, 0.13f));
    s.Append(PaneScaleTo(pane, {1, 0.975f}, 0.1f));
    s.Append(PaneScaleTo(pane, {1, 1.008f}, 0.1f));
    s.Append(PaneScaleTo(pane, {1, 1}, 0.1f));
}

void UIBase::HideAnim(std::function<void()> callBack) {
    Pane* pane = contentPane();
    // With no pane there is nothing to animate, so the window hides and the callback runs before
    // this method returns. The pop hook is left out, as ShowAnim leaves it out for such a window
    // too.
    if (!pane) {
        HideSelf();
        if (callBack) callBack();
        return;
    }
    auto s = engine::tween::NewSequence();
    s.Append(PaneScaleTo(pane, {1, 1.04f}, 0.12f));
    s.Append(PaneScaleTo(pane, {0, 0}, 0.1f));
    // The raw `this` is used only after this check. The window must be owned by a shared_ptr:
    // otherwise the weak pointer is empty from the start and the end of the animation does
    // nothing.
    std::weak_ptr<Node> self = weak_from_this();
    s.OnComplete([self, this, callBack] {
        if (self.expired()) return;
        HideSelf();
        SceneHooks::RunWindowPop(false);
        if (callBack) callBack();
    });
}

// ---------------------------------------------------------------- tip
UITip::UITip(E_UIType uiType) : UIBase(uiType, DefineGame::PackageResPath_Star) { instance_ = this; }
UITip::~UITip() {
    // A tip made later may have taken over the pointer, which must then stay.
    if (instance_ == this) instance_ = nullptr;
}

void UITip::OnMyInitUI() {
    Pane* pane = contentPane();
    // Decided here during set-up, not at each ShowTip. On a root 1280 high the pane moves down by
    // 640, which brings the pill's top from 200 to 840.
    if (SceneMgr::Instance() && SceneMgr::Instance()->CurrentSceneType() == E_SceneType::Hall)
        pane->SetXY(0, Root::inst()->height / 2);
    _labelTip = pane->GetTextField("LabelTip");
    _animTip = pane->GetTransition("Anim_Tip");
}

void UITip::ShowTip(const std::string& tip) {
    if (UIMgr* m = UIMgr::Instance()) m->ShowUI(UIType());
    else Show();
    // A tip still running is cut off, so the new text gets the transition's full 1.7 seconds.
    if (_animTip && _animTip->playing()) _animTip->Stop(false, false);
    if (_labelTip) _labelTip->SetText(tip);
    if (_animTip) _animTip->Play(1, 0, [this] { HideSelf(); });
}

// ---------------------------------------------------------------- registry
void UIMgr::Awake() {
    instance_ = this;
    RegisterFrameworkPackages();
}

void UIMgr::OnDestroy() {
    // Disposed explicitly, because a shared_ptr held elsewhere would keep a window alive after the
    // map is cleared.
    for (auto& [t, w] : _dicUI)
        if (w) w->Dispose();
    _dicUI.clear();
}

// The first window of a type stays: a second is logged and refused, and a null one is refused
// without a log.
bool UIMgr::Register(std::shared_ptr<UIBase> window) {
    if (!window) return false;
    E_UIType t = window->UIType();
    if (_dicUI.count(t)) {
        DebugUtil::Error(std::string("window type registered twice: ") + E_UITypeName(t), true);
        return false;
    }
    _dicUI[t] = std::move(window);
    return true;
}

bool UIMgr::Register(E_UIType type, const std::function<std::shared_ptr<UIBase>()>& make) {
    // Tested before make runs, because constructing a window already has effects: it adds its
    // package, and a second UITip would take over instance_.
    if (_dicUI.count(type)) {
        DebugUtil::Error(std::string("window type registered twice: ") + E_UITypeName(type), true);
        return false;
    }
    std::shared_ptr<UIBase> window = make ? make() : nullptr;
    // The window is filed under the type it reports itself, and a null from make is turned away
    // there.
    return Register(std::move(window));
}

UIBase* UIMgr::Get(E_UIType type) const {
    auto it = _dicUI.find(type);
    return it == _dicUI.end() ? nullptr : it->second.get();
}

// Empties the registry and leaves the tip as its one window. It has to come before PreLoadUI_Star,
// whose windows it would dispose.
void UIMgr::PreLoadUI() {
    for (auto& [t, w] : _dicUI)
        if (w) w->Dispose();
    _dicUI.clear();
    Register(E_UIType::Tip, [] { return std::make_shared<UITip>(E_UIType::Tip); });
}

void UIMgr::PreLoadUI_Star() {
    SceneHooks::RunWindows(*this);
}

void UIMgr::DisposeUI(E_UIType type) {
    auto it = _dicUI.find(type);
    if (it == _dicUI.end()) return;
    if (it->second) {
        // The window goes before the package its pane came from, and the map entry goes last
        // because the package's name is still read from the window.
        it->second->Dispose();
        Package::RemovePackage(it->second->PackageName());
    }
    _dicUI.erase(it);
}

void UIMgr::DisposeUI_Star() {
    // Types without a registered window are passed over by DisposeUI.
    for (E_UIType t : SceneHooks::WindowTypes()) DisposeUI(t);
}

// The tip goes as well, so ShowUI logs an error for it until PreLoadUI has run again. Unlike
// DisposeUI, this leaves the packages in place.
void UIMgr::DisposeAllUI() {
    if (_dicUI.empty()) return;
    DebugUtil::Info("销毁所有UI", false);
    for (auto& [t, w] : _dicUI)
        if (w) w->Dispose();
    _dicUI.clear();
}

void UIMgr::ShowUI(E_UIType type) {
    auto it = _dicUI.find(type);
    // Windows are not made on demand: a type that was not registered beforehand is logged and
    // nothing shows.
    if (it == _dicUI.end()) {
        DebugUtil::Error(std::string("UI没有预加载，uitype = ") + E_UITypeName(type), true);
        return;
    }
    it->second->Show();
}

void UIMgr::HideUI(E_UIType type) {
    auto it = _dicUI.find(type);
    if (it == _dicUI.end()) {
        DebugUtil::Error(std::string("UI没有预加载，uitype = ") + E_UITypeName(type), true);
        return;
    }
    it->second->Hide();
}

// ---------------------------------------------------------------- packages
namespace {
// The pill's top in the tip pane: clear of the star game's score above it and of its windows'
// title ribbons and close buttons below it (from 324), whose shortfalls the tip reports.
constexpr float kTipY = 200;
}  // namespace

void RegisterFrameworkPackages() {
    // The tip's package stands for the whole set, so a later call returns here.
    if (Package::IsRegistered("Star/UI/UI_Tip")) return;
    Package::Definition tip;
    tip.components["ComMain"] = [] {
        auto pane = std::make_shared<Pane>();
        pane->SetSize(720, 1280);
        // A pill in the upper half of the pane: soft dark card, white text. In the hall the pane
        // moves down by half the screen, so the pill shows in the lower middle, above the banner
        // strip at the foot of the screen; elsewhere it floats over the upper part of the game.
        auto bg = std::make_shared<Graph>();
        // UITip looks up "LabelTip" and "Anim_Tip" by name, and the transition finds its targets
        // the same way, so these names must agree.
        bg->name = "BgTip";
        bg->shape = Graph::Shape::RoundRect;
        bg->cornerRadius = 36;
        bg->color = engine::Color(0.24f, 0.27f, 0.40f, 0.96f);
        bg->SetSize(560, 96);
        // 80 on either side of 560 fills the pane's 720. The label starts 20 further in and is 40
        // narrower, so it stays centred on the pill.
        bg->SetXY(80, kTipY);
        bg->touchable = false;
        pane->AddChild(bg);
        auto label = std::make_shared<TextField>();
        label->name = "LabelTip";
        label->SetSize(520, 96);
        label->SetXY(100, kTipY);
        label->style.size = 32;
        label->style.align = engine::text::Align::MiddleCenter;
        label->style.shadow.enabled = true;
        label->touchable = false;
        pane->AddChild(label);
        auto t = pane->AddTransition("Anim_Tip");
        using P = Transition::Prop;
        using engine::tween::Ease;
        // Pill and label get the same timing so that they move as one: fade in over 0.2 seconds,
        // hold, fade out from 1.4 to 1.7, while the first 0.25 seconds also lift both by 20.
        for (const char* n : {"BgTip", "LabelTip"}) {
            t->items.push_back({n, P::Alpha, 0, 0.2f, {0, 0}, {1, 0}, Ease::OutQuad});
            t->items.push_back({n, P::Alpha, 1.4f, 0.3f, {1, 0}, {0, 0}, Ease::Linear});
        }
        t->items.push_back({"BgTip", P::XY, 0, 0.25f, {80, kTipY + 20}, {80, kTipY}, Ease::OutBack});
        t->items.push_back({"LabelTip", P::XY, 0, 0.25f, {100, kTipY + 20}, {100, kTipY}, Ease::OutBack});
        pane->touchable = false;  // the tip never takes a tap
        return pane;
    };
    Package::Register("Star/UI/UI_Tip", std::move(tip));
    // Registered without components, so that these paths count as known; each is tested by itself
    // and an existing registration is kept.
    if (!Package::IsRegistered("Star/UI/Res_Common")) Package::Register("Star/UI/Res_Common", {});
    if (!Package::IsRegistered("Star/UI/Res_Component")) Package::Register("Star/UI/Res_Component", {});
}
