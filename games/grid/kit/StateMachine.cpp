/*
 * Holds named states and runs the transitions between them when trigger texts arrive. states_ owns
 * the states, and transitions_ files each transition under its source state's address. States must
 * therefore exist before their transitions, and a current state must be set before the first
 * trigger. Misuse is logged and changes nothing.
 */
#include "games/grid/kit/StateMachine.h"

#include "core/helpers/DebugUtil.h"

namespace LudraGame {

void StateMachine::CreateState(const SMName& name, SMDelegate onUpdate) {
    if (states_.count(name.text)) {
        DebugUtil::Error("StateMachine: a state named \"" + name.text + "\" exists already");
        return;
    }
    auto state = std::make_unique<State>();
    state->name = name.text;
    state->onUpdate = std::move(onUpdate);
    // Makes the state's empty list now, so TransitionsOf gives an empty list for a state without
    // transitions and null only for an unknown name. Map entries do not move, so a callback may
    // add a state while a list is being walked.
    transitions_[state.get()];
    states_.emplace(name.text, std::move(state));
}

void StateMachine::CreateTransition(const SMName& source, const SMName& target, const SMName& triggerAction,
                                    SMDelegate onTransiteOut, SMDelegate onTransiteIn) {
    // The trigger walk runs over the live lists.
    if (processing_ > 0) {
        DebugUtil::Error("StateMachine: no transition may be made while a trigger is processed");
        return;
    }
    auto from = states_.find(source.text), to = states_.find(target.text);
    if (from == states_.end() || to == states_.end()) {
        DebugUtil::Error("StateMachine: no state named \"" + (from == states_.end() ? source.text : target.text) + "\"");
        return;
    }
    auto t = std::make_unique<Transition>();
    t->source = from->second.get();
    t->target = to->second.get();
    t->triggerAction = triggerAction.text;
    t->onTransiteOut = std::move(onTransiteOut);
    t->onTransiteIn = std::move(onTransiteIn);
    // The move is only a cast until push_back runs, so t->source is still readable as the key.
    transitions_[t->source].push_back(std::move(t));
}

void StateMachine::SetCurrentState(const SMName& name) {
    auto it = states_.find(name.text);
    if (it == states_.end()) {
        DebugUtil::Error("StateMachine: no state named \"" + name.text + "\"");
        return;
    }
    currentState_ = it->second.get();
}

void StateMachine::Update() {
    if (currentState_) currentState_->Update();
}

void StateMachine::ProcessTriggerEvent(const SMName& trigger) {
    if (!currentState_) {
        DebugUtil::Error("StateMachine: trigger \"" + trigger.text + "\" before any current state");
        return;
    }
    // Counts down on every way out, a throwing callback included; otherwise CreateTransition would
    // stay refused for good. A count, not a flag, because triggers can nest.
    struct Guard {
        int& n;
        explicit Guard(int& c) : n(c) { ++n; }
        ~Guard() { --n; }
    } guard(processing_);
    // The list of the state current when the trigger came, taken once.
    const auto& list = transitions_[currentState_];
    for (size_t i = 0; i < list.size(); ++i) {
        const Transition& t = *list[i];
        if (t.triggerAction != trigger.text) continue;
        t.Execute();
        // Set after the callbacks, so they still see the earlier state as current, and a state
        // they set themselves is replaced by this target. The walk stays on the first list: with
        // two "PLAY" transitions, to A and then to B, both run and B ends up current.
        currentState_ = t.target;
    }
}

const State* StateMachine::FindState(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : it->second.get();
}

const std::vector<std::unique_ptr<Transition>>* StateMachine::TransitionsOf(const std::string& name) const {
    const State* s = FindState(name);
    if (!s) return nullptr;
    auto it = transitions_.find(s);
    return it == transitions_.end() ? nullptr : &it->second;
}

}  // namespace LudraGame
