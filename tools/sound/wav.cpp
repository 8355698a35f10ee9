// RIFF/WAVE output with a small triangular dither, so quiet tails fade out smoothly.
#include "sound/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace sound {

namespace {
// Low byte first, as RIFF requires, whatever the host's byte order: 0x1234 goes out as 34 12.
void put16(std::ofstream& f, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

// Both chunk sizes follow from the sample count, so the header is written once, with no seeking
// back.
bool writeWav(const Track& t, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    auto dataBytes = static_cast<std::uint32_t>(t.size() * 2);
    f.write("RIFF", 4);
    // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples.
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    // The fixed seed makes the same track give identical bytes on each run.
    Noise dither(12345);
    std::vector<char> bytes(t.size() * 2);
    for (std::size_t i = 0; i < t.size(); ++i) {
        float v = t.samples()[i];
        // Digital silence stays silent; everything else gets one LSB of triangular dither.
        double d = v == 0.0f ? 0.0 : 0.5 * (dither.next() + dither.next());
        // Clamping comes after the dither: 1.0 scales to 32767, and a positive dither could
        // otherwise round to 32768, which wraps negative in 16 bits.
        long q = std::lround(std::clamp(static_cast<double>(v) * 32767.0 + d, -32768.0, 32767.0));
        auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(q));
        bytes[i * 2] = static_cast<char>(u & 0xFF);
        bytes[i * 2 + 1] = static_cast<char>(u >> 8);
    }
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace sound
