/*
 * Builds scenes and templates from registered builder functions and delivers messages addressed by
 * object name. Loading a scene destroys the roots not marked persistent, runs the builder between
 * BeginBuild and EndBuild, then tells the listeners. A load asked for during a frame or a build is
 * put off through pendingScene_. Templates go through the same build bracket, which lets their
 * copy be placed before it wakes.
 */
#include "engine/runtime/World.h"


#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorldParts.h"

namespace engine {

using namespace world_parts;

// ---------------------------------------------------------------- registry
void Registry::Scene(const std::string& name, SceneBuilder b) { World::Get().RegisterScene(name, std::move(b)); }
void Registry::Template(const std::string& path, TemplateBuilder b) {
    World::Get().RegisterTemplate(path, std::move(b));
}

// ---------------------------------------------------------------- scenes
void World::RegisterScene(const std::string& name, SceneBuilder b) { scenes_[name] = std::move(b); }
// Registering a path again replaces its builder, and the same holds for scene names.
void World::RegisterTemplate(const std::string& path, TemplateBuilder b) { templates_[path] = std::move(b); }

// True means the request was accepted, not that the scene is loaded. During a frame or build only
// the name is kept, and a later request replaces an earlier one.
bool World::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    if (inFrame_ || buildDepth_ > 0) {
        pendingScene_ = name;
        return true;
    }
    DoLoadScene(name);
    // A builder may itself ask for another scene, which lands in pendingScene_ because a build is
    // open. The name is swapped out before loading, so a request made by that next builder is
    // noticed as well.
    while (!pendingScene_.empty()) {
        std::string next;
        next.swap(pendingScene_);
        DoLoadScene(next);
    }
    return true;
}

void World::DoLoadScene(const std::string& name) {
    // Destroys already due are finished first, so the roots gathered below are the ones that
    // remain.
    ProcessDestroys();
    // DestroyNow changes roots_, so the roots to go are listed beforehand. They are held by handle
    // because one root's hooks may destroy another.
    std::vector<Handle<GameObject>> doomed;
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.emplace_back(r);
    for (auto& h : doomed)
        if (GameObject* g = h.get()) DestroyNow(g);
    ProcessDestroys();
    // A game that raised the time scale sets it back in its disable hooks, which have run by now;
    // a new scene starts at 1 whatever the old one left, and its builder may change it again.
    Time::setTimeScale(1);
    ++sceneId_;
    activeScene_ = name;
    // The builder is copied, so registering the same scene from inside it doesn't replace the
    // function being run.
    auto builder = scenes_[name];
    BeginBuild();
    try {
        builder();
    } catch (const std::exception& e) {
        // A builder that throws leaves what it had built so far. The build is still closed, and
        // the scene counts as loaded for the listeners.
        LogError("Building scene '" + name + "' failed: " + e.what());
    }
    EndBuild();
    trace::Event("scene_loaded", {{"scene", name}});
    // Listeners may add or remove listeners, so a copy is walked. One removed during the round is
    // still called this time, and one added waits for the next load.
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners) fn(name);
}

int World::AddSceneLoaded(std::function<void(const std::string&)> fn) {
    int id = nextListener_++;
    sceneLoaded_[id] = std::move(fn);
    return id;
}
void World::RemoveSceneLoaded(int id) { sceneLoaded_.erase(id); }

namespace {
// Builds a copy of the template at the path inside one build, so that what `place` does to it
// (parent, position) is done before the new objects wake; null (logged) when the path names no
// template or its builder throws.
template <class Place>
GameObject* BuildFromTemplate(World& world, const std::map<std::string, TemplateBuilder>& templates,
                              const std::string& path, Place place) {
    auto it = templates.find(path);
    if (it == templates.end()) {
        LogError("No object template at '" + path + "'");
        return nullptr;
    }
    auto builder = it->second;
    world.BeginBuild();
    GameObject* go = nullptr;
    try {
        go = builder();
    } catch (const std::exception& e) {
        LogError("Building template '" + path + "' failed: " + e.what());
    }
    // EndBuild has to follow BeginBuild even when there is no object to place, or the build would
    // stay open and later loads would be put off.
    if (go) place(go);
    world.EndBuild();
    return go;
}
}  // namespace

GameObject* World::Instantiate(const std::string& path, Transform* parent) {
    return BuildFromTemplate(*this, templates_, path, [parent](GameObject* go) {
        if (parent) go->transform()->SetParent(parent, false);
    });
}

GameObject* World::Instantiate(const std::string& path, const Vec3& position, const Quat& rotation, Transform* parent) {
    return BuildFromTemplate(*this, templates_, path, [&](GameObject* go) {
        // The parent comes first, so that the position and rotation given are written last and
        // attaching can't alter them.
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->setPosition(position);
        go->transform()->setRotation(rotation);
    });
}

// ---------------------------------------------------------------- messages
void World::AllowMessage(const std::string& o, const std::string& m) { allowedMessages_.insert({o, m}); }
void World::ClearAllowedMessages() { allowedMessages_.clear(); }

// The pair is checked before any object is looked up, and both parts must match: allowing Player
// with Hit admits neither Player with Reset nor Enemy with Hit. Each failure logs a warning and
// gives false.
bool World::SendMessageTo(const std::string& objectName, const std::string& method, const std::string& arg) {
    if (!allowedMessages_.count({objectName, method})) {
        LogWarning("Message " + objectName + "." + method + " is not on the list of receivers; dropped");
        return false;
    }
    GameObject* go = GameObject::Find(objectName);
    if (!go) {
        LogWarning("Message " + objectName + "." + method + ": no active object of that name; dropped");
        return false;
    }
    if (!go->SendMessage(method, arg)) {
        LogWarning("Message " + objectName + "." + method + " has no receiver; dropped");
        return false;
    }
    return true;
}

}  // namespace engine
