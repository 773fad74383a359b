#pragma once
// A decoded sound (WAV or OGG), shared by the sources that play it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // From a packed asset ("Sounds/pop.wav"); null, with an error logged, when missing or not a sound.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> FromBytes(std::string_view bytes, const std::string& name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds

    Mix_Chunk* chunk() const { return chunk_; }  // null without an output

private:
    AudioClip() = default;
    std::string name_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
