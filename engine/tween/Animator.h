#pragma once
// A state machine for canned animations: named states with a clip length, a loop flag and an
// optional clip function that draws the state at its normalised time; triggers and bools that
// move between states; transitions that also wait for the clip to end.
//
//   auto* a = go->AddComponent<engine::Animator>();
//   a->AddState("Clear", 1, true);
//   a->AddState("ScreenFader_Out", 0.37f, false, [img](float t) { img->setAlpha(t); });
//   a->AddState("ScreenFader_In", 0.37f, false, [img](float t) { img->setAlpha(1 - t); });
//   a->AddAnyStateTransition("ScreenFader_Out").OnTrigger("fade_out");
//   a->AddTransition("ScreenFader_Out", "ScreenFader_In").OnTrigger("fade_in");
//   a->AddTransition("ScreenFader_In", "Clear").AtExitTime();
//
// It advances in the Update dispatch after ordinary components, by scaled frame time unless set
// to real time; one transition at most per update. Enabling it again starts it over from the
// default state with the parameters at their initial values, unless keepStateOnDisable is set.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    // Time in the state over the clip length; it grows past 1, its whole part counting loops.
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    // Draws a state at a normalised time: 0..1 within a loop, held at 1 once a one-shot ends.
    using Clip = std::function<void(float normalizedTime)>;

    class Transition {
    public:
        // Fires on the trigger (and consumes it).
        Transition& OnTrigger(const std::string& trigger);
        // Fires while the bool has that value.
        Transition& WhenBool(const std::string& name, bool value = true);
        // Fires once the source state's normalised time reaches this (1 = the clip's end).
        Transition& AtExitTime(float normalizedTime = 1);
        // For transitions from any state: whether it may restart the state it leads to.
        Transition& CanTransitionToSelf(bool allowed);

    private:
        friend class Animator;
        struct Condition {
            std::string param;
            bool trigger;
            bool value;
        };
        Animator* owner_ = nullptr;
        int from_ = -1;  // -1: any state
        int to_ = -1;
        std::vector<Condition> conditions_;
        bool hasExitTime_ = false;
        float exitTime_ = 1;
        bool toSelf_ = true;
    };

    // ---- building (the first state added is the default one)
    void AddState(const std::string& name, float length, bool loop = false, Clip clip = {});
    void SetDefaultState(const std::string& name);
    void AddTrigger(const std::string& name);
    void AddBool(const std::string& name, bool initial = false);
    // Transitions are tried in the order added, those from any state first. Unknown state
    // names are logged and give a transition that never fires.
    Transition& AddTransition(const std::string& from, const std::string& to);
    Transition& AddAnyStateTransition(const std::string& to);

    // ---- playing
    // Enters a state at once, at a normalised time.
    void Play(const std::string& state, float normalizedTime = 0);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasState(const std::string& name) const { return FindState(name) >= 0; }
    float StateLength(const std::string& name) const;
    // The state playing on the only layer, 0.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    UpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(UpdateMode m) { updateMode_ = m; }
    bool keepStateOnDisable = false;
    // Called with the state's name whenever a state is entered, the default one included.
    std::function<void(const std::string&)> onStateEntered;

    int ExecutionOrder() const override { return 1000; }
    void OnEnable() override;
    void Update() override;

private:
    struct State {
        std::string name;
        float length;
        bool loop;
        Clip clip;
    };
    struct Param {
        bool trigger;
        bool value;
        bool initial;
    };

    int FindState(const std::string& name) const;
    Param* FindParam(const std::string& name, bool trigger, bool warn);
    void Declare(const std::string& name, bool trigger);
    void EnsureStarted() const;
    void Enter(int state, double seconds);
    bool Ready(const Transition& t) const;
    double Normalized() const;
    void ApplyClip(double normalized);
    void Restart();

    std::deque<State> states_;
    std::deque<Transition> transitions_;
    std::map<std::string, Param> params_;
    int default_ = -1;
    mutable int current_ = -1;
    mutable double time_ = 0;  // seconds in the current state
    float speed_ = 1;
    bool enabledBefore_ = false;
    UpdateMode updateMode_ = UpdateMode::Normal;
};

}  // namespace engine
