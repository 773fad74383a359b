/*
 * Moves particles, emits new ones and hands them out as quads. Update runs Simulate, which ages
 * and removes particles before emitting, and then checks the stop action; Collect draws whatever
 * is left. Play starts a cycle, while Stop or the end of a cycle without loop sets stopped_, which
 * ends emission but lets living particles finish. playing_ stays true after that, so it tells a
 * system that has stopped from one that never played.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/render/RenderQueue.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/runtime/Transform.h"

namespace engine::render {

// Equal bounds draw no random number, so a constant leaves the random sequence where it was.
// Swapped bounds are accepted.
float ParticleSystem::Roll(const MinMax& r) {
    if (r.min == r.max) return r.min;
    return std::uniform_real_distribution<float>(std::min(r.min, r.max), std::max(r.min, r.max))(rng_);
}

void ParticleSystem::Start() {
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
    if (!seeded_) rng_.seed(randomSeed);
    seeded_ = true;
    // Playing again while emitting changes nothing; after a stop the cycle restarts and living
    // particles stay.
    if (playing_ && !stopped_) return;
    playing_ = true;
    stopped_ = false;
    stopActionDone_ = false;
    cycleTime_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 go out at once.
    for (const Burst& b : bursts)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    stopped_ = true;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        rng_.seed(randomSeed);
        seeded_ = true;
    }
    Transform* t = transform();
    Mat4 m = t->localToWorldMatrix();
    // Particles over the limit are dropped, not emitted later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float spread = std::clamp(coneAngle, 0.0f, 360.0f) * kDeg2Rad;
        // A coneAngle of 90 gives angles from 45 to 135 degrees, centred on local up.
        float a = kPi * 0.5f + (std::uniform_real_distribution<float>(0, 1)(rng_) - 0.5f) * spread;
        Vec3 dir(std::cos(a), std::sin(a), 0);
        // The square root spreads points evenly over the circle's area: a roll of 0.25 lands at
        // half the radius.
        float r = emitRadius * std::sqrt(std::uniform_real_distribution<float>(0, 1)(rng_));
        float b = std::uniform_real_distribution<float>(0, 2 * kPi)(rng_);
        Vec3 local(std::cos(b) * r, std::sin(b) * r, 0);
        Particle p;
        float speed = Roll(startSpeed);
        if (worldSpace) {
            p.pos = Vec3(m * Vec4(local, 1));
            // Normalizing takes the object's scale out, so the speed is in world units.
            p.vel = glm::normalize(Vec3(m * Vec4(dir, 0))) * speed;
        } else {
            p.pos = local;
            p.vel = dir * speed;
        }
        p.age = 0;
        // The floor keeps Collect's division by life finite.
        p.life = std::max(Roll(startLifetime), 1e-3f);
        p.size = Roll(startSize);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.vel.y -= gravity * dt;
        p.pos += p.vel * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (!playing_ || stopped_) return;
    float before = cycleTime_;
    cycleTime_ += dt;
    // Open at the start, closed at the end, so a burst on a step's boundary does not repeat in the
    // next step.
    for (const Burst& b : bursts)
        if (b.time > before && b.time <= cycleTime_) Emit(b.count);
    emitDebt_ += rateOverTime * dt;
    // Fractions carry over: at rate 10 and steps of 0.016 the debt reaches 1.12 on the seventh,
    // emits one and keeps 0.12.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    if (n > 0) Emit(n);
    if (cycleTime_ >= duration) {
        if (loop) {
            // With a duration of 1, a time of 1.05 becomes 0.05. Bursts up to 0.05 go out here,
            // because the next step looks only past it.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
            for (const Burst& b : bursts)
                if (b.time <= cycleTime_) Emit(b.count);
        } else {
            stopped_ = true;
        }
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    if (stopAction == StopAction::None || stopActionDone_ || !playing_ || IsAlive()) return;
    stopActionDone_ = true;
    if (stopAction == StopAction::Disable) gameObject()->SetActive(false);
    else Destroy(gameObject());
}

void ParticleSystem::Collect(RenderQueue& q, const Camera&) {
    if (particles_.empty() || drawColor().a <= 0) return;
    const Mat4 drawn = transform()->drawnMatrix();
    // World-space positions need no matrix, but their quads still turn with the object.
    Mat4 m = worldSpace ? Mat4(1) : drawn;
    Vec3 ax = glm::normalize(Vec3(drawn[0]));
    Vec3 ay = glm::normalize(Vec3(drawn[1]));
    if (!worldSpace) ax = Vec3(1, 0, 0), ay = Vec3(0, 1, 0);
    Vec4 uv = sprite ? sprite.uv() : Vec4(0, 0, 1, 1);
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        float size = p.size * Lerp(1.0f, endSize, t);
        Color c = Lerp(startColor, endColor, t) * drawColor();
        QuadInstance inst;
        SetQuadStyle(inst, c, sprite ? ShapeStyle{} : shape, size, size);
        Mat4 pm = m * Mat4(Vec4(ax, 0), Vec4(ay, 0), Vec4(0, 0, 1, 0), Vec4(p.pos, 1));
        SetQuadCorners(inst, pm, -size * 0.5f, -size * 0.5f, size, size);
        if (sprite) {
            inst.flags[0] = 1;
            inst.uv[0] = uv.x;
            inst.uv[1] = uv.y;
            inst.uv[2] = uv.z;
            inst.uv[3] = uv.w;
        }
        q.AddQuad(*this, inst, sprite ? sprite.texture.get() : nullptr, Vec3(pm[3]));
    }
}

}  // namespace engine::render
