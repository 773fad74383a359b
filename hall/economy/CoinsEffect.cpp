/*
 * Flies a set of coins from one object to another in two stages and runs the caller's action once
 * they land. Play starts Burst, which sends the coins outward one by one; when all have reported
 * to BurstDone, PauseThenFly waits and Fly sends them to the target, and the last Arrive leads to
 * Landed. Both stages share one counter, set to zero at the start of each, and a flight number by
 * which steps left over from an ended flight drop out. A separate component triggers prepared
 * animators and hides itself when one has finished.
 */
#include "hall/economy/CoinsEffect.h"

#include <glm/geometric.hpp>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tw = engine::tween;

namespace {
// The centre of an object on the screen: a UI rectangle's middle, else its position.
engine::Vec3 CentreOf(engine::GameObject* go) {
    engine::Transform* t = go->transform();
    if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(t)) {
        engine::Vec2 c = rt->WorldCenter();
        return {c.x, c.y, t->position().z};
    }
    return t->position();
}
}  // namespace

void CoinsEffect::Awake() {
    instance = this;
    coins.clear();
    for (int i = 0; i < transform()->childCount(); ++i) coins.emplace_back(transform()->GetChild(i)->gameObject());
    // The burst spreads over a fifth of the canvas's reference width around the button.
    if (canvas) offsetFactor = canvas->referenceResolution.x * 0.2f;
    for (auto& c : coins)
        if (c) Park(c.get());
}

void CoinsEffect::OnDisable() { Stop(); }

void CoinsEffect::OnDestroy() {
    Stop();
    // Another instance may have taken the slot since, so only its current holder empties it.
    if (instance.get() == this) instance = {};
}

void CoinsEffect::Park(engine::GameObject* coin) { coin->transform()->setPosition(kParked); }

// Brings the component to rest without running the stored action; used before a new flight and
// when the object is disabled or destroyed.
void CoinsEffect::Stop() {
    for (auto& t : tweens_) t.Kill();
    tweens_.clear();
    // A pulse cut off part way would leave the group enlarged, at up to 1.5 times its size, so the
    // scale is put back.
    if (pulse_) {
        pulse_.Kill();
        if (coinGroup) coinGroup->transform()->setLocalScale({1, 1, 1});
    }
    pulse_ = {};
    if (burst_) StopCoroutine(burst_);
    if (pause_) StopCoroutine(pause_);
    burst_ = pause_ = {};
    flying_ = false;
    isPlay = false;
    count = 0;
}

engine::Vec3 CoinsEffect::StartPosition() {
    // Looked up anew for each coin, so the burst follows a moving button; once the object is gone,
    // its last known centre serves.
    if (_start) lastStart_ = CentreOf(_start.get());
    return lastStart_;
}

engine::Vec3 CoinsEffect::EndPosition() {
    if (_end) lastEnd_ = CentreOf(_end.get());
    return lastEnd_;
}

void CoinsEffect::Play(engine::GameObject* start, engine::GameObject* end, std::function<void()> callBack) {
    Stop();
    // Each later step carries this number and compares it with flight_ before it acts; a mismatch
    // means that a newer Play has taken over.
    uint64_t flight = ++flight_;
    _start = start;
    _end = end;
    _callBack = std::move(callBack);
    // Without one end the flight starts and ends at the other.
    if (start) lastStart_ = CentreOf(start);
    if (end) lastEnd_ = CentreOf(end);
    // With neither end given, both positions become the last known end, since the second line
    // copies back what the first has just set.
    if (!start) lastStart_ = lastEnd_;
    if (!end) lastEnd_ = lastStart_;

    if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
    // SetActive switches on this object alone; under a hidden parent it stays inactive in the
    // hierarchy, hence the second look.
    if (!gameObject()->activeInHierarchy()) {
        // Its hall is hidden: no coins can fly, but the caller's follow-up still happens.
        DebugUtil::Warning("CoinsEffect: the effect is not shown; landing at once");
        Landed(flight);
        return;
    }
    transform()->setLocalPosition({0, 0, 0});
    for (auto& c : coins)
        if (c) Park(c.get());
    transform()->SetAsLastSibling();  // draws above its siblings
    if (coins.empty()) {
        // Nothing to show; the caller's follow-up still happens.
        Landed(flight);
        return;
    }
    flying_ = true;
    burst_ = StartCoroutine(Burst(flight));
}

// Coins leave 0.1 seconds apart and travel for 1 second each, so the last of ten leaves at 1.0 and
// stops at about 2.0 seconds.
engine::Routine CoinsEffect::Burst(uint64_t flight) {
    count = 0;
    // Copy: the list stays as it is during a flight, but a coin may be destroyed.
    std::vector<engine::Handle<engine::GameObject>> list = coins;
    for (auto& coin : list) {
        co_await engine::WaitSeconds(0.1f);
        // Another Play may have started during the wait, and its flight now owns the coins and the
        // counter.
        if (flight != flight_) co_return;
        if (!coin) {
            // A destroyed coin has no tween to report for it, so it is counted here; otherwise the
            // total would never be reached and the flight would hang.
            BurstDone(flight);
            continue;
        }
        engine::Vec3 from = StartPosition();
        coin->transform()->setPosition(from);
        engine::Vec2 r = engine::Random::insideUnitCircle() * offsetFactor;
        tweens_.push_back(tw::MoveTo(coin->transform(), from + engine::Vec3(r.x, r.y, 0), 1.0f)
                              .SetLink(this)
                              .OnComplete([this, flight] { BurstDone(flight); }));
    }
}

void CoinsEffect::BurstDone(uint64_t flight) {
    if (flight != flight_) return;
    ++count;
    // The size includes destroyed coins, which were counted too, so the equality holds once, on
    // the last report.
    if (count == static_cast<int>(coins.size())) pause_ = StartCoroutine(PauseThenFly(flight));
}

engine::Routine CoinsEffect::PauseThenFly(uint64_t flight) {
    co_await engine::WaitSeconds(1.0f);
    if (flight == flight_) Fly(flight);
}

void CoinsEffect::Fly(uint64_t flight) {
    count = 0;
    tweens_.clear();  // the burst's tweens are complete
    // The target is read once for the whole stage, so all coins head for the same point even if
    // the icon moves meanwhile.
    engine::Vec3 to = EndPosition();
    for (auto& coin : coins) {
        if (!coin) {
            Arrive(flight, nullptr);
            continue;
        }
        engine::GameObject* go = coin.get();
        // Distance over speed gives the duration: 3000 units at 1500 a second take 2 seconds, so
        // nearer coins land first.
        float d = glm::length(to - go->transform()->position());
        tweens_.push_back(tw::MoveTo(go->transform(), to, d / moveSpeed)
                              .SetLink(this)
                              .OnComplete([this, flight, go] { Arrive(flight, go); }));
    }
}

void CoinsEffect::Arrive(uint64_t flight, engine::GameObject* coin) {
    if (flight != flight_) return;
    // Only the coin that arrived vanishes; the others keep flying.
    if (coin) Park(coin);
    ++count;
    if (count == static_cast<int>(coins.size())) Landed(flight);
}

void CoinsEffect::Landed(uint64_t flight) {
    flying_ = false;
    tweens_.clear();
    isPlay = true;
    // Without an action the flight ends here, with neither the pulse nor the move aside.
    if (!_callBack) return;
    // A copy is run because the action may call Play, which replaces _callBack while the action is
    // still executing.
    auto action = _callBack;
    action();
    if (flight != flight_) return;  // the action started another flight
    engine::Transform* group = coinGroup ? coinGroup->transform() : nullptr;
    auto seq = tw::NewSequence();
    if (group) {
        seq.Append(tw::ScaleTo(group, engine::Vec3(1.5f, 1.5f, 1), 0.5f).SetEase(tw::Ease::InOutExpo));
        seq.Append(tw::ScaleTo(group, engine::Vec3(1, 1, 1), 0.5f));
    }
    // Comes after the two half-second scalings; with no group it is the sequence's only step.
    seq.AppendCallback([this] { transform()->setLocalPosition(kAside); });
    seq.SetLink(this);
    pulse_ = seq;
}

void CoinsEffect::Update() {
    if (isPlay && count >= static_cast<int>(coins.size())) {
        if (coinGroup) coinGroup->transform()->setLocalScale({1, 1, 1});
        isPlay = false;
    }
}

// ---------------------------------------------------------------- CoinEffect

void CoinEffect::Awake() { instance = this; }

void CoinEffect::OnDestroy() {
    if (instance.get() == this) instance = {};
}

namespace {
void SetCoinText(engine::GameObject* effect, const std::string& text) {
    if (!effect) return;
    engine::Transform* t = effect->transform()->Find("TextCoin");
    auto* label = t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    if (label) label->setText(text);
    else DebugUtil::Warning("CoinEffect: " + effect->name + " has no TextCoin");
}

void Fire(engine::GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    if (auto* a = effect->GetComponent<engine::Animator>()) a->SetTrigger("Play");
}
}  // namespace

// The first effect's text is set for every type. An unknown type then returns without firing
// anything or replacing the stored action.
void CoinEffect::PlayCoinEffect(int type, const std::string& coinText, DelPlayCoinEffect action) {
    SetCoinText(coinEffect01.get(), coinText);
    switch (type) {
        case 1:
            Fire(coinEffect01.get());
            break;
        case 2:
        case 3: {
            engine::GameObject* e = (type == 2 ? coinEffect02 : coinEffect03).get();
            Fire(e);
            SetCoinText(e, coinText);
            break;
        }
        default:
            return;
    }
    delPlayCoinEffect = std::move(action);
}

void CoinEffect::Update() {
    for (auto* h : {&coinEffect01, &coinEffect02, &coinEffect03}) {
        engine::GameObject* e = h->get();
        auto* a = e ? e->GetComponent<engine::Animator>() : nullptr;
        // A normalized time of 1 means the state has played through once; the first effect to get
        // there ends the whole show.
        if (!a || a->GetCurrentAnimatorStateInfo().normalizedTime < 1) continue;
        if (delPlayCoinEffect) delPlayCoinEffect();
        gameObject()->SetActive(false);
        return;
    }
}
