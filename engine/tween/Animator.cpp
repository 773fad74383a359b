/*
 * Runs a state machine one step per Update: the current state's time advances, at most one
 * transition is taken, and the clip of the resulting state is drawn. The building calls fill the
 * states, transitions and parameters; transitions hold state indices resolved when they are added,
 * so a state has to exist before a transition names it. Every change of state goes through Enter,
 * which also notifies the listener. The default state is entered lazily by EnsureStarted, from
 * enabling, updating or a state query.
 */
#include "engine/tween/Animator.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {
constexpr double kEps = 1e-6;  // frame-exact: a clip of 0.5 s ends in the 30th frame at 60 a second
}

// ---------------------------------------------------------------- transitions

Animator::Transition& Animator::Transition::OnTrigger(const std::string& trigger) {
    // Declaring here lets SetTrigger find the parameter without a separate AddTrigger; one already
    // declared keeps its value.
    if (owner_) owner_->Declare(trigger, true);
    conditions_.push_back({trigger, true, true});
    return *this;
}

Animator::Transition& Animator::Transition::WhenBool(const std::string& name, bool value) {
    if (owner_) owner_->Declare(name, false);
    conditions_.push_back({name, false, value});
    return *this;
}

Animator::Transition& Animator::Transition::AtExitTime(float normalizedTime) {
    hasExitTime_ = true;
    exitTime_ = normalizedTime;
    return *this;
}

// Ready looks at this flag just for transitions from any state; one added with from and to the
// same state ignores it.
Animator::Transition& Animator::Transition::CanTransitionToSelf(bool allowed) {
    toSelf_ = allowed;
    return *this;
}

// ---------------------------------------------------------------- building

void Animator::AddState(const std::string& name, float length, bool loop, Clip clip) {
    if (FindState(name) >= 0) {
        LogError("Animator: state '" + name + "' added twice");
        return;
    }
    // A negative length is stored as 0. Normalized reports such a state as 1, so an exit time of 1
    // is met on its first update.
    states_.push_back({name, length > 0 ? length : 0, loop, std::move(clip)});
    if (default_ < 0) default_ = 0;
}

void Animator::SetDefaultState(const std::string& name) {
    int s = FindState(name);
    if (s < 0)
        LogError("Animator: no state '" + name + "'");
    else
        default_ = s;
}

// Registers a parameter on first use, off by default. Later calls leave the entry alone, so the
// order of AddBool and WhenBool doesn't matter; a clash of kinds is only logged.
void Animator::Declare(const std::string& name, bool trigger) {
    auto it = params_.find(name);
    if (it == params_.end())
        params_[name] = Param{trigger, false, false};
    else if (it->second.trigger != trigger)
        LogError("Animator: parameter '" + name + "' used as both a trigger and a bool");
}

void Animator::AddTrigger(const std::string& name) { Declare(name, true); }

void Animator::AddBool(const std::string& name, bool initial) {
    Declare(name, false);
    Param& p = params_[name];
    // The initial value is kept beside the live one because Restart goes back to it.
    p.initial = p.value = initial;
}

Animator::Transition& Animator::AddTransition(const std::string& from, const std::string& to) {
    Transition& t = AddAnyStateTransition(to);
    t.from_ = FindState(from);
    // FindState's -1 for "not found" would read as "any state" in from_, so it is turned into -2,
    // which equals no state index.
    if (t.from_ < 0) {
        LogError("Animator: no state '" + from + "'");
        t.from_ = -2;  // never matches
    }
    return t;
}

Animator::Transition& Animator::AddAnyStateTransition(const std::string& to) {
    // A deque keeps references to its elements valid when it grows at the end, so the Transition&
    // handed out for chaining survives later additions.
    transitions_.emplace_back();
    Transition& t = transitions_.back();
    t.owner_ = this;
    t.to_ = FindState(to);
    if (t.to_ < 0) LogError("Animator: no state '" + to + "'");
    return t;
}

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// A name matches only if its kind does too: SetBool on a trigger finds nothing and warns.
Animator::Param* Animator::FindParam(const std::string& name, bool trigger, bool warn) {
    auto it = params_.find(name);
    if (it == params_.end() || it->second.trigger != trigger) {
        if (warn)
            LogWarning("Animator on " + (gameObject() ? this->name() : std::string("?")) + ": no " +
                       (trigger ? "trigger '" : "bool '") + name + "'");
        return nullptr;
    }
    return &it->second;
}

// ---------------------------------------------------------------- parameters

void Animator::SetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, true, true)) p->value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, true, true)) p->value = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = FindParam(name, false, true)) p->value = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = params_.find(name);
    return it != params_.end() && !it->second.trigger && it->second.value;
}

// ---------------------------------------------------------------- playing

float Animator::StateLength(const std::string& name) const {
    int s = FindState(name);
    return s >= 0 ? states_[s].length : 0;
}

// Const so that queries can call it, yet it may enter the default state and so run onStateEntered.
// It does nothing once a state is current.
void Animator::EnsureStarted() const {
    if (current_ < 0 && default_ >= 0) const_cast<Animator*>(this)->Enter(default_, 0);
}

// Summed frame times can fall just short of a whole loop, so values within kEps of a whole number
// snap to it: 0.4999999 s of a 0.5 s clip gives 0.9999998, returned as 1.
double Animator::Normalized() const {
    if (current_ < 0) return 0;
    const State& s = states_[current_];
    if (s.length <= 0) return 1;
    double n = time_ / s.length;
    double whole = std::round(n);
    return std::fabs(n - whole) < kEps ? whole : n;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0) LogWarning("Animator: only layer 0 exists");
    EnsureStarted();
    AnimatorStateInfo info;
    if (current_ < 0) return info;
    const State& s = states_[current_];
    info.name = s.name;
    info.normalizedTime = static_cast<float>(Normalized());
    info.length = s.length;
    info.loop = s.loop;
    return info;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    int s = FindState(state);
    if (s < 0) {
        LogWarning("Animator: cannot play unknown state '" + state + "'");
        return;
    }
    // Converts to seconds: 0.5 in a 2 s state enters at 1 s. The clip is not drawn here but in the
    // next Update.
    Enter(s, static_cast<double>(normalizedTime) * states_[s].length);
}

// State and time are set before the callback, so a query made inside it already sees the new
// state. Negative times start at 0.
void Animator::Enter(int state, double seconds) {
    current_ = state;
    time_ = seconds > 0 ? seconds : 0;
    if (onStateEntered) onStateEntered(states_[state].name);
}

void Animator::Restart() {
    for (auto& [name, p] : params_) p.value = p.trigger ? false : p.initial;
    // Clearing current_ makes EnsureStarted enter the default state anew, callback included, even
    // if it was already playing.
    current_ = -1;
    time_ = 0;
    EnsureStarted();
}

void Animator::OnEnable() {
    // The first enabling keeps what was set up before it (a Play while building, say).
    if (enabledBefore_ && !keepStateOnDisable)
        Restart();
    else
        EnsureStarted();
    enabledBefore_ = true;
}

// All conditions must hold together with the exit time, if one is set. A transition with neither
// is ready at once.
bool Animator::Ready(const Transition& t) const {
    if (t.to_ < 0) return false;
    if (t.from_ == -1) {
        if (t.to_ == current_ && !t.toSelf_) return false;
    } else if (t.from_ != current_) {
        return false;
    }
    // Loops keep counting past 1, so an exit time of 1 stays satisfied after the first loop while
    // the other conditions are awaited.
    if (t.hasExitTime_ && Normalized() + kEps < t.exitTime_) return false;
    for (const auto& c : t.conditions_) {
        auto it = params_.find(c.param);
        if (it == params_.end() || it->second.value != c.value) return false;
    }
    return true;
}

void Animator::ApplyClip(double normalized) {
    const State& s = states_[current_];
    if (!s.clip) return;
    // A loop keeps just the fraction, 2.25 drawing as 0.25 and exactly 1 as 0; a one-shot stops at
    // 1.
    double t = s.loop ? normalized - std::floor(normalized) : std::min(normalized, 1.0);
    s.clip(static_cast<float>(t));
}

void Animator::Update() {
    EnsureStarted();
    if (current_ < 0) return;
    float dt = updateMode_ == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    time_ += static_cast<double>(dt) * speed_;
    // Those from any state come first, then the current state's own, each in the order added.
    const Transition* taken = nullptr;
    // Pass 0 looks at transitions from any state, pass 1 at the rest; the first ready one ends
    // both loops.
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const Transition& t : transitions_)
            if ((t.from_ == -1) == (pass == 0) && Ready(t)) {
                taken = &t;
                break;
            }
    if (taken) {
        // Only the taken transition's triggers are consumed; others stay set until used or reset.
        // This comes before Enter, so a trigger set from onStateEntered is not wiped.
        for (const auto& c : taken->conditions_)
            if (c.trigger) params_[c.param].value = false;
        double leftover = 0;
        if (taken->hasExitTime_) {
            // The state leaving shows its exit pose; the time past it carries into the next.
            const State& s = states_[current_];
            ApplyClip(taken->exitTime_);
            // With a 0.5 s clip, exit time 1 and 0.51 s played, the next state starts at 0.01 s.
            // The max covers an exit accepted up to kEps early. Without an exit time the next
            // state starts at 0.
            leftover = std::max(0.0, time_ - static_cast<double>(taken->exitTime_) * s.length);
        }
        Enter(taken->to_, leftover);
    }
    // Draws whichever state is current now, so after an exit-time transition both the old and the
    // new clip run in this update.
    ApplyClip(Normalized());
}

}  // namespace engine
