#pragma once
// Tweens: values driven over time by the engine, one update a frame in the Tweens phase.
// A Tween is a small handle (an index and a generation); once the tween is killed every call on
// the handle does nothing and the queries answer "not active". Creating functions live in
// engine/tween/Tweens.h.
//
//   tween::MoveTo(transform, {0, 2, 0}, 0.5f).SetEase(tween::Ease::OutBack).OnComplete(done);
//   auto seq = tween::NewSequence();
//   seq.Append(tween::ScaleTo(t, 1.2f, 0.1f)).AppendInterval(0.2f).Append(tween::ScaleTo(t, 1, 0.1f));
//
// Timing: a tween created during a frame starts with the next frame; its elapsed time is the
// sum of the frame times since, so a 0.5 s tween completes in the frame where that sum reaches
// 0.5 s and then holds its end value exactly. Scaled game time by default, real time with
// SetUpdate(true). A tween whose target or link object is destroyed stops silently (no
// callbacks); a sequence stops when any tween inside it loses its target.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {
class Object;
}

namespace engine::tween {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop starts where the last one ended
};

// An id to find tweens by: none, a number or a text.
using TweenId = std::variant<std::monostate, int64_t, std::string>;

namespace detail {
struct Access;
// The address that identifies a target: the whole object for polymorphic types, so a tint
// tween on an image and a kill through the image's Component pointer agree.
template <class T>
const void* TargetKey(const T* p) {
    static_assert(!std::is_same_v<std::remove_cv_t<T>, char>, "texts are ids: use KillById");
    if constexpr (std::is_polymorphic_v<T>)
        return p ? dynamic_cast<const void*>(p) : nullptr;
    else
        return p;
}
}  // namespace detail

class Tween {
public:
    Tween() = default;

    // ---- settings (before the tween starts; most are ignored for a tween inside a sequence)
    Tween& SetEase(Ease ease, float overshootOrAmplitude = kEaseDefaultParam, float period = kEaseDefaultParam);
    // Progress over normalised time, the curve's time span mapped onto the tween's duration.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // loops = -1 loops forever (inside a sequence it counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on real time, unaffected by the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    // false: the tween stays alive when complete, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // The duration given at creation is read as a speed (units, or degrees, a second); the
    // duration follows from the distance when the tween starts. Ignored inside a sequence.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetId(TweenId id);
    // What Kill(target) finds this tween by (the creating function sets it for its target).
    template <class T>
    Tween& SetTarget(const T* target) { return SetTargetKey(detail::TargetKey(target)); }
    // The tween stops silently once this object is destroyed.
    Tween& SetLink(const Object* object);

    // ---- callbacks
    Tween& OnStart(std::function<void()> fn);     // first update after the delay
    Tween& OnUpdate(std::function<void()> fn);    // every update
    Tween& OnComplete(std::function<void()> fn);  // reached the end of its last loop
    Tween& OnKill(std::function<void()> fn);      // killed (also after completing); not when its target died

    // ---- control
    void Pause();
    void Play();
    // Back to the start (values included) and playing; the delay runs again when asked.
    void Restart(bool includeDelay = true);
    // To the end of its last loop (nothing for infinite loops), OnComplete; killed if auto-kill.
    void Complete();
    // Stops the tween; with complete, it first goes to its end as Complete does.
    void Kill(bool complete = false);

    // ---- queries
    bool IsActive() const;    // alive (not killed)
    bool IsPlaying() const;   // alive, not paused, not complete
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;  // -1 when infinite
    float Elapsed(bool includeLoops = true) const;   // time played, the delay excluded
    int CompletedLoops() const;

    bool operator==(const Tween& o) const { return index_ == o.index_ && gen_ == o.gen_; }
    explicit operator bool() const { return IsActive(); }

    uint32_t index() const { return index_; }
    uint32_t generation() const { return gen_; }

protected:
    friend struct detail::Access;
    Tween(uint32_t index, uint32_t gen) : index_(index), gen_(gen) {}
    Tween& SetTargetKey(const void* key);
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

// A timeline of tweens, intervals and callbacks that plays as one tween. A tween put into a
// sequence is controlled by it from then on; its delay shifts its place in the timeline.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(Tween t);                 // after everything so far
    Sequence& Join(Tween t);                   // at the start of the last appended or inserted one
    Sequence& Insert(float at, Tween t);       // at a time of its own
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    friend struct detail::Access;
    Sequence(uint32_t index, uint32_t gen) : Tween(index, gen) {}
};

}  // namespace engine::tween
