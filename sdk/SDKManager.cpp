/*
 * Keeps one manager alive across scenes and uses it to open the hall, pass on exit requests and
 * own the quit panel. The manager is found or created on first use, and its Awake puts the panel
 * under its own object, so both live and die together. The panel registers itself, then hides
 * until it is opened. Leaving by the panel or by the manager's exit entry sends an ad request,
 * while QuitApplication asks the world to quit directly.
 */
#include "sdk/SDKManager.h"

#include "core/messages/AdRequests.h"
#include "core/helpers/DebugUtil.h"
#include "core/helpers/MethodExtension.h"
#include "engine/ui/Button.h"
#include "core/scenes/SceneMgr.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/World.h"

std::string ToString(E_StartUpType type) {
    static const char* const names[] = {"None",     "Addit",    "FirstUI",            "SecondUI",    "Max",
                                        "Vintrel",  "Vorrigan", "VorriganEvaluating", "VorriganMore"};
    auto i = static_cast<int32_t>(type);
    return i >= 0 && i < static_cast<int32_t>(std::size(names)) ? names[i] : std::to_string(i);
}

std::string ToString(E_AdType type) {
    static const char* const names[] = {"None", "Tencent", "Google4399S", "Google", "Oppo", "XiaoMi", "Vivo", "Max"};
    auto i = static_cast<int32_t>(type);
    return i >= 0 && i < static_cast<int32_t>(std::size(names)) ? names[i] : std::to_string(i);
}

void SDKManager::Init() {
    if (instance_) return;
    // A manager already placed in a scene wins over a new one, so its configured fields are kept.
    SDKManager* found = engine::World::Get().FindObjectOfType<SDKManager>();
    if (!found) found = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    instance_ = found;
    // The root is what gets marked, since a manager found in a scene may sit below other objects.
    engine::DontDestroyOnLoad(found->gameObject()->transform()->root()->gameObject());
}

SDKManager* SDKManager::Instance() {
    if (!instance_) Init();
    return instance_.get();
}

void SDKManager::Awake() {
    // An empty path or an unknown template means no panel, and QuitGamePanel::OpenPanel then does
    // nothing unless one exists elsewhere.
    if (!QuitPanelPrefab.empty() && engine::World::Get().HasTemplate(QuitPanelPrefab)) {
        engine::World::Get().Instantiate(QuitPanelPrefab, transform());
    }
    DebugUtil::Info("当前SDK：" + ToString(adType));
}

void SDKManager::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

void SDKManager::OnApplicationQuit() { DebugUtil::Info("SDKManager: application quits", false); }

void SDKManager::GoToHall(E_StartUpType startUpType) {
    // Set before the load is requested, and kept even when there is no scene manager to load the
    // hall.
    StartUp = startUpType;
    DebugUtil::Info("显示主页类型： " + ToString(startUpType));
    if (SceneMgr* mgr = SceneMgr::Instance()) {
        mgr->LoadSceneAsync(E_SceneType::Hall, true);
    } else {
        DebugUtil::Error("从_Init场景启动");
    }
}

void SDKManager::ExitGame() {
    DebugUtil::Info("退出入口 开始");
    // In the scene "_Start" the call is only logged and no request goes out.
    if (engine::World::Get().activeSceneName() != "_Start") AdRequests::Send(AdRequest::ExitGame);
}

void SDKManager::QuitApplication() {
    DebugUtil::Info("SDKManager: quitting the application now");
    engine::World::Get().RequestQuit();
}

// IsShowAdmob is tested between waits, so turning it off ends the loop only after the wait in
// progress, up to 25 seconds with the default. If it is off at the start, the loop ends at once.
engine::Routine SDKManager::AutoBanner(float changeTime) {
    if (changeTime <= 0) changeTime = 25;
    while (IsShowAdmob) co_await engine::WaitRealSeconds(changeTime);
}

void SDKManager::ShowBanner(float changeTime, int) {
    try {
        // Stopping the earlier loop first keeps repeated calls from running several side by side.
        if (autoBanner_) StopCoroutine(autoBanner_);
        autoBanner_ = StartCoroutine(AutoBanner(changeTime));
    } catch (const std::exception& e) {
        DebugUtil::Error(std::string("横幅广告奔溃了 ：") + e.what());
    }
}

// Only records the choice in preFullIsViedo; the callback is not called. With isVideo false, a
// draw of 12 picks a video after a non-video, but not after a video; a draw of 30 or more does not
// pick one.
void SDKManager::ShowFullBanner(bool isVideo, std::function<void(std::string, std::string)>) {
    if (isVideo) {
        preFullIsViedo = true;
        return;
    }
    // A video is never picked twice in a row by chance.
    preFullIsViedo = engine::Random::Range(0, 100) < 30 && !preFullIsViedo;
}

void QuitGamePanel::OpenPanel() {
    if (QuitGamePanel* p = instance()) p->Open();
}

void QuitGamePanel::Awake() {
    instance_ = this;
    // The listeners hold a handle rather than a bare this, so a click that arrives after the panel
    // is destroyed does nothing.
    engine::Handle<QuitGamePanel> self(this);
    auto bind = [&](engine::ui::Button* b, void (QuitGamePanel::*action)()) {
        if (b) b->onClick.AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
    };
    bind(GetComponent<engine::ui::Button>(), &QuitGamePanel::Close);
    bind(MethodExtension::GetComponentByPath<engine::ui::Button>(this, "BG/Back"), &QuitGamePanel::Close);
    bind(MethodExtension::GetComponentByPath<engine::ui::Button>(this, "BG/Quit"), &QuitGamePanel::ExitGame);
    if (engine::Transform* text = transform()->Find("BG/Text")) desc_ = text->gameObject();
    else DebugUtil::Error("QuitGamePanel: no BG/Text");
    // Open flips the active state, so the panel has to start hidden for the first call to show it.
    gameObject()->SetActive(false);
}

void QuitGamePanel::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

// A toggle: a second call while the panel is up closes it.
void QuitGamePanel::Open() { gameObject()->SetActive(!gameObject()->activeSelf()); }
void QuitGamePanel::Close() { gameObject()->SetActive(false); }
void QuitGamePanel::ExitGame() { AdRequests::Send(AdRequest::ExitGame); }
