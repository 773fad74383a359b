#pragma once
// 2D colliders. A collider hangs on the nearest Rigidbody2D at or above its object; without one it
// is static and follows its transform.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;
namespace detail { class PhysicsWorld2D; }

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void setOffset(const Vec2& v) { offset_ = v; Rebuild(); }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool v) { isTrigger_ = v; Rebuild(); }
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void setSharedMaterial(const PhysicsMaterial2D& m) { material_ = m; Rebuild(); }
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }

    // The body it moves with; null while static or not in the simulation.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // True while the collider takes part in the simulation.
    bool inSimulation() const { return !fixtures_.empty(); }
    bool OverlapPoint(const Vec2& worldPoint) const;
    // The nearest way out for a point inside the collider: the closest point of its outline, the
    // outward normal there and how deep the point lies. Nothing when the point is not inside.
    struct OutlineExit {
        Vec2 point{0, 0};
        Vec2 normal{0, 0};
        float depth = 0;
    };
    std::optional<OutlineExit> NearestExit(const Vec2& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Maps a point in the collider's own space, offset included, to the body's frame.
    struct Frame {
        Mat4 toBody;
        float scale;  // the larger of the x and y scale, for radii
        Vec2 operator()(const Vec2& p) const { return Vec2(toBody * Vec4(p.x, p.y, 0, 1)); }
    };
    virtual void MakeShapes(const Frame& f, std::vector<b2Shape*>& out) const = 0;
    // Shape properties changed: build the fixtures again.
    void Rebuild();

private:
    friend class detail::PhysicsWorld2D;
    friend class Rigidbody2D;
    void Attach();
    void Detach();
    Mat4 FrameMatrix() const;

    Vec2 offset_{0, 0};
    bool isTrigger_ = false;
    PhysicsMaterial2D material_;
    bool live_ = false;                 // between OnEnable and OnDisable
    std::vector<b2Fixture*> fixtures_;
    b2Body* body_ = nullptr;            // what the fixtures hang on
    b2Body* ownBody_ = nullptr;         // the static body of a collider without a rigidbody
    Rigidbody2D* rigidbody_ = nullptr;
    Mat4 builtFrame_{1};
    uint64_t seenVersion_ = ~0ull;
    int builtLayer_ = 0;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; Rebuild(); }
protected:
    void MakeShapes(const Frame& f, std::vector<b2Shape*>& out) const override;
private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(const Vec2& s) { size_ = s; Rebuild(); }
protected:
    void MakeShapes(const Frame& f, std::vector<b2Shape*>& out) const override;
private:
    Vec2 size_{1, 1};
};

// A closed outline, convex or not (a concave one is split into triangles).
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> p) { points_ = std::move(p); Rebuild(); }
protected:
    void MakeShapes(const Frame& f, std::vector<b2Shape*>& out) const override;
private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line of segments, solid from both sides.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> p) { points_ = std::move(p); Rebuild(); }
protected:
    void MakeShapes(const Frame& f, std::vector<b2Shape*>& out) const override;
private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
