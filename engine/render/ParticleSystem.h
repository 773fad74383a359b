#pragma once
// A simple particle emitter: particles leave the object at a rate per second and in timed bursts,
// fly outwards in a cone at a start speed, live for a lifetime while their size and colour move
// from start to end values, and are drawn as procedural shapes (circles by default) or a sprite.
// Its own random source keeps the game's random sequence untouched.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/Texture.h"

namespace engine::render {

struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts implicitly
    MinMax(float a, float b) : min(a), max(b) {}
};

class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0;   // seconds after the start of each cycle
        int count = 10;
    };

    // What happens to the object once the system has stopped and its last particle has died
    // (a one-shot effect cleans up after itself): nothing, SetActive(false), or Destroy.
    enum class StopAction { None, Disable, Destroy };

    // Main.
    float duration = 1.0f;         // one cycle
    bool loop = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    bool worldSpace = true;        // particles stay where they were emitted when the object moves
    float gravity = 0;             // world units per second squared, downwards
    // Emission.
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    float coneAngle = 360;         // spread in degrees around the object's up, in its xy plane
    float emitRadius = 0;          // particles start inside this circle
    // Per particle.
    MinMax startLifetime{1.0f};
    MinMax startSpeed{2.0f};
    MinMax startSize{0.2f};
    Color startColor = Color::White();
    Color endColor = Color::White();   // colour over life: start -> end
    float endSize = 1.0f;              // size over life: multiplier at the end of life
    // Look.
    ShapeStyle shape{ShapeKind::Circle};
    Sprite sprite;                 // when set, drawn instead of the shape
    uint32_t randomSeed = 1;
    StopAction stopAction = StopAction::None;

    void Play();
    // Stops emitting; with clear, removes the living particles too.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !stopped_; }
    // Emitting or still showing particles.
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Start() override;
    void Update() override;
    void Collect(RenderQueue& q, const Camera& cam) override;
    // Advances by dt seconds (Update does this with the frame's scaled time).
    void Simulate(float dt);

private:
    struct Particle {
        Vec3 pos, vel;
        float age, life, size;
    };
    float Roll(const MinMax& r);
    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    bool seeded_ = false;
    bool playing_ = false;
    bool stopped_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool stopActionDone_ = false;  // once per Play
};

}  // namespace engine::render
