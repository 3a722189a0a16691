/*
 * Converts sounds to 16-bit PCM WAV bytes and back, and moves those bytes to and from files.
 * Encode writes a fixed header followed by the samples, and Save stores the result. Load reads a
 * whole file and hands it to Decode, which walks the chunks and returns nothing if the data is not
 * in the form it accepts.
 */
#include "tools/sounds/wav/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

namespace snd {

namespace {

constexpr int Bits = 16;
constexpr int Channels = 1;
constexpr std::uint16_t PcmFormat = 1;
constexpr std::size_t HeaderBytes = 44;

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    // Takes exactly four characters, leaving out the string's terminator.
    out.insert(out.end(), tag, tag + 4);
}

// The readers and TagIs do no bounds check, so the caller must first make sure the bytes are
// there.
std::uint32_t GetU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at) {
    return GetU16(b, at) | GetU16(b, at + 2) << 16;
}

bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const Sound& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.Length() * sizeof(std::int16_t));
    std::vector<std::uint8_t> out;
    out.reserve(HeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The size counts what follows this field: the 44 header bytes less the 8 of the tag and the
    // size itself, plus the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, PcmFormat);
    PutU16(out, Channels);
    PutU32(out, Sound::SampleRate);
    // Bytes per second, 44100 * 1 * 16 / 8 = 88200; the next field is the bytes per sample frame,
    // 2.
    PutU32(out, Sound::SampleRate * Channels * Bits / 8);
    PutU16(out, Channels * Bits / 8);
    PutU16(out, Bits);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : sound.Samples()) {
        // The clamp keeps loud samples from overflowing 16 bits. Full scale maps to 32767 and
        // -32767, and a peak of 0.708 becomes 23199.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

std::optional<WavData> WavFile::Decode(std::span<const std::uint8_t> bytes) {
    // The length test comes first because the tag checks read up to byte 11.
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return std::nullopt;
    std::optional<WavData> format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t size = GetU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Written as a subtraction so a huge size cannot overflow a sum; the loop condition
        // guarantees that body is within the data.
        if (size > bytes.size() - body) return std::nullopt;
        if (TagIs(bytes, at, "fmt ")) {
            // The 16 bytes cover the fields read below, the last of which ends at body + 16.
            if (size < 16 || GetU16(bytes, body) != PcmFormat) return std::nullopt;
            format = WavData{static_cast<int>(GetU32(bytes, body + 4)),
                             static_cast<int>(GetU16(bytes, body + 2)),
                             static_cast<int>(GetU16(bytes, body + 14)),
                             {}};
            if (format->bitsPerSample != Bits || format->channels < 1) return std::nullopt;
        } else if (TagIs(bytes, at, "data")) {
            // The format has to come before the samples it describes.
            if (!format) return std::nullopt;
            // An odd last byte is dropped. With several channels the samples stay interleaved as
            // stored.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                format->samples.push_back(static_cast<std::int16_t>(GetU16(bytes, body + i)));
            }
            return format;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

bool WavFile::Save(const std::string& path, const Sound& sound) {
    const std::vector<std::uint8_t> bytes = Encode(sound);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a late write error such as a full disk is
    // reported too. A failed open also ends up here, as the stream stays in its failed state.
    file.close();
    if (!file) {
        std::cerr << "soundgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

// A file that cannot be opened and one that cannot be decoded both give an empty result.
std::optional<WavData> WavFile::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // The extra parentheses make this a variable; without them it would declare a function.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return Decode(bytes);
}

}  // namespace snd
