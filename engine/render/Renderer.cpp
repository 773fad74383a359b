/*
 * Keeps the list of renderers for the cameras, the numbers of the sorting layers and each
 * renderer's own material. A renderer takes a growing number when created, and the list is ordered
 * by it: OnEnable inserts at the right place, OnDisable and the destructor remove. That order lets
 * RenderQueue::Sort take its radix path.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <map>

#include "engine/runtime/Transform.h"

namespace engine::render {
namespace {
std::vector<Renderer*>& List() {
    static std::vector<Renderer*> v;
    return v;
}
uint64_t g_seq = 0;

struct Layers {
    std::map<std::string, int> values{{"Default", 0}};
    int next = 1;
};
Layers& L() {
    static Layers l;
    return l;
}
}  // namespace

int SortingLayer::ValueOf(const std::string& name) {
    auto& l = L();
    if (auto it = l.values.find(name); it != l.values.end()) return it->second;
    // An unknown name gets the next number and keeps it, so later calls agree.
    return l.values[name] = l.next++;
}

void SortingLayer::Define(const std::vector<std::string>& names) {
    auto& l = L();
    auto def = std::find(names.begin(), names.end(), "Default");
    // Default stays at 0 wherever it is listed: "Back", "Default", "Front" become -1, 0 and 1.
    int base = def == names.end() ? 0 : -static_cast<int>(def - names.begin());
    l.values.clear();
    for (size_t i = 0; i < names.size(); ++i) l.values[names[i]] = base + static_cast<int>(i);
    l.values.try_emplace("Default", 0);
    l.next = base + static_cast<int>(names.size());
    // Matters for an empty list: 0 belongs to Default, so new names start at 1.
    if (l.next < 1) l.next = 1;
}

Renderer::Renderer() : seq_(++g_seq) {}

Material* Renderer::material() {
    // Clones unless the current material is the one made here before; assigning another one leads
    // to a new clone on the next call.
    if (!sharedMaterial || sharedMaterial != ownMaterial_.lock())
        ownMaterial_ = sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create();
    return sharedMaterial.get();
}

Bounds Renderer::bounds() const { return localBounds().Transformed(transform()->localToWorldMatrix()); }

bool Renderer::DrawnExtent(Bounds& local) const {
    local = localBounds();
    return local.extents != Vec3(0);
}
// Leaves no pointer to a destroyed renderer in the list.
Renderer::~Renderer() { Renderer::OnDisable(); }

void Renderer::setDrawnByCameras(bool on) {
    if (drawnByCameras_ == on) return;
    drawnByCameras_ = on;
    // The qualified call changes the list only, without running a subclass's override.
    if (!on) Renderer::OnDisable();
    else if (isActiveAndEnabled()) Renderer::OnEnable();
}

void Renderer::OnEnable() {
    if (listed_ || !drawnByCameras_) return;
    List().push_back(this);  // sequence numbers only grow, so appending keeps creation order...
    auto& l = List();
    if (l.size() > 1 && l[l.size() - 2]->seq_ > seq_) {  // ...except for a re-enabled older renderer
        // With 1, 3, 5 and a re-enabled 2 at the end, this finds 3 and the rotation gives 1, 2, 3,
        // 5.
        auto at = std::upper_bound(l.begin(), l.end() - 1, this, [](const Renderer* a, const Renderer* b) { return a->seq_ < b->seq_; });
        std::rotate(at, l.end() - 1, l.end());
    }
    listed_ = true;
}

void Renderer::OnDisable() {
    if (!listed_) return;
    auto& l = List();
    // The list is in sequence order: find by halving, not by scanning (teardown of many renderers).
    auto it = std::lower_bound(l.begin(), l.end(), this, [](const Renderer* a, const Renderer* b) { return a->seq_ < b->seq_; });
    if (it == l.end() || *it != this) it = std::find(l.begin(), l.end(), this);
    if (it != l.end()) l.erase(it);
    listed_ = false;
}

const std::vector<Renderer*>& Renderer::All() { return List(); }

}  // namespace engine::render
