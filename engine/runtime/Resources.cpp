/*
 * Turns a path and a type into a newly made Asset, or null when nothing is found; results are not
 * cached, so two loads of one path give two objects. An async request shares its State with a
 * waiting list, which a service added on the first request works through by calling Load in the
 * Input phase.
 */
#include "engine/runtime/Resources.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/Files.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {
std::function<std::shared_ptr<AudioClip>(const std::string&)> g_audioLoader;
std::vector<std::shared_ptr<ResourceRequest::State>> g_pending;
bool g_serviceAdded = false;
}  // namespace

void Resources::SetAudioLoader(std::function<std::shared_ptr<AudioClip>(const std::string&)> loader) {
    g_audioLoader = std::move(loader);
}

AssetPtr Resources::Load(const std::string& path, AssetType type) {
    auto a = std::make_shared<Asset>();
    a->type = type;
    a->path = path;
    switch (type) {
        case AssetType::Template:
            if (!World::Get().HasTemplate(path)) return nullptr;
            a->templatePath = path;
            return a;
        case AssetType::Text:
            // Suffixes are tried in list order and the first readable file wins, so a.txt is
            // preferred to a.json.
            for (const char* ext : {"", ".txt", ".json", ".csv", ".xml", ".bytes"})
                if (auto t = files::ReadAsset(path + ext)) {
                    a->text = std::move(*t);
                    return a;
                }
            return nullptr;
        case AssetType::AudioClip:
            if (g_audioLoader) {
                a->audio = g_audioLoader(path);
            } else {
                for (const char* ext : {".wav", ".ogg", ""})
                    if (files::FindAsset(path + ext)) {
                        // The search ends at the first file found: if a .wav yields no clip, the
                        // result is null and the .ogg is not tried.
                        a->audio = AudioClip::Load(path + ext);
                        break;
                    }
            }
            return a->audio ? a : nullptr;
    }
    return nullptr;
}

ResourceRequest Resources::LoadAsync(const std::string& path, AssetType type) {
    if (!g_serviceAdded) {
        g_serviceAdded = true;
        World::Get().AddService(
            "resources", Phase::Input,
            [] {
                // Moved out first because a loader run by Load may itself call LoadAsync, and a
                // push into the list being walked would invalidate the loop.
                auto pending = std::move(g_pending);
                g_pending.clear();
                for (auto& s : pending) {
                    if (Time::frameCount() < s->readyFrame) { g_pending.push_back(s); continue; }
                    s->asset = Load(s->path, s->type);
                    s->done = true;
                }
            },
            [] { g_pending.clear(); });
    }
    ResourceRequest r;
    r.s_ = std::make_shared<ResourceRequest::State>();
    r.s_->path = path;
    r.s_->type = type;
    // A request made in frame 10 waits for 11, so it is not served in its own frame.
    r.s_->readyFrame = Time::frameCount() + 1;
    g_pending.push_back(r.s_);
    return r;
}

}  // namespace engine
