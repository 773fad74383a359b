/*
 * Advances pooled tween records once per frame and writes the resulting values to transforms,
 * colour targets or setters. TickAll walks the top-level list and passes a played time to Goto,
 * which turns it into a loop and a fraction; Apply then writes a single tween's value, while
 * ApplySequence sends its children back through Goto. Records are named by index plus generation:
 * Release moves the generation on, and Flush recycles the slot once busy_ drops to zero. Callbacks
 * can release the record being updated, so code that fires one compares the generation before
 * touching the record again.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/ColorTarget.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace engine::tween::detail {
namespace {

constexpr double kEps = 1e-6;  // as the runtime compares accumulated times
constexpr double kInfinity = std::numeric_limits<double>::infinity();

Vec4 FromVec3(const Vec3& v) { return {v, 0}; }
Vec4 FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Keeps the axes outside the mask at their current values, so per-axis tweens can run together.
Vec3 Masked(const Vec3& current, const Vec3& v, uint8_t axes) {
    if (axes == 7) return v;
    Vec3 r = current;
    // Mask 5 is binary 101: x and z come from v while y keeps its current value.
    for (int i = 0; i < 3; ++i)
        if (axes & (1 << i)) r[i] = v[i];
    return r;
}

// A sine with vibrato half-waves over t from 0 to 1, fading linearly, its negative swings scaled
// by elasticity. With vibrato 10, t 0.05 gives 1 * 0.95 = 0.95 and t 0.15 gives -elasticity *
// 0.85. Both ends return exactly 0, so a punch finishes on its start value.
float PunchShape(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    float s = std::sin(kPi * static_cast<float>(vibrato) * t);
    if (s < 0) s *= elasticity;
    return s * (1 - t);
}

// Scales the angle of a rotation and keeps its axis: 30 degrees with k 2 becomes 60. A turn close
// to zero has no usable axis, so it yields the identity.
Quat Power(const Quat& q, float k) {
    float angle = glm::angle(q);
    if (angle < 1e-7f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(angle * k, glm::axis(q));
}

// Exceptions stop here, so one throwing callback cannot abort the update of the tweens after it.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(std::string("tween callback threw: ") + e.what());
    } catch (...) {
        LogError("tween callback threw");
    }
}

}  // namespace

Manager& Manager::Get() {
    static Manager m;
    return m;
}

// Slot 0 must exist before SetCapacity fills the pool, because a parent index of 0 means top-level
// and Find rejects it.
Manager::Manager() {
    nodes_.push_back(std::make_unique<Node>());  // index 0: no tween
    SetCapacity(tweenCap_, seqCap_);
}

// Adds records but removes none: a smaller value lowers the limits and leaves the pool as it is.
// The defaults of 200 and 50 give 251 slots with slot 0. Records sit behind unique_ptr, so a Node
// reference held across a callback stays valid when that callback makes nodes_ grow.
void Manager::SetCapacity(int tweens, int sequences) {
    tweenCap_ = std::max(1, tweens);
    seqCap_ = std::max(1, sequences);
    size_t want = static_cast<size_t>(tweenCap_ + seqCap_) + 1;
    nodes_.reserve(want);
    while (nodes_.size() < want) {
        free_.push_back(static_cast<uint32_t>(nodes_.size()));
        nodes_.push_back(std::make_unique<Node>());
        nodes_.back()->self = free_.back();
    }
    active_.reserve(want);
}

void Manager::EnsureService() {
    if (serviceAdded_) return;
    serviceAdded_ = true;
    World::Get().AddService("tween", Phase::Tweens, [] { Manager::Get().Tick(); },
                            [] { Manager::Get().Reset(); });
}

uint32_t Manager::Create(Kind kind) {
    EnsureService();
    // The live count rises inside the condition, after the kind test, so each kind touches its own
    // counter. With a limit of 200, the 201st live tween doubles it to 400.
    if (kind == Kind::Single && ++liveTweens_ > tweenCap_) {
        int old = tweenCap_;
        SetCapacity(tweenCap_ * 2, seqCap_);
        LogWarning("tweens: more than " + std::to_string(old) + " tweens alive, capacity raised to " +
                   std::to_string(tweenCap_));
    } else if (kind == Kind::Sequence && ++liveSeqs_ > seqCap_) {
        int old = seqCap_;
        SetCapacity(tweenCap_, seqCap_ * 2);
        LogWarning("tweens: more than " + std::to_string(old) + " sequences alive, capacity raised to " +
                   std::to_string(seqCap_));
    }
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // Sequence callbacks take slots without counting towards either limit, and released slots
        // may still wait for Flush, so the free list can run out before a limit is reached.
        index = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back(std::make_unique<Node>());
        nodes_.back()->self = index;
    }
    Node& n = *nodes_[index];
    n.live = true;
    n.kind = kind;
    n.birthFrame = Time::frameCount();
    if (kind != Kind::Single) n.ease = Ease::Linear;
    // Callback records are driven by their sequence alone and get no entry in the top-level list.
    // Compacting moves entries, so it has to wait until nothing is walking that list.
    if (kind != Kind::Callback) {
        if (stale_ > 64 && stale_ * 2 > active_.size() && busy_ == 0) Compact();
        active_.push_back({index, n.gen});
    }
    return index;
}

// A recycled slot carries a newer generation, so an old handle gets null instead of the slot's new
// tween.
Node* Manager::Find(uint32_t index, uint32_t gen) {
    if (index == 0 || index >= nodes_.size()) return nullptr;
    Node* n = nodes_[index].get();
    return n->live && n->gen == gen ? n : nullptr;
}

// Covers all loops without the delay: 0.5 s with 3 loops is 1.5. The zero test comes first, so an
// endless tween of no length has length 0 and ends at once; other endless tweens get infinity,
// which Goto never reaches.
double Manager::FullDuration(const Node& n) {
    if (n.duration <= 0) return 0;
    if (n.infinite()) return kInfinity;
    return static_cast<double>(n.duration) * n.loops;
}

// A link whose ptr is null means its object is gone. Empty link slots are skipped, so a tween
// without links counts as alive.
bool Manager::Alive(const Node& n) const {
    for (const auto& l : n.links)
        if (l && !l->ptr) return false;
    for (const auto& l : n.deepLinks)
        if (!l->ptr) return false;
    return true;
}

void Manager::AddLink(Node& n, const Object* o) {
    if (!o) return;
    auto life = o->life();
    if (!n.links[0] || n.links[0] == life)
        n.links[0] = life;
    else
        n.links[1] = life;
    // Enclosing sequences need the link too, or a target added after joining would not stop the
    // outermost one, which is the record TickAll checks.
    for (uint32_t p = n.parent; p; p = nodes_[p]->parent) nodes_[p]->deepLinks.push_back(life);
}

// Busy holds back recycling while the callback runs, so n stays a valid reference even if the
// callback kills it. Flush preserves the generation, so callers can still compare it afterwards.
void Manager::Fire(Node& n, std::function<void()> Callbacks::*which) {
    if (!n.cb) return;
    auto& fn = (*n.cb).*which;
    if (!fn) return;
    Busy busy(*this);
    auto copy = fn;  // the callback may replace itself
    Guarded(copy);
}

// ---------------------------------------------------------------- values

float Manager::Progress(const Node& n, float t) const {
    // A curve takes precedence over the ease, and t is stretched over the curve's own time span:
    // keys from 2 to 4 with t 0.25 are read at 2.5.
    if (n.curve) {
        float a = n.curve->startTime(), b = n.curve->endTime();
        return n.curve->Evaluate(a + (b - a) * t);
    }
    return Evaluate(n.ease, t, n.easeA, n.easeB);
}

// Reads start values on the first Goto rather than at creation, so a tween continues from wherever
// its target is when it begins to play. They survive Rewind, so a restart returns to the same
// start.
void Manager::Startup(Node& n) {
    n.startupDone = true;
    float distance = 0;
    switch (n.prop) {
        case Prop::Position:
        case Prop::LocalPosition:
        case Prop::LocalScale: {
            Vec3 cur = n.prop == Prop::Position ? n.tf->position()
                       : n.prop == Prop::LocalPosition ? n.tf->localPosition() : n.tf->localScale();
            n.from = FromVec3(cur);
            // Axes outside the mask add nothing to the distance: from the origin to (3, 4, 0) with
            // x alone is 3, not 5.
            Vec3 d = Masked(Vec3(0), Vec3(n.to) - cur, n.axes);
            distance = glm::length(d);
            break;
        }
        case Prop::Rotation:
        case Prop::LocalRotation:
            n.qFrom = n.prop == Prop::Rotation ? n.tf->rotation() : n.tf->localRotation();
            distance = QuatAngle(n.qFrom, n.qTo);
            break;
        case Prop::LocalAxisAdd:
        case Prop::WorldAxisAdd:
            n.qFrom = n.tf->rotation();
            distance = glm::length(Vec3(n.to));
            break;
        case Prop::EulerRotation:
        case Prop::LocalEulerRotation:
            // Raw Euler differences count whole turns, so 0 to 720 is a distance of 720, where the
            // quaternion cases above measure the angle between two orientations.
            n.from = FromVec3(n.prop == Prop::EulerRotation ? n.tf->eulerAngles() : n.tf->localEulerAngles());
            distance = glm::length(Vec3(n.to - n.from));
            break;
        case Prop::PunchPosition: n.from = FromVec3(n.tf->localPosition()); break;
        case Prop::PunchScale: n.from = FromVec3(n.tf->localScale()); break;
        case Prop::PunchRotation: n.qFrom = n.tf->localRotation(); break;
        case Prop::Color:
            n.from = FromColor(n.ct->color());
            distance = glm::length(n.to - n.from);
            break;
        case Prop::Alpha:
            n.from = Vec4(n.ct->color().a, 0, 0, 0);
            distance = std::fabs(n.to.x - n.from.x);
            break;
        case Prop::Value:
            n.from = n.get();
            distance = glm::length(n.to - n.from);
            break;
        case Prop::Path:
        case Prop::LocalPath: {
            std::vector<Vec3> pts;
            pts.reserve(n.waypoints.size() + 1);
            // The current place becomes the first path point, so the waypoints need to list just
            // the places to go.
            pts.push_back(n.prop == Prop::Path ? n.tf->position() : n.tf->localPosition());
            pts.insert(pts.end(), n.waypoints.begin(), n.waypoints.end());
            n.path = std::make_unique<CatmullRomPath>(std::move(pts));
            distance = n.path->length();
            break;
        }
    }
    // Until this point duration holds a speed: distance 10 at speed 5 becomes 2 s. Clearing the
    // flag keeps the result from being taken for a speed later. A speed of zero or less gives
    // duration 0.
    if (n.speedBased) {
        float speed = n.duration;
        n.duration = speed > 0 ? distance / speed : 0;
        n.speedBased = false;
    }
}

void Manager::Apply(Node& n, float t, int loop) {
    const float e = Progress(n, t);
    // Incremental loops shift both ends by whole distances, so each starts where the last one
    // ended. From 0 to 10 in loop 2 runs from 20 to 30, and e 0.5 gives 25.
    const float k = n.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    auto lerp4 = [&](const Vec4& a, const Vec4& b) {
        Vec4 shift = (b - a) * k;
        return glm::mix(a + shift, b + shift, e);
    };
    switch (n.prop) {
        case Prop::Position: {
            Vec3 v(lerp4(n.from, n.to));
            n.tf->setPosition(n.axes == 7 ? v : Masked(n.tf->position(), v, n.axes));
            break;
        }
        case Prop::LocalPosition:
            n.tf->setLocalPosition(Masked(n.tf->localPosition(), Vec3(lerp4(n.from, n.to)), n.axes));
            break;
        case Prop::LocalScale:
            n.tf->setLocalScale(Masked(n.tf->localScale(), Vec3(lerp4(n.from, n.to)), n.axes));
            break;
        case Prop::Rotation:
        case Prop::LocalRotation: {
            Quat a = n.qFrom, b = n.qTo;
            if (k > 0) {
                // The full start-to-end turn is raised to the loop number and put in front of both
                // ends, the rotation counterpart of the shift in lerp4.
                Quat shift = Power(n.qTo * glm::inverse(n.qFrom), k);
                a = shift * a;
                b = shift * b;
            }
            // Exact ends skip slerp, so rounding cannot leave the target slightly off its final
            // rotation.
            Quat q = e == 0 ? a : e == 1 ? b : glm::slerp(a, b, e);
            if (n.prop == Prop::Rotation)
                n.tf->setRotation(q);
            else
                n.tf->setLocalRotation(q);
            break;
        }
        // The loop count adds whole turns: 90 degrees in incremental loop 2 at e 0.5 gives 225.
        case Prop::LocalAxisAdd:
        case Prop::WorldAxisAdd: {
            // The turn so far, in Euler degrees, applied about the object's own axes (after the
            // start rotation) or the world's (before it).
            Quat turn = QuatFromEuler(Vec3(n.to) * (e + k));
            n.tf->setRotation(n.prop == Prop::LocalAxisAdd ? n.qFrom * turn : turn * n.qFrom);
            break;
        }
        case Prop::EulerRotation: n.tf->setEulerAngles(Vec3(lerp4(n.from, n.to))); break;
        case Prop::LocalEulerRotation: n.tf->setLocalEulerAngles(Vec3(lerp4(n.from, n.to))); break;
        case Prop::PunchPosition:
        case Prop::PunchScale:
        case Prop::PunchRotation: {
            float s = PunchShape(e, n.vibrato, n.elasticity);
            Vec3 offset = Vec3(n.to) * s;
            if (n.prop == Prop::PunchPosition)
                n.tf->setLocalPosition(s == 0 ? Vec3(n.from) : Vec3(n.from) + offset);
            else if (n.prop == Prop::PunchScale)
                n.tf->setLocalScale(s == 0 ? Vec3(n.from) : Vec3(n.from) + offset);
            else
                n.tf->setLocalRotation(s == 0 ? n.qFrom : n.qFrom * QuatFromEuler(offset));
            break;
        }
        case Prop::Color: {
            Vec4 c = lerp4(n.from, n.to);
            n.ct->setColor(Color(c.r, c.g, c.b, c.a));
            break;
        }
        case Prop::Alpha: {
            // Reads the present colour and replaces alpha alone, so changes made elsewhere to the
            // other channels survive.
            Color c = n.ct->color();
            c.a = lerp4(n.from, n.to).x;
            n.ct->setColor(c);
            break;
        }
        case Prop::Value: n.set(lerp4(n.from, n.to)); break;
        case Prop::Path:
        case Prop::LocalPath: {
            const auto& pts = n.path->points();
            Vec3 p = n.path->AtFraction(e) + (pts.back() - pts.front()) * k;
            if (n.prop == Prop::Path)
                n.tf->setPosition(p);
            else
                n.tf->setLocalPosition(p);
            break;
        }
    }
}

// Moves a sequence's timeline from where it is to t, driving what lies in between in order.
void Manager::ApplySequence(Node& seq, double t) {
    // Children fire callbacks that may release this sequence, so the generation is checked after
    // each of them.
    const uint32_t gen = seq.gen;
    const double prev = seq.seqPos;
    seq.seqPos = t;
    const bool forward = t >= prev;
    const size_t count = seq.children.size();
    for (size_t j = 0; j < count; ++j) {
        // Backward moves visit children in reverse, so when two drive the same target, the earlier
        // one writes last and its value stands. The entry is copied because a callback may insert
        // a child and reallocate the list.
        const Child c = seq.children[forward ? j : count - 1 - j];
        Node& ch = *nodes_[c.index];
        if (ch.kind == Kind::Callback) {
            // A callback fires once when time passes it going forward. Moving back before it
            // rearms it without firing.
            if (forward && !ch.fired && t + kEps >= c.at) {
                ch.fired = true;
                Fire(ch, &Callbacks::complete);
            } else if (!forward && t + kEps < c.at) {
                ch.fired = false;
            }
        } else {
            // A child at 2 lasting 1 s gets local time 0.5 at t 2.5 and 1 at t 5, so a long frame
            // that jumps over a step still drives it to its end.
            double local = std::clamp(t - c.at, 0.0, FullDuration(ch));
            if (local < kEps) local = 0;  // a step that starts now shows its start value
            if (forward) {
                // Finished children are left alone going forward, so they don't overwrite later
                // steps on the same target. Going back, children that never started have no start
                // values to restore and are skipped.
                if (t + kEps >= c.at && (!ch.complete || !ch.startupDone)) Goto(ch, local);
            } else if (ch.startupDone && local != ch.position) {
                Goto(ch, local);
            }
        }
        if (seq.gen != gen) return;
    }
}

// Puts a record back at its start values, without callbacks.
void Manager::Rewind(Node& n) {
    if (n.kind == Kind::Sequence) {
        // Undone last to first, so a target driven by several children ends on the start value of
        // the first.
        for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) Rewind(*nodes_[it->index]);
        n.seqPos = 0;
    } else if (n.kind == Kind::Callback) {
        n.fired = false;
    } else if (n.startupDone) {
        Apply(n, 0, 0);
    }
    n.position = 0;
    n.completedLoops = 0;
    n.complete = false;
}

// Moves a record to an absolute played time over all loops, writes its values, then fires update
// and, on first reaching the end, complete. The position is clamped to the full duration.
void Manager::Goto(Node& n, double pos) {
    const uint32_t gen = n.gen;
    if (!n.startupDone) {
        if (n.kind == Kind::Single)
            Startup(n);
        else
            n.startupDone = true;
    }
    // Rewind leaves this flag set, so the start callback is sent once in a record's life, not
    // again after a restart or a new sequence loop.
    if (!n.started) {
        n.started = true;
        Fire(n, &Callbacks::start);
        if (n.gen != gen) return;
    }
    // Must follow Startup, which may have just turned a speed into a duration.
    const double full = FullDuration(n);
    const bool end = pos + kEps >= full;
    pos = end ? full : std::max(0.0, pos);
    int loop;
    double local;
    if (n.duration <= 0) {
        loop = 0;
        local = 0;
    } else if (end) {
        // The end belongs to the last loop, fully played: 3 loops of 2 s at 6 give loop 2 with
        // local 2. The division below would give loop 3 with local 0 and show a start value.
        loop = n.loops - 1;
        local = n.duration;
    } else {
        // With duration 1, position 2.5 is loop 2 with local 0.5. The tolerance puts 1.9999999 in
        // loop 2 as well, where local would be just under zero, hence the clamp.
        loop = static_cast<int>(std::floor((pos + kEps) / n.duration));
        local = std::max(0.0, pos - static_cast<double>(loop) * n.duration);
    }
    // Odd yoyo loops run backwards: in loop 1 a fraction of 0.25 is played as 0.75.
    auto backwardsIn = [&](int l) { return n.loopType == LoopType::Yoyo && (l % 2) == 1; };
    if (n.kind == Kind::Sequence) {
        if (loop != n.completedLoops && !n.complete) {
            // Finish the loop that was playing, then start the new one where the loop type says.
            ApplySequence(n, backwardsIn(n.completedLoops) ? 0.0 : n.duration);
            if (n.gen != gen) return;
            if (n.loopType != LoopType::Yoyo && loop > n.completedLoops) {
                // ApplySequence skips completed children and fired callbacks, so without this
                // rewind the next loop would show nothing. Yoyo needs none, since its timeline
                // simply turns round.
                for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) Rewind(*nodes_[it->index]);
                n.seqPos = 0;
            }
        }
        double u = n.duration > 0 ? local / n.duration : 1;
        if (backwardsIn(loop)) u = 1 - u;
        // A linear sequence keeps its time in double instead of passing through the float ease.
        double seqT = (n.ease == Ease::Linear && !n.curve) ? u * n.duration
                                                          : Progress(n, static_cast<float>(u)) * n.duration;
        // Pins the end to the exact duration, so rounding in the ease cannot leave the last
        // children unfinished.
        if (u >= 1) seqT = n.duration;
        ApplySequence(n, seqT);
        if (n.gen != gen) return;
    } else if (n.kind == Kind::Single) {
        // A tween of no length goes straight to its end value.
        float u = n.duration > 0 ? static_cast<float>(local / n.duration) : 1.0f;
        if (backwardsIn(loop)) u = 1 - u;
        Apply(n, u, loop);
    }
    n.position = pos;
    // While playing, this is the index of the current loop, which the loop-change test above
    // compares with next time; at the end it becomes the number of loops.
    n.completedLoops = end ? std::max(n.loops, 1) : loop;
    const bool wasComplete = n.complete;
    // Set before the callbacks run, so a Complete call made from inside one returns at once.
    n.complete = end;
    Fire(n, &Callbacks::update);
    if (n.gen != gen) return;
    if (end && !wasComplete) Fire(n, &Callbacks::complete);
}

// ---------------------------------------------------------------- frame

void Manager::Tick() {
    {
        // The inner block ends Busy, and so runs Flush, before the test below looks at busy_.
        Busy busy(*this);
        TickAll();
    }
    if (stale_ > 0 && busy_ == 0) Compact();
}

void Manager::TickAll() {
    const int64_t frame = Time::frameCount();
    const float scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
    // Tweens created while this runs have the current frame as birth frame and wait for the next.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied because a callback that creates a tween can reallocate active_. Indexes stay
        // valid, since compaction is held off while Busy lives.
        const Entry e = active_[i];
        Node& n = *nodes_[e.index];
        // Passes over entries whose record was released or reused, and those that joined a
        // sequence and are now driven by it.
        if (n.gen != e.gen || !n.live || n.parent) continue;
        if (!Alive(n)) {  // paused and kept tweens too
            // Released directly, so no kill callback is sent when a target has gone.
            Release(n);
            continue;
        }
        if (!n.playing || n.complete || n.birthFrame == frame) continue;
        double dt = n.ignoreTimeScale ? real : scaled;
        if (!n.delayDone) {
            n.elapsedDelay += dt;
            if (n.elapsedDelay + kEps < n.delay) continue;
            // Time left over from the delay is played in the same frame: with delay 1, an elapsed
            // 1.1 starts the tween at 0.1.
            dt = std::max(0.0, n.elapsedDelay - n.delay);
            n.delayDone = true;
        }
        Goto(n, n.position + dt);
        if (n.gen == e.gen && n.complete && n.autoKill) Kill(n, false);
    }
}

// Children are ignored, since they live and die with their sequence. With complete set, a finite
// tween first jumps to its end and fires its callbacks there; an endless one has no end to jump to
// and is just killed.
void Manager::Kill(Node& n, bool complete) {
    if (!n.live || n.parent || n.killing) return;
    Busy busy(*this);
    const uint32_t gen = n.gen;
    if (complete && !n.complete && !n.infinite()) {
        if (!Alive(n)) {
            Release(n);
            return;
        }
        n.delayDone = true;
        Goto(n, FullDuration(n));
        if (n.gen != gen) return;
    }
    n.killing = true;  // a kill from inside its own OnKill must not run twice
    Fire(n, &Callbacks::kill);
    if (n.gen == gen) Release(n);
}

// Jumps to the end, skipping any delay left. Without autoKill the record stays alive at its end
// and can be restarted.
void Manager::Complete(Node& n) {
    if (!n.live || n.parent || n.complete || n.infinite()) return;
    Busy busy(*this);
    const uint32_t gen = n.gen;
    if (!Alive(n)) {
        Release(n);
        return;
    }
    n.delayDone = true;
    Goto(n, FullDuration(n));
    if (n.gen == gen && n.autoKill) Kill(n, false);
}

// Start values are written back at once, but the new birth frame holds playback until the next
// frame. Passing false for includeDelay skips the delay this time.
void Manager::Restart(Node& n, bool includeDelay) {
    if (!n.live || n.parent) return;
    if (!Alive(n)) {
        Busy busy(*this);
        Release(n);
        return;
    }
    Rewind(n);
    n.playing = true;
    n.elapsedDelay = 0;
    n.delayDone = !includeDelay || n.delay <= 0;
    n.birthFrame = Time::frameCount();
}

bool Manager::AddToSequence(Node& seq, uint32_t index, double at) {
    Node& ch = *nodes_[index];
    if (ch.parent || ch.startupDone || index == seq.self) {
        LogError("tweens: a tween can join one sequence only, before it starts");
        return false;
    }
    // Climbs from seq to the outermost sequence: finding the child there would close a loop, and
    // every parent walk would run forever.
    for (uint32_t p = seq.parent; p; p = nodes_[p]->parent)
        if (p == index) {
            LogError("tweens: a sequence cannot contain itself");
            return false;
        }
    // The delay becomes part of the start time: added at 2 with delay 0.5, the child starts at
    // 2.5.
    at += ch.delay;
    ch.delay = 0;
    ch.delayDone = true;
    ch.elapsedDelay = 0;
    // The sequence now decides when the child goes, and may need it again for another loop or a
    // backward move.
    ch.autoKill = false;
    ch.speedBased = false;
    ch.playing = true;
    // An endless child would give the timeline an infinite length, so it plays once.
    if (ch.infinite()) ch.loops = 1;
    ch.parent = seq.self;
    if (ch.kind != Kind::Callback) ++stale_;  // its entry in the top-level list is dead now
    // Ties keep the order of adding.
    auto it = std::upper_bound(seq.children.begin(), seq.children.end(), at,
                               [](double a, const Child& c) { return a < c.at; });
    seq.children.insert(it, Child{index, at});
    // Durations and targets climb to the outermost sequence: any dead target stops it.
    std::vector<std::shared_ptr<Object::Life>> lives(ch.deepLinks);
    for (const auto& l : ch.links)
        if (l) lives.push_back(l);
    for (Node* p = &seq; p; p = p->parent ? nodes_[p->parent].get() : nullptr) {
        p->deepLinks.insert(p->deepLinks.end(), lives.begin(), lives.end());
        double end = 0;
        // Recomputed at each level, since a longer inner sequence also moves the end of those
        // around it. A 1 s child at 2.5 needs 3.5; a duration that is already longer is kept.
        for (const Child& c : p->children) end = std::max(end, c.at + FullDuration(*nodes_[c.index]));
        p->duration = std::max(p->duration, static_cast<float>(end));
    }
    return true;
}

// ---------------------------------------------------------------- queries and bulk control

int Manager::KillWhere(const std::function<bool(const Node&)>& pred, bool complete) {
    // Matches are gathered before any is killed, because kill callbacks may add to active_. Each
    // is looked up again, as an earlier callback may have released it, and then it isn't counted.
    Busy busy(*this);
    std::vector<Entry> hits;
    for (const Entry& e : active_) {
        const Node& n = *nodes_[e.index];
        if (n.gen == e.gen && n.live && !n.parent && pred(n)) hits.push_back(e);
    }
    int killed = 0;
    for (const Entry& e : hits)
        if (Node* n = Find(e.index, e.gen)) {
            Kill(*n, complete);
            ++killed;
        }
    return killed;
}

int Manager::CountWhere(const std::function<bool(const Node&)>& pred) const {
    int c = 0;
    for (const Entry& e : active_) {
        const Node& n = *nodes_[e.index];
        if (n.gen == e.gen && n.live && !n.parent && pred(n)) ++c;
    }
    return c;
}

// ---------------------------------------------------------------- records

void Manager::Release(Node& n) {
    if (!n.live) return;
    n.live = false;
    // A wrapped generation skips 0, so live records carry 1 or more.
    if (++n.gen == 0) n.gen = 1;
    if (n.kind == Kind::Single)
        --liveTweens_;
    else if (n.kind == Kind::Sequence)
        --liveSeqs_;
    // A child gave up its top-level entry on joining and was counted then, so counting it here
    // would do so twice.
    if (n.kind != Kind::Callback && !n.parent) ++stale_;
    for (const Child& c : n.children) Release(*nodes_[c.index]);
    released_.push_back(n.self);
    if (busy_ == 0) Flush();
}

// Assigning a fresh Node drops callbacks, links and paths; generation and index are carried over,
// so old handles still fail to match.
void Manager::Flush() {
    for (uint32_t i : released_) {
        Node& n = *nodes_[i];
        uint32_t gen = n.gen;
        n = Node();
        n.gen = gen;
        n.self = i;
        free_.push_back(i);
    }
    released_.clear();
    // Waits for over 64 dead entries that are also more than half the list, so the cost is spread:
    // 70 of 130 compacts, 70 of 200 does not.
    if (stale_ > 64 && stale_ * 2 > active_.size()) Compact();
}

// Slides the valid entries down in place and keeps their order, so older tweens still update
// first.
void Manager::Compact() {
    size_t w = 0;
    for (const Entry& e : active_) {
        const Node& n = *nodes_[e.index];
        if (n.gen == e.gen && n.live && !n.parent) active_[w++] = e;
    }
    active_.resize(w);
    stale_ = 0;
}

void Manager::Reset() {
    free_.clear();
    // Going downwards leaves index 1 at the back of the free list, so it is handed out first. Live
    // records move to a new generation, which makes handles from before the reset invalid;
    // released ones have already moved on.
    for (uint32_t i = static_cast<uint32_t>(nodes_.size()) - 1; i >= 1; --i) {
        Node& n = *nodes_[i];
        uint32_t gen = n.live ? n.gen + 1 : n.gen;
        n = Node();
        n.gen = gen ? gen : 1;
        n.self = i;
        free_.push_back(i);
    }
    released_.clear();
    active_.clear();
    stale_ = 0;
    liveTweens_ = liveSeqs_ = 0;
}

}  // namespace engine::tween::detail
