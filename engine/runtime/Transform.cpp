/*
 * Derives world poses from local position, rotation and scale by walking up the parent chain; the
 * world setters convert back into the parent's space and store local values. World matrices and
 * scales are cached, with poses_ telling whether anything changed at all and the version and
 * parent stamps whether the change touches this transform. SetParent also keeps child lists, the
 * world's roots and the active state in step.
 */
#include "engine/runtime/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace engine {

Transform::~Transform() = default;

// Translation * rotation * scale, written out: the rotation's columns scaled, the position last.
Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = Vec4(localPosition_, 1.0f);
    return m;
}

// The world matrix is kept from one call to the next while no transform changed, so the walks
// that read every widget's rectangle each frame (painting, hit tests, layouts) work out each
// ancestor's once; and kept too while only transforms elsewhere changed (a game moving under a
// still menu, one list scrolled beside another): a matrix is worked out again only below a change.
void Transform::CheckWorld() const {
    if (worldAt_ == poses_) return;
    uint64_t parentStamp = 0;
    if (parent_) {
        parent_->CheckWorld();
        parentStamp = parent_->worldStamp_;
    }
    // A stamp of 0 means nothing was worked out yet. A recomputed parent has a new stamp that
    // differs from the one stored here, so a change passes down; otherwise this matrix and its
    // stamp both stay.
    if (worldStamp_ == 0 || worldOwn_ != version_ || worldParent_ != parent_ || worldParentStamp_ != parentStamp) {
        world_ = parent_ ? parent_->world_ * LocalMatrix() : LocalMatrix();
        worldStamp_ = ++worldStamps_;
        worldOwn_ = version_;
        worldParent_ = parent_;
        worldParentStamp_ = parentStamp;
    }
    worldAt_ = poses_;
}

Mat4 Transform::drawnMatrix() const {
    Mat4 m = LocalMatrix();
    const Mat4* shift = drawShift_;
    for (Transform* p = parent_; p; p = p->parent_) {
        m = p->LocalMatrix() * m;
        // The nearest shift wins, this transform's own before an ancestor's, and is applied in
        // world space after the whole chain; shifts further up are not added to it.
        if (!shift) shift = p->drawShift_;
    }
    return shift ? *shift * m : m;
}

const Mat4* Transform::drawnShift() const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->drawShift_) return t->drawShift_;
    return nullptr;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->localToWorldMatrix() * Vec4(localPosition_, 1));
}

void Transform::setPosition(const Vec3& p) {
    if (!parent_) { setLocalPosition(p); return; }
    setLocalPosition(Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1)));
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::setRotation(const Quat& q) {
    if (!parent_) { setLocalRotation(q); return; }
    setLocalRotation(glm::inverse(parent_->rotation()) * q);
}

// Kept like the world matrix, and worked out again (the same way: this scale times each
// ancestor's upwards) only where the world matrix is.
Vec3 Transform::lossyScale() const {
    // Brings worldStamp_ up to date first; a comparison with an old stamp could hand back the
    // scale from before a change.
    if (worldAt_ != poses_) CheckWorld();
    if (lossyStamp_ == worldStamp_) return lossy_;
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    lossy_ = s;
    lossyStamp_ = worldStamp_;
    return s;
}

void Transform::Translate(const Vec3& d, bool worldSpace) {
    if (worldSpace) setPosition(position() + d);
    else setPosition(position() + TransformDirection(d));
}

void Transform::Rotate(const Vec3& deg, bool worldSpace) {
    Quat r = QuatFromEuler(deg);
    if (worldSpace) setRotation(r * rotation());
    else setLocalRotation(localRotation_ * r);
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative such as -1e-9 rounds to 360 itself, which must become 0 to
    // stay below 360; -90 simply gives 270.
    return a >= 360.0f ? 0.0f : a;
}

Vec3 Transform::localEulerAngles() const { return hasEuler_ ? localEuler_ : EulerFromQuat(localRotation_); }

void Transform::setLocalEulerAngles(const Vec3& deg) {
    setLocalRotation(QuatFromEuler(deg));
    // Kept so that localEulerAngles can return the angles as set, wrapped, instead of ones derived
    // from the quaternion: 450 is stored as 90.
    localEuler_ = Vec3(Wrap360(deg.x), Wrap360(deg.y), Wrap360(deg.z));
    hasEuler_ = true;
}

void Transform::setEulerAngles(const Vec3& deg) {
    if (!parent_) setLocalEulerAngles(deg);
    else setRotation(QuatFromEuler(deg));
}

void Transform::RotateAxis(const Vec3& axis, float degrees, bool worldSpace) {
    float len = glm::length(axis);
    if (len < 1e-9f) return;
    Quat r = glm::angleAxis(degrees * kDeg2Rad, axis / len);
    if (worldSpace) setRotation(r * rotation());
    else setLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    Vec3 up = worldUp;
    // Within about 0.8 degrees of the up vector no usable sideways axis is left, so looking
    // straight up with Y as up takes Z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    // quatLookAt looks down -Z; our forward is +Z.
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // World pose and scale are read while the old parent is still linked; after the switch the
    // same calls would answer for the new one.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    GameObject* go = gameObject();
    bool wasActive = go->activeInHierarchy_;
    World& w = World::Get();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        w.RemoveRoot(go);
    }
    parent_ = newParent;
    // Makes CheckWorld look again, as the matrix cached here still belongs to the old parent.
    ++poses_;
    if (parent_) parent_->children_.push_back(this);
    else w.AddRoot(go);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // A world scale of 2 under a parent scale of 4 becomes 0.5; where the parent's scale is 0
        // no division is possible and the world value is used.
        auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
        setLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
    }
    ParentChanged(worldPositionStays);
    Changed();
    // Comes last, so that Activate or Deactivate finds the object with its new parent and pose.
    bool nowActive = go->activeSelf_ && (!parent_ || parent_->gameObject()->activeInHierarchy_);
    if (nowActive != wasActive) {
        if (nowActive) w.Activate(go);
        else w.Deactivate(go);
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        const auto& roots = World::Get().roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto it = std::find(sib.begin(), sib.end(), this);
    return static_cast<int>(it - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so index is the final place: moving the first of 4 children to 2
    // leaves 3 and inserts it at 2. SetAsLastSibling relies on the clamp, as it passes the full
    // count.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    Changed();
    OrderChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name is followed and the search does not go back: if two are
        // named a and only the second holds b, a/b gives null.
        for (Transform* ch : cur->children_)
            if (ch->gameObject()->name == part) { next = ch; break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

std::string Transform::Path() const {
    std::string p = gameObject()->name;
    for (Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name + "/" + p;
    return p;
}

uint64_t Transform::version() const {
    // Sums the whole chain, so a change above shows here too: counts of 3, 5 and 1 give 9, and 10
    // once the parent's rises by one.
    uint64_t v = version_;
    for (Transform* p = parent_; p; p = p->parent_) v += p->version_;
    return v;
}

}  // namespace engine
