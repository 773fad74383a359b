#pragma once
// Position, rotation and scale in a parent/children hierarchy.
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Local values.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; Changed(); }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); hasEuler_ = false; Changed(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) { localScale_ = s; Changed(); }
    // Euler degrees read back as they were set (each wrapped into [0, 360)) for as long as the
    // rotation is not changed another way, so "current + 180 about x" keeps turning the same way;
    // otherwise they are read from the rotation.
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& deg);

    // World values.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return parent_ ? EulerFromQuat(rotation()) : localEulerAngles(); }
    void setEulerAngles(const Vec3& deg);
    Vec3 lossyScale() const;
    Mat4 localToWorldMatrix() const { return worldMatrix(); }
    // The same, read where it is kept: it holds until some transform changes (walks that read
    // many widgets' matrices a frame read them so rather than copy each).
    const Mat4& worldMatrix() const {
        if (worldAt_ != poses_) CheckWorld();
        return world_;
    }
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Mat4 LocalMatrix() const;

    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

    Vec3 TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
    Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    void Translate(const Vec3& d, bool worldSpace = false);
    // Rotates by Euler degrees, in local space by default.
    void Rotate(const Vec3& deg, bool worldSpace = false);
    // Turns by `degrees` about an axis of the object's own (or, with worldSpace, of the world),
    // composed with the current rotation: two turns of 180 about x are one full somersault.
    void RotateAxis(const Vec3& axis, float degrees, bool worldSpace = false);
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale by default; otherwise keeps the local ones.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a path of names, "A/B/C"; includes inactive objects.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root() const;
    // Object names from the root down, joined by "/".
    std::string Path() const;

    // Bumped on every change of this transform or an ancestor's; renderers use it to cache.
    uint64_t version() const;

    // The local-to-world matrix as drawn: moved by the drawn shift of the nearest of this
    // transform and its ancestors that is drawn between fixed steps (StepInterpolation.h), the
    // world matrix itself otherwise. Only drawing reads it; the game and physics read the pose.
    Mat4 drawnMatrix() const;
    // That shift, world to drawn world (a rigid move), or none.
    const Mat4* drawnShift() const;
    // The shift of this transform's own object alone, or none.
    const Mat4* ownDrawnShift() const { return drawShift_; }

    // Bumped by every change of any transform's place, turn, scale or parent: a world matrix
    // worked out since the last one still holds.
    static uint64_t posesVersion() { return poses_; }

protected:
    virtual void Changed() {
        ++version_;
        ++poses_;
    }
    // After the parent changed (also at creation under a parent); a RectTransform re-anchors.
    virtual void ParentChanged(bool worldPositionStays) {}
    // After its place among its siblings changed (a layout of them may change).
    virtual void OrderChanged() {}

private:
    friend class GameObject;
    friend class World;
    friend class StepInterpolation;
    const Mat4* drawShift_ = nullptr;  // set by this object's StepInterpolation while it shifts
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localEuler_{0, 0, 0};  // as last set, while hasEuler_
    bool hasEuler_ = false;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;
    // The world matrix as last worked out (see localToWorldMatrix): checked again only once some
    // transform changed since (poses_), and worked out again only when this transform, its parent
    // or the parent's own world matrix changed since.
    void CheckWorld() const;
    mutable Mat4 world_{1};
    mutable uint64_t worldAt_ = 0;
    mutable uint64_t worldStamp_ = 0;        // new each time world_ is worked out (0: never)
    mutable uint64_t worldOwn_ = 0;          // version_ it was worked out at
    mutable uint64_t worldParentStamp_ = 0;  // the parent's worldStamp_ it was worked out from
    mutable const Transform* worldParent_ = nullptr;
    // lossyScale as last worked out, and the worldStamp_ it holds for (a change of this scale or an
    // ancestor's, or of the parents, makes a new stamp).
    mutable Vec3 lossy_{1, 1, 1};
    mutable uint64_t lossyStamp_ = 0;
    inline static uint64_t poses_ = 1;
    inline static uint64_t worldStamps_ = 0;
};

}  // namespace engine
