/*
 * Checks the WAV encoder and decoder against each other and against fixed byte offsets in the
 * file. One short set of samples is encoded, then inspected, decoded, extended with a foreign
 * chunk or damaged, so the offsets used throughout rely on the 44-byte header that the first test
 * pins down. The last test goes through the disk instead of memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/sounds/wav/WavFile.h"

namespace snd {
namespace {

// Silence, half scale and full scale in both signs; the result is 44 + 10 = 54 bytes.
std::vector<std::uint8_t> EncodeRamp() {
    return WavFile::Encode(Sound(std::vector<float>{0.0f, 0.5f, -0.5f, 1.0f, -1.0f}));
}

// Overwrites four bytes in little-endian order: 1000 becomes E8 03 00 00. All four must already
// exist in the vector.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

TEST(WavFileTest, HeaderIsCanonicalMono16BitPcm) {
    const std::vector<std::uint8_t> bytes = EncodeRamp();
    ASSERT_EQ(bytes.size(), 44u + 5u * 2u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 36 + 10);                    // RIFF size counts everything after it
    // 44100 samples of 2 bytes make 88200, which does not fit in 16 bits, so a third byte is read.
    EXPECT_EQ(bytes[28] | bytes[29] << 8 | bytes[30] << 16, 88200);  // byte rate
    EXPECT_EQ(bytes[32], 2);                                         // block align
}

TEST(WavFileTest, DecodeReadsBackWhatEncodeWrote) {
    const std::optional<WavData> data = WavFile::Decode(EncodeRamp());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->sampleRate, 44100);
    EXPECT_EQ(data->channels, 1);
    EXPECT_EQ(data->bitsPerSample, 16);
    // The values fit a scale of 32767 with rounding: 0.5 gives 16383.5, hence 16384. Negative full
    // scale is -32767, so both signs are symmetric.
    EXPECT_EQ(data->samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767}));
}

TEST(WavFileTest, SamplesBeyondFullScaleAreClampedNotWrapped) {
    const std::optional<WavData> data =
        WavFile::Decode(WavFile::Encode(Sound(std::vector<float>{1.7f, -3.0f})));
    ASSERT_TRUE(data);
    // Wrapped to 16 bits, 1.7 would turn into 55704 - 65536 = -9832, a loud sample of the wrong
    // sign.
    EXPECT_EQ(data->samples, (std::vector<std::int16_t>{32767, -32767}));
}

TEST(WavFileTest, DecodeSkipsUnknownChunksWithPadding) {
    std::vector<std::uint8_t> bytes = EncodeRamp();
    // An odd-sized "LIST" chunk between fmt and data, padded to an even length.
    const std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk begins. The chunk declares 3 bytes but occupies 4, so a
    // reader that ignores the padding would look for the next chunk one byte early. The RIFF size
    // keeps its old value, so decoding must not depend on it.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    const std::optional<WavData> data = WavFile::Decode(bytes);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->samples.size(), 5u);
}

TEST(WavFileTest, DecodeRejectsMalformedFiles) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::uint8_t>&);
    };
    // Each case breaks one thing in a valid file. Offset 16 holds the fmt chunk's size, 20 the
    // format tag, 34 the bits per sample and 40 the data size. The huge size would wrap in 32-bit
    // arithmetic: 20 + 0xFFFFFFF0 comes out as 4, which looks like a valid position. Cutting at 40
    // keeps the "data" mark but loses its size.
    const Case cases[] = {
        {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }},
        {"not RIFF", [](std::vector<std::uint8_t>& b) { b[0] = 'X'; }},
        {"not WAVE", [](std::vector<std::uint8_t>& b) { b[8] = 'X'; }},
        {"not PCM", [](std::vector<std::uint8_t>& b) { b[20] = 3; }},
        {"8-bit", [](std::vector<std::uint8_t>& b) { b[34] = 8; }},
        {"data runs past the end", [](std::vector<std::uint8_t>& b) { PutU32(b, 40, 1000); }},
        {"huge chunk size", [](std::vector<std::uint8_t>& b) { PutU32(b, 16, 0xFFFFFFF0u); }},
        {"no data chunk", [](std::vector<std::uint8_t>& b) { b.resize(36); }},
        {"truncated", [](std::vector<std::uint8_t>& b) { b.resize(40); }},
    };
    for (const Case& c : cases) {
        // Fresh bytes for each case, so that one case's damage cannot make the next one pass.
        std::vector<std::uint8_t> bytes = EncodeRamp();
        c.spoil(bytes);
        EXPECT_FALSE(WavFile::Decode(bytes)) << c.what;
    }
}

TEST(WavFileTest, SaveThenLoadRoundTripsThroughTheFileSystem) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "wav_file_test.wav";
    ASSERT_TRUE(WavFile::Save(path.string(), Sound(std::vector<float>{0.25f, -0.25f})));
    const std::optional<WavData> data = WavFile::Load(path.string());
    // Removed before the assertion, which would leave the test early and the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->samples, (std::vector<std::int16_t>{8192, -8192}));
    // The parent folders do not exist, and Save has to report that instead of succeeding.
    EXPECT_FALSE(WavFile::Save((path / "no" / "such" / "dir.wav").string(), Sound(0.01)));
    EXPECT_FALSE(WavFile::Load((path / "missing.wav").string()));
}

}  // namespace
}  // namespace snd
