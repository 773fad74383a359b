#pragma once
// Inside of the tween service: the pooled records behind Tween handles and the per-frame update.
// Only engine/tween code includes this.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
class ColorTarget;
}  // namespace engine

namespace engine::tween::detail {

enum class Kind : uint8_t { Single, Sequence, Callback };

// What a tweener drives.
enum class Prop : uint8_t {
    Position, LocalPosition, LocalScale,  // Vec3, per axis by mask
    Rotation, LocalRotation,              // quaternions, the shortest way
    EulerRotation, LocalEulerRotation,    // Euler degrees as given, the full way
    LocalAxisAdd, WorldAxisAdd,           // a turn by Euler degrees composed with the start rotation
    PunchPosition, PunchScale, PunchRotation,
    Color, Alpha,
    Value,                                // getter and setter
    Path, LocalPath,
};

struct Callbacks {
    std::function<void()> start, update, complete, kill;
};

struct Child {
    uint32_t index;
    double at;  // start in the parent's timeline
};

// Fields read by every update come first, so a running tweener touches few cache lines.
struct Node {
    uint32_t gen = 1;
    uint32_t self = 0;  // index of this record
    uint32_t parent = 0;
    Kind kind = Kind::Single;
    Prop prop = Prop::Value;
    uint8_t axes = 7;  // x, y, z bits for Vec3 props
    bool live = false;
    bool playing = true;
    bool startupDone = false;  // start values read
    bool started = false;      // OnStart sent
    bool complete = false;
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool speedBased = false;
    bool delayDone = true;
    bool fired = false;        // callback entries of a sequence
    bool killing = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    int loops = 1;
    int completedLoops = 0;
    float duration = 0;
    float delay = 0;
    int64_t birthFrame = 0;
    double position = 0;       // played time over all loops, the delay excluded
    double elapsedDelay = 0;
    Transform* tf = nullptr;
    ColorTarget* ct = nullptr;
    Vec4 from{0}, to{0};
    std::shared_ptr<Object::Life> links[2];
    std::unique_ptr<Callbacks> cb;
    float easeA = kEaseDefaultParam, easeB = kEaseDefaultParam;
    std::shared_ptr<const AnimationCurve> curve;
    const void* target = nullptr;
    TweenId id;

    // tweener, by kind of value
    Quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
    int vibrato = 10;
    float elasticity = 1;
    std::vector<Vec3> waypoints;
    std::unique_ptr<CatmullRomPath> path;
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;

    // sequence
    std::vector<Child> children;
    std::vector<std::shared_ptr<Object::Life>> deepLinks;  // targets of everything inside
    double lastInsert = 0;
    double seqPos = 0;

    Callbacks& callbacks() {
        if (!cb) cb = std::make_unique<Callbacks>();
        return *cb;
    }
    bool infinite() const { return loops < 0; }
};

class Manager {
public:
    static Manager& Get();

    uint32_t Create(Kind kind);
    Node& At(uint32_t index) { return *nodes_[index]; }
    // The live record behind a handle, or null.
    Node* Find(uint32_t index, uint32_t gen);

    void Tick();
    void Reset();  // drops everything without callbacks

    void Kill(Node& n, bool complete);
    void Complete(Node& n);
    void Restart(Node& n, bool includeDelay);
    // Puts a fresh tween into a sequence at a time; false (and an error logged) when it cannot.
    bool AddToSequence(Node& seq, uint32_t child, double at);
    void AddLink(Node& n, const Object* o);

    int KillWhere(const std::function<bool(const Node&)>& pred, bool complete);
    int CountWhere(const std::function<bool(const Node&)>& pred) const;

    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return tweenCap_; }
    int sequenceCapacity() const { return seqCap_; }

    static double FullDuration(const Node& n);

private:
    struct Entry {
        uint32_t index, gen;
    };
    // Callbacks may create and kill tweens; records are recycled only when none is running.
    struct Busy {
        Manager& m;
        explicit Busy(Manager& mm) : m(mm) { ++m.busy_; }
        ~Busy() { if (--m.busy_ == 0) m.Flush(); }
    };

    Manager();
    void TickAll();
    void EnsureService();
    void Goto(Node& n, double pos);
    void Startup(Node& n);
    void Apply(Node& n, float t, int loop);
    void ApplySequence(Node& seq, double t);
    void Rewind(Node& n);
    float Progress(const Node& n, float t) const;
    bool Alive(const Node& n) const;
    void Release(Node& n);  // generation moves on; the record is recycled at Flush
    void Flush();
    void Compact();
    void Fire(Node& n, std::function<void()> Callbacks::*which);

    std::vector<std::unique_ptr<Node>> nodes_;  // [0] is never used
    std::vector<uint32_t> free_;
    std::vector<uint32_t> released_;
    std::vector<Entry> active_;  // top-level tweens, oldest first
    size_t stale_ = 0;
    int busy_ = 0;
    int tweenCap_ = 200, seqCap_ = 50;
    int liveTweens_ = 0, liveSeqs_ = 0;
    bool serviceAdded_ = false;
};

struct Access {
    static Tween Make(uint32_t index) { return Tween(index, Manager::Get().At(index).gen); }
    static Sequence MakeSequence(uint32_t index) { return Sequence(index, Manager::Get().At(index).gen); }
};

}  // namespace engine::tween::detail
