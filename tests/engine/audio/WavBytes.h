/*
 * Builds a PCM WAV in memory, a 44-byte header and then the sample bytes, so a test picks rate,
 * channels, sample width and length without a sound file.
 */
#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// A PCM WAV file of silence-free content (a quiet ramp) with the given format.
inline std::string Wav(int rate, int channels, int bits, int frames) {
    auto put = [](std::string& b, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const uint32_t frameBytes = static_cast<uint32_t>(channels * bits / 8);
    const uint32_t data = frameBytes * static_cast<uint32_t>(frames);
    std::string b = "RIFF";
    // The RIFF size leaves out the file's first 8 bytes: 22050 mono 16-bit frames are 44100 data
    // bytes, giving 44136.
    put(b, 36 + data, 4);
    b += "WAVEfmt ";
    put(b, 16, 4);
    put(b, 1, 2);
    put(b, static_cast<uint32_t>(channels), 2);
    put(b, static_cast<uint32_t>(rate), 4);
    put(b, static_cast<uint32_t>(rate) * frameBytes, 4);
    put(b, frameBytes, 2);
    put(b, static_cast<uint32_t>(bits), 2);
    b += "data";
    put(b, data, 4);
    for (uint32_t i = 0; i < data; ++i) b.push_back(static_cast<char>(i % 7));
    return b;
}

}  // namespace testing_support
