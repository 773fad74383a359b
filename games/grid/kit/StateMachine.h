#pragma once
// The grid games' flow: a small finite-state machine of named states, each with an update
// callback run while it is current, and transitions from state to state fired by trigger texts,
// running an out-callback and an in-callback on the way. Names are texts or enumeration members
// (the member's name is then the text; the enumeration provides ToString, found by lookup in
// its own namespace).
//
//   StateMachine sm;
//   sm.CreateState("START", [this] { OnStarting(); });
//   sm.CreateState("PLAYING", [this] { OnPlaying(); });
//   sm.CreateTransition("START", "PLAYING", "PLAY");
//   sm.SetCurrentState("START");
//   sm.Update();                     // each frame
//   sm.ProcessTriggerEvent("PLAY");  // whenever something happens
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace LudraGame {

// A callback without arguments or result that may hold several targets, run in the order added.
class SMDelegate {
public:
    SMDelegate() = default;
    template <class F>
        requires std::invocable<F&> && (!std::same_as<std::decay_t<F>, SMDelegate>)
    SMDelegate(F fn) {  // NOLINT(google-explicit-constructor)
        targets_.emplace_back(std::move(fn));
    }
    SMDelegate& operator+=(std::function<void()> fn) {
        if (fn) targets_.push_back(std::move(fn));
        return *this;
    }
    explicit operator bool() const { return !targets_.empty(); }
    void operator()() const {
        for (const auto& t : targets_) t();
    }

private:
    std::vector<std::function<void()>> targets_;
};

// A state or trigger name: a text, or an enumeration member given by its name.
struct SMName {
    std::string text;
    SMName(const char* s) : text(s ? s : "") {}  // NOLINT(google-explicit-constructor)
    SMName(std::string s) : text(std::move(s)) {}  // NOLINT(google-explicit-constructor)
    template <class E>
        requires std::is_enum_v<E>
    SMName(E e) : text(ToString(e)) {}  // NOLINT(google-explicit-constructor)
};

struct State {
    SMDelegate onUpdate;
    std::string name;
    void Update() const {
        if (onUpdate) onUpdate();
    }
};

struct Transition {
    SMDelegate onTransiteIn;   // run second
    SMDelegate onTransiteOut;  // run first
    std::string triggerAction;
    State* source = nullptr;
    State* target = nullptr;
    void Execute() const {
        if (onTransiteOut) onTransiteOut();
        if (onTransiteIn) onTransiteIn();
    }
};

class StateMachine {
public:
    // A duplicate name is refused with an error line; the first state of that name stays.
    void CreateState(const SMName& name, SMDelegate onUpdate = {});
    // Note the order: the out-callback comes before the in-callback. Refused with an error line
    // when either state is missing, or while a trigger is being processed.
    void CreateTransition(const SMName& source, const SMName& target, const SMName& triggerAction,
                          SMDelegate onTransiteOut = {}, SMDelegate onTransiteIn = {});
    // Makes the named state current without running any callback; a missing name changes nothing.
    void SetCurrentState(const SMName& name);
    const State* CurrentState() const { return currentState_; }
    // Whether the current state has this name.
    bool InState(const SMName& name) const { return currentState_ && currentState_->name == name.text; }
    // Runs the current state's update callback, when there is one.
    void Update();
    // Every transition of the current state that this trigger names fires, in the order they
    // were made, and the last one's target becomes current; a trigger nothing handles is dropped.
    void ProcessTriggerEvent(const SMName& trigger);

    const State* FindState(const std::string& name) const;
    const std::vector<std::unique_ptr<Transition>>* TransitionsOf(const std::string& name) const;

private:
    std::map<std::string, std::unique_ptr<State>> states_;
    std::map<const State*, std::vector<std::unique_ptr<Transition>>> transitions_;
    State* currentState_ = nullptr;
    int processing_ = 0;  // triggers being processed (a callback may fire another)
};

}  // namespace LudraGame
