#pragma once
// Assets packed with the app, loaded by path: text assets, object templates and (through the
// audio service's loader) audio clips. Paths have no extension, as with packed resources.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

enum class AssetType { Template, Text, AudioClip };

// One loaded asset. Exactly one of the members is set, by type.
struct Asset {
    AssetType type = AssetType::Template;
    std::string path;
    std::string templatePath;            // Template: instantiate with World::Instantiate
    std::string text;                    // Text
    std::shared_ptr<AudioClip> audio;    // AudioClip
};
using AssetPtr = std::shared_ptr<const Asset>;

// A load that completes later; poll isDone.
class ResourceRequest {
public:
    bool isDone() const { return s_ && s_->done; }
    AssetPtr asset() const { return s_ ? s_->asset : nullptr; }

    struct State {
        bool done = false;
        AssetPtr asset;
        std::string path;
        AssetType type;
        int64_t readyFrame;
    };

private:
    friend class Resources;
    std::shared_ptr<State> s_;
};

class Resources {
public:
    // Null when nothing of that type exists under the path.
    static AssetPtr Load(const std::string& path, AssetType type);
    // Completes at the start of the next frame.
    static ResourceRequest LoadAsync(const std::string& path, AssetType type);
    // Replaces how clips are read (path without extension); by default a packed or generated
    // .wav or .ogg file.
    static void SetAudioLoader(std::function<std::shared_ptr<AudioClip>(const std::string& path)> loader);
};

}  // namespace engine
