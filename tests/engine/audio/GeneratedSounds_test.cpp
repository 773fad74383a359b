// The sound effects synthesised at build time: every sound the app asks for exists, is a valid
// WAV of the length its manifest gives, and loads through the asset search.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Files.h"

namespace {

uint32_t U32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
int16_t Sample(const std::string& b, size_t frame) { return static_cast<int16_t>(U16(b, 44 + 2 * frame)); }

TEST(GeneratedSounds, EverySoundIsAValidWavOfItsLength) {
    engine::audio::Start(engine::audio::Output::Dummy);
    auto text = engine::files::ReadAsset("Sounds/sounds.json");
    ASSERT_TRUE(text.has_value()) << "the generated sounds are not found by the asset search";
    auto manifest = nlohmann::json::parse(*text);
    const auto& sounds = manifest.at("sounds");

    // What the app's sound table and games ask for.
    for (const char* needed : {"applause", "gameover", "button_start", "tavrin", "select", "JumpStart", "JumpArrive",
                               "JumpArriveNormal", "JumpDead", "JumpDunXia", "click", "coin", "win", "loop_tune"})
        EXPECT_TRUE(sounds.contains(needed)) << needed;

    std::set<std::string> seen;
    for (auto& [name, info] : sounds.items()) {
        SCOPED_TRACE(name);
        auto wav = engine::files::ReadAsset("Sounds/" + info.at("file").get<std::string>());
        ASSERT_TRUE(wav.has_value());
        ASSERT_GE(wav->size(), 44u);
        const auto frames = info.at("frames").get<uint32_t>();
        EXPECT_EQ(wav->substr(0, 4), "RIFF");
        EXPECT_EQ(U32(*wav, 4), wav->size() - 8);
        EXPECT_EQ(wav->substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(U16(*wav, 20), 1);          // PCM
        EXPECT_EQ(U16(*wav, 22), 1);          // mono
        EXPECT_EQ(U32(*wav, 24), 44100u);
        EXPECT_EQ(U16(*wav, 34), 16);
        EXPECT_EQ(wav->substr(36, 4), "data");
        EXPECT_EQ(U32(*wav, 40), frames * 2);
        ASSERT_EQ(wav->size(), 44 + size_t{frames} * 2);

        const double seconds = frames / 44100.0;
        EXPECT_GE(seconds, 0.05);
        // Effects are short; a background loop is a phrase or two.
        EXPECT_LE(seconds, info.value("loop", false) ? 12.0 : 5.0);
        int peak = 0;
        for (uint32_t i = 0; i < frames; ++i) peak = std::max(peak, std::abs(static_cast<int>(Sample(*wav, i))));
        EXPECT_GT(peak, 16000) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
        // No click at either end; a loop joins its last frame to its first.
        EXPECT_LT(std::abs(Sample(*wav, 0)), 300);
        EXPECT_LT(std::abs(Sample(*wav, frames - 1)), 300);
        EXPECT_TRUE(seen.insert(wav->substr(44)).second) << "same sound as another";

        auto clip = engine::AudioClip::Load("Sounds/" + info.at("file").get<std::string>());
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), seconds, 0.001);
    }
}

}  // namespace
