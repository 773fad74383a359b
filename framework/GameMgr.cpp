#include "framework/GameMgr.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/messages/AdRequests.h"
#include "core/resources/AppMgr.h"
#include "core/helpers/DebugUtil.h"
#include "core/messages/EventNode.h"
#include "core/timers/FrameTimerHeap.h"
#include "core/resources/ResMgr.h"
#include "core/scenes/SceneMgr.h"
#include "core/sound/SoundMgr.h"
#include "core/windows/OpenPanels.h"
#include "core/windows/UIMgr.h"
#include "sdk/SDKConroller.h"
#include "core/timers/Timer.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/text/Fonts.h"
#include "engine/ui/toolkit/Toolkit.h"
#include "engine/tween/Tweens.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace {

// The local time as 100-nanosecond ticks since the year 1.
uint64_t LocalTicks() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    constexpr uint64_t kEpochTicks = 621355968000000000ull;  // 1970-01-01 in ticks since the year 1
    return kEpochTicks + static_cast<uint64_t>(sinceEpoch) + static_cast<uint64_t>(local.tm_gmtoff) * 10000000ull;
}

}  // namespace

void GameMgr::Awake() {
    instance_ = this;
    // The framework's lower rooms and the ad layer reach the root only through what it installs.
    OpenPanels::SetKeeper([](engine::GameObject* panel, bool open) {
        if (open) AddWindow(panel);
        else RemoveWindow(panel);
    });
    SDKConroller::InstallAdRequests();
    SDKConroller::SetBannerRule([] {
        GameMgr* g = Instance();
        return g && g->IsShowBanner && !g->IsUseGoogleAds && !g->IsUsePolyAds;
    });
    // A desktop window keeps running when it loses focus and the loop targets 60 frames a second
    // by itself; the screen must not blank while a game is played.
    engine::render::Screen::setSleepTimeout(engine::render::Screen::kNeverSleep);
    engine::DontDestroyOnLoad(gameObject());
    SetUpToolkit();

    // The managers, in this order; each records its own instance when it is created.
    gameObject()->AddComponent<TolvaneFrameWork::AppMgr>();
    gameObject()->AddComponent<SceneMgr>();
    gameObject()->AddComponent<TolvaneFrameWork::ResMgr>();
    gameObject()->AddComponent<UIMgr>();
    gameObject()->AddComponent<TolvaneFrameWork::SoundMgr>();
    if (engine::GameObject* hub = engine::World::Get().Instantiate(GoEventMgr)) {
        hub->AddComponent<TolvaneFrameWork::EventMgr>();
    } else {
        DebugUtil::Error("GameMgr: no event hub template " + GoEventMgr);
    }

    engine::tween::SetCapacity(1000, 300);
    if (SeedFromClock) engine::Random::InitState(static_cast<uint32_t>(LocalTicks() & 0xffffffffu));
    HallShowPopUpTimer = engine::Time::time() + 100;
}

void GameMgr::SetUpToolkit() {
    using namespace engine::toolkit;
    RegisterFrameworkPackages();
    Package::AddPackage("Star/UI/Res_Common");
    Package::AddPackage("Star/UI/Res_Component");
    ToolkitConfig::defaultFont = "minijz";
    // "agencyb" is known to the toolkit as "Agency FB Bold".
    if (engine::text::HasFamily("Agency FB Bold")) engine::text::RegisterAlias("agencyb", "Agency FB Bold");
    // The content is laid out for 720 x 1280, matching the height: the toolkit root is the
    // logical screen, which is exactly that.
    Root* root = Root::inst();
    root->soundVolume = TolvaneFrameWork::SoundMgr::Sound() ? 1.0f : 0.0f;
    root->SetClickSoundPlayer([](const std::string& path, float volume) {
        static engine::Handle<engine::AudioSource> source;
        static std::shared_ptr<engine::AudioClip> clip;
        static std::string loaded;
        if (!source) {
            engine::GameObject* go = engine::GameObject::Create("ToolkitClick");
            engine::DontDestroyOnLoad(go);
            source = go->AddComponent<engine::AudioSource>();
        }
        if (loaded != path) {
            loaded = path;
            // A bare sound name is one of the packed sounds.
            clip = engine::AudioClip::Load(path.find('.') == std::string::npos ? "Sounds/" + path + ".wav" : path);
        }
        if (clip) source->PlayOneShot(clip, volume);
    });
}

void GameMgr::OnLoadScene() { engine::toolkit::ToolkitConfig::buttonSound = AudioBtnClick; }

void GameMgr::Start() {
    if (UIMgr* ui = UIMgr::Instance()) ui->PreLoadUI();
    RegisterRoutine("ShowAdBanner", [this] { return ShowAdBanner(); });
    StartCoroutine("ShowAdBanner");
}

engine::Routine GameMgr::ShowAdBanner() {
    while (true) {
        AdRequests::Send(AdRequest::ShowBanner);
        co_await engine::WaitSeconds(30);
    }
}

void GameMgr::Update() { TolvaneFrameWork::TimerManager::Instance()->Update(); }

void GameMgr::OnApplicationPause(bool paused) {
    engine::Prefs::Save();
    if (paused) return;
    if (!popupTask_) popupTask_ = [] { AdRequests::Send(AdRequest::ShowPopupAd); };
    Timer::Schedule(this, 0.5f, popupTask_);
}

void GameMgr::OnDestroy() {
    TolvaneFrameWork::TimerManager::Instance()->OnApplicationQuit();
    if (instance_.get() == this) instance_ = {};
}

void GameMgr::AddWindow(engine::GameObject* panel) {
    if (GameMgr* g = Instance(); g && panel) g->WindowLists.emplace_back(panel);
}

void GameMgr::RemoveWindow(engine::GameObject* panel) {
    GameMgr* g = Instance();
    if (!g) return;
    auto& list = g->WindowLists;
    auto it = std::find_if(list.begin(), list.end(), [panel](const auto& h) { return h.get() == panel; });
    if (it != list.end()) list.erase(it);
}

void GameMgr::ChangeLanguage(const std::string& languageName) {
    if (!engine::l10n::HasLanguage(languageName)) return;
    auto cached = _dicLanguageRes.find(languageName);
    if (cached == _dicLanguageRes.end()) {
        // A missing table is not cached, so it is looked for again next time.
        if (auto table = engine::l10n::StringTable::LoadAsset("Languages/" + languageName)) {
            cached = _dicLanguageRes.emplace(languageName, std::move(*table)).first;
        }
    }
    // Without a table the string source stays as it was; the language and font still switch.
    if (cached != _dicLanguageRes.end()) {
        stringSource_ = &cached->second;
        engine::toolkit::Package::SetStrings(cached->second.strings());
    }
    engine::l10n::SetCurrentLanguage(languageName);
    IsChinese = languageName == "Chinese";
    defaultFont_ = IsChinese ? "minijz" : "Arial";
    engine::toolkit::ToolkitConfig::defaultFont = defaultFont_;
}

void GameMgr::ChangeScreenCh(const std::string& orientationIndex) {
    using engine::render::Orientation;
    using engine::render::Screen;
    if (orientationIndex == "1") Screen::SetOrientation(Orientation::Landscape);
    else if (orientationIndex == "2") Screen::SetOrientation(Orientation::Portrait);
}

void GameMgr::InitAds() {
    IsShowBanner = true;
    float w = static_cast<float>(engine::render::Screen::width());
    float h = static_cast<float>(engine::render::Screen::height());
    if (w > 0 && h / w < 1.45f) IsShowBanner = false;
    AdRequests::Send(AdRequest::InitAd);
}
