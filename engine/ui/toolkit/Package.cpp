/*
 * Keeps three process-wide tables: definitions by path, added packages by short name, and texts by
 * key. A definition has to be registered before AddPackage can copy it into the added table, from
 * which CreateObject and GetPicture serve. A component's builder runs at each request, while a
 * picture is built at the first request and stays in the package's record until removal. The tween
 * helpers wrap a Node's fields in getters and setters and tie each tween to that object.
 */
#include "engine/ui/toolkit/Package.h"

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/toolkit/Toolkit.h"
#include "engine/ui/toolkit/ToolkitParts.h"

namespace engine::toolkit {

using namespace parts;

namespace {
struct PackageRecord {
    std::string path;
    Package::Definition def;
    std::map<std::string, render::ImagePtr> pictures;
};
std::map<std::string, Package::Definition>& Registered() {
    static std::map<std::string, Package::Definition> r;
    return r;
}
std::map<std::string, PackageRecord>& Added() {
    static std::map<std::string, PackageRecord> a;
    return a;
}
std::map<std::string, std::string>& Strings() {
    static std::map<std::string, std::string> s;
    return s;
}

// The getter and setter hold a raw pointer, so SetLink is what keeps them from being called on a
// destroyed object. With a null object they are built but never called, and the result is an empty
// tween.
template <class V>
tween::Tween Linked(Node* o, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
    if (!o) return {};
    auto t = tween::To(std::move(get), std::move(set), to, duration);
    t.SetTarget(o).SetLink(o);
    return t;
}
}  // namespace

std::string ToolkitConfig::defaultFont;
std::string ToolkitConfig::buttonSound;
float ToolkitConfig::buttonSoundVolumeScale = 1;

// ---------------------------------------------------------------- packages
void Package::Register(const std::string& path, Definition def) { Registered()[path] = std::move(def); }
bool Package::IsRegistered(const std::string& path) { return Registered().count(path) != 0; }

static std::string LastPart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Package::AddPackage(const std::string& path) {
    auto it = Registered().find(path);
    if (it == Registered().end()) {
        LogError("UI package not found: " + path);
        return false;
    }
    std::string name = LastPart(path);
    // Paths that differ but end in the same part share one name. The first one added stays, and a
    // repeated call keeps the pictures already built.
    if (Added().count(name)) return true;
    // The definition is copied, so registering the path again does not alter a package that is
    // already added.
    Added()[name] = PackageRecord{path, it->second, {}};
    return true;
}

void Package::RemovePackage(const std::string& name) { Added().erase(name); }
bool Package::HasPackage(const std::string& name) { return Added().count(name) != 0; }
void Package::RemoveAllPackages() { Added().clear(); }

PanePtr Package::CreateObject(const std::string& package, const std::string& component) {
    auto it = Added().find(package);
    if (it == Added().end()) {
        LogError("UI package not added: " + package);
        return nullptr;
    }
    auto c = it->second.def.components.find(component);
    // An entry may hold an empty std::function, and calling that would throw, so it counts as
    // missing.
    if (c == it->second.def.components.end() || !c->second) {
        LogError("UI component not found: " + package + "/" + component);
        return nullptr;
    }
    auto obj = c->second();
    if (obj && obj->name.empty()) obj->name = component;
    return obj;
}

std::string Package::GetItemURL(const std::string& package, const std::string& item) {
    return "ui://" + package + "/" + item;
}

render::ImagePtr Package::GetPicture(const std::string& url) {
    const std::string prefix = "ui://";
    // A search for the prefix at position 0 only, that is, a "starts with" test.
    if (url.rfind(prefix, 0) != 0) return nullptr;
    std::string rest = url.substr(prefix.size());
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return nullptr;
    std::string pkg = rest.substr(0, slash), item = rest.substr(slash + 1);
    auto it = Added().find(pkg);
    if (it == Added().end()) return nullptr;
    auto& cache = it->second.pictures;
    if (auto c = cache.find(item); c != cache.end()) return c->second;
    auto b = it->second.def.pictures.find(item);
    if (b == it->second.def.pictures.end() || !b->second) return nullptr;
    // A null result is stored too, so a builder that yields nothing is not run again while the
    // package stays added.
    return cache[item] = b->second();
}

void Package::SetStrings(std::map<std::string, std::string> strings) { Strings() = std::move(strings); }
std::string Package::GetString(const std::string& key, const std::string& fallback) {
    auto it = Strings().find(key);
    return it == Strings().end() ? fallback : it->second;
}

tween::Tween TweenXY(Node* o, Vec2 to, float duration) {
    return Linked<Vec2>(o, [o] { return o->xy(); }, [o](Vec2 v) { o->SetXY(v.x, v.y); }, to, duration);
}
tween::Tween TweenScale(Node* o, Vec2 to, float duration) {
    return Linked<Vec2>(o, [o] { return o->scale; }, [o](Vec2 v) { o->scale = v; }, to, duration);
}
tween::Tween TweenSize(Node* o, Vec2 to, float duration) {
    return Linked<Vec2>(o, [o] { return o->size(); }, [o](Vec2 v) { o->SetSize(v.x, v.y); }, to, duration);
}
tween::Tween TweenAlpha(Node* o, float to, float duration) {
    return Linked<float>(o, [o] { return o->alpha; }, [o](float v) { o->alpha = v; }, to, duration);
}
tween::Tween TweenRotation(Node* o, float to, float duration) {
    return Linked<float>(o, [o] { return o->rotation; }, [o](float v) { o->rotation = v; }, to, duration);
}

}  // namespace engine::toolkit
