/*
 * Keeps one ad manager alive across scenes and passes ad requests and results between the game and
 * AdsManager. Create or the scene makes it, Awake settles which instance stays and registers the
 * incoming messages, and Start prepares the canvas and asks for the first banner. Update then
 * repeats the banner and runs the timed callbacks. Video results go to the callback given to
 * showVideo or to stored functions. The small components at the end act on their scene objects or
 * forward clicks to the live manager.
 */
#include "sdk/ADManager.h"

#include <algorithm>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "sdk/AdsManager.h"

namespace {
engine::GameObject* Child(engine::Transform* t, const char* path) {
    engine::Transform* c = t->Find(path);
    return c ? c->gameObject() : nullptr;
}
}  // namespace

ADManager* ADManager::Create(gnhw area, int startAdtime) {
    // A live manager is returned as it is; both arguments are then ignored.
    if (ADManager* live = _instance()) return live;
    auto* go = engine::GameObject::Create("ADManager");
    go->SetActive(false);  // the fields are the scene's: set before the manager wakes
    auto* m = go->AddComponent<ADManager>();
    m->Locale_area = area;
    m->startAdtime = startAdtime;
    go->SetActive(true);
    return m;
}

void ADManager::Awake() {
    DebugUtil::Info("===awake==", false);
    // A second manager removes its own object and leaves before registering anything, so the first
    // one stays in charge.
    if (instance_ && instance_.get() != this) {
        engine::World::Get().Destroy(gameObject());
        return;
    }
    instance_ = this;
    // Applied to the root, so the parents of this object survive a scene change along with it.
    engine::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
    isGuoNei = Locale_area == gnhw::CN;
    RegisterMessage("onVideoComplete", [this](const std::string&) { onVideoComplete(); });
    RegisterMessage("onVideoFailed", [this](const std::string&) { onVideoFailed(); });
    RegisterMessage("onVideoClose", [this](const std::string&) { onVideoClose(); });
    RegisterMessage("onVideoShow", [this](const std::string&) { onVideoShow(); });
    RegisterMessage("enterVivoGameCenterSucccess", [this](const std::string&) { enterVivoGameCenterSucccess(); });
    RegisterMethod("HideLogo", [this] {
        if (logoimg) logoimg->SetActive(false);
    });
}

void ADManager::OnDestroy() {
    // A duplicate being destroyed must not clear the handle of the manager that stays.
    if (instance_.get() == this) instance_ = {};
}

void ADManager::Start() {
    // A duplicate already given up in Awake must not set up the canvas or request another banner.
    if (instance_.get() != this) return;
    DebugUtil::Info("===Start==", false);
    ggtype = 1;
    engine::Transform* t = transform();
    logoimg = Child(t, "Canvas/Image");
    banerobj = Child(t, "Canvas/ADTest/bannerTest");
    insertTest = Child(t, "Canvas/ADTest/InsertTest");
    videoTest = Child(t, "Canvas/ADTest/videoTest");
    gameCenterDialog = Child(t, "Canvas/ADTest/gameCenterDialog");
    if (banerobj) {
        if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(banerobj->transform())) {
            engine::Vec3 p = rt->position();
            // Half the height as y: a banner 100 high gets y 50, which puts the lower edge of a
            // centre-pivoted one at 0.
            p.y = rt->rect().size().y / 2;
            rt->setPosition(p);
        }
    }
    if (isGuoNei) {
        if (logoimg) logoimg->SetActive(true);
        // The logo is visible for 0.1 s. The string must match the name registered in Awake.
        Invoke("HideLogo", 0.1f);
    } else if (logoimg) {
        logoimg->SetActive(false);
    }
    showBanner();
}

void ADManager::Update() {
    // Unscaled time keeps the banner and timers running while the game is paused by its time
    // scale.
    float d = engine::Time::unscaledDeltaTime();
    bjgcount += d;
    if (bjgcount >= bannertimejg) {
        bjgcount = 0;
        showBanner();
    }
    // Every entry of the copy is visited; one removed meanwhile is skipped.
    std::vector<TimedCallback> keys;
    // Timers added by a callback are not in this copy and start counting on the next frame.
    for (auto& [cb, left] : times_) keys.push_back(cb);
    for (const TimedCallback& key : keys) {
        auto it = std::find_if(times_.begin(), times_.end(), [&](auto& e) { return e.first == key; });
        if (it == times_.end()) continue;
        it->second -= d;
        if (it->second > 0) continue;
        // Erased before the call, so a callback may schedule itself again; setTimeOut would refuse
        // it while the entry existed. A time of 1.0 with frames of 0.4 leaves 0.6, 0.2, then -0.2,
        // and fires on the third frame.
        times_.erase(it);
        if (key && *key) (*key)();
    }
}

void ADManager::showBanner() { Pellix::Ads::AdsManager::Instance()->ShowBanner(); }
void ADManager::showInsert() { Pellix::Ads::AdsManager::Instance()->ShowInterstitial(); }

void ADManager::showVideo(ADCallback* adc, int index) {
    adcallback_ = adc;
    // When the callback is also an engine object, a handle to it is kept, so its destruction
    // during the video can be noticed.
    auto* owner = dynamic_cast<engine::Object*>(adc);
    adcallbackOwned_ = owner != nullptr;
    adcallbackOwner_ = owner;
    ADIndex = index;
    rewardDue_ = true;
    engine::Handle<ADManager> self(this);
    Pellix::Ads::AdsManager::Instance()->ShowVideo(
        [self] {
            if (self) self->onVideoComplete();
        },
        engine::Handle<engine::Object>(this));
}

ADCallback* ADManager::adcallback() const {
    // An engine object that has gone reads as no callback. For any other kind the raw pointer is
    // returned, and whoever passed it must keep it alive.
    if (adcallbackOwned_ && !adcallbackOwner_) return nullptr;
    return adcallback_;
}

void ADManager::yizc() { DebugUtil::Info("==yszc==", false); }
void ADManager::more() { DebugUtil::Info("==more==", false); }

bool ADManager::setTimeOut(TimedCallback acb, float time) {
    // A callback already waiting is refused and keeps its remaining time.
    for (auto& e : times_)
        if (e.first == acb) return false;
    times_.emplace_back(std::move(acb), time);
    return true;
}

void ADManager::onExitNotice() { DebugUtil::Info("onExitNotice", false); }

void ADManager::onVideoComplete() {
    if (!engine::GameObject::Find("ADManager")) {
        DebugUtil::Info("ADManager", false);
        return;
    }
    DebugUtil::Info("==onVideoComplete==", false);
    // `action` takes the whole completion: the callback object is not told, and rewardDue_ is
    // neither read nor cleared.
    if (action) {
        action();
        return;
    }
    // One completion pays the current video once.
    if (!rewardDue_) return;
    // Cleared before the call, because a callback that starts another video sets the flag again,
    // and clearing it afterwards would lose that video's reward.
    rewardDue_ = false;
    if (ADCallback* cb = adcallback()) cb->onVideoComplete(ADIndex);
}

void ADManager::onVideoFailed() {
    DebugUtil::Info("==onVideoFailed==", false);
    if (ADCallback* cb = adcallback()) cb->onVideoFailed(ADIndex);
    // Failure and closing inform both the callback object and falsecb, whereas completion picks
    // one receiver.
    if (falsecb) falsecb();
}

void ADManager::onVideoClose() {
    DebugUtil::Info("==onVideoClose==", false);
    if (ADCallback* cb = adcallback()) cb->onVideoClose(ADIndex);
    if (falsecb) falsecb();
}

void ADManager::onVideoShow() {
    DebugUtil::Info("==onVideoShow==", false);
    if (ADCallback* cb = adcallback()) cb->onVideoShow(ADIndex);
}

void ADManager::enterVivoGameCenterSucccess() {
    if (evgcsuccb) {
        // Runs a copy, so the function may replace evgcsuccb while it is executing.
        auto run = evgcsuccb;
        run();
    }
}

void ADGGType::Awake() {
    RegisterMethod("iv", [this] {
        ADManager* m = ADManager::_instance();
        // Hides the object for ggtype 0 only; ADManager::Start sets 1. Without a manager the
        // object stays.
        if (m && m->ggtype == 0) gameObject()->SetActive(false);
    });
}

void ADGGType::OnEnable() { Invoke("iv", 0.01f); }

void InertEnable::Awake() {
    RegisterMethod("iv", [this] { Check(); });
}

void InertEnable::OnEnable() {
    // Counted before the check, so the current enable is included.
    ++intime;
    if (isdelay) Invoke("iv", 0.01f);
    else Check();
}

void InertEnable::Check() {
    DebugUtil::Info(name() + "==onenable" + std::to_string(intime), false);
    ADManager* m = ADManager::_instance();
    // The comparison is strict: with startAdtime 2, a count of 2 shows nothing and 3 shows an
    // interstitial.
    if (m && intime > m->startAdtime) m->showInsert();
}

namespace {
void HideOutsideCn(engine::Component* c) {
    ADManager* m = ADManager::_instance();
    // With no live manager the region is unknown and the object stays visible.
    if (m && !m->isGuoNei) c->gameObject()->SetActive(false);
}
}  // namespace

void YszcScripte::Start() { HideOutsideCn(this); }
void YszcScripte::clickMore() {
    if (ADManager* m = ADManager::_instance()) m->yizc();
}
void MoreScript::Start() { HideOutsideCn(this); }
void MoreScript::clickMore() {
    if (ADManager* m = ADManager::_instance()) m->more();
}

void AllShowInster::OnEnable() { Pellix::Ads::AdsManager::Instance()->ShowInterstitial(); }

void Demo::hide() {
    if (menu) menu->SetActive(false);
}
void Demo::show() {
    if (menu) menu->SetActive(true);
}
void Demo::showInsert() {
    // Like the other Demo requests below, this one is dropped quietly when no manager is live.
    if (ADManager* m = ADManager::_instance()) m->showInsert();
}
void Demo::showBanner() {
    if (ADManager* m = ADManager::_instance()) m->showBanner();
}
void Demo::more() {
    if (ADManager* m = ADManager::_instance()) m->more();
}
void Demo::yszc() {
    if (ADManager* m = ADManager::_instance()) m->yizc();
}
void Demo::exitgame() {
    if (ADManager* m = ADManager::_instance()) m->exitGame();
}
void Demo::showVideo() {
    // Passing std::function objects selects the overload that takes functions instead of an
    // ADCallback; both are empty, so the demo reacts to neither result.
    if (ADManager* m = ADManager::_instance()) m->showVideo(std::function<void()>{}, std::function<void()>{});
}
void Demo::enterGameCenter() {
    if (ADManager* m = ADManager::_instance()) m->enterVivoGameCenter([] { DebugUtil::Info("获得奖励", false); });
}
