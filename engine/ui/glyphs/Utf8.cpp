/*
 * Splits UTF-8 text into code points and writes a code point back as bytes. CodePoints takes each
 * sequence's length from its first byte, cuts it to the text that is left and has Decode join the
 * bits. Continuation bytes are not checked, so malformed text gives some value rather than an
 * error.
 */
#include "engine/ui/glyphs/Utf8.h"

#include <algorithm>

namespace eng {
namespace {

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Leads of 0xF8 and up fail the test above and end here with 1.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The caller keeps at + length within the text. The bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
uint32_t Decode(const std::string& text, size_t at, size_t length) {
    const auto byte = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(text[at + i]));
    };
    switch (length) {
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3:
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        case 4:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
        default:
            return byte(0);
    }
}

}  // namespace

std::vector<Utf8::CodePoint> Utf8::CodePoints(const std::string& text) {
    std::vector<CodePoint> out;
    for (size_t i = 0; i < text.size();) {
        // The length is at least 1, so the loop moves on, and never runs past the end, even when
        // the last sequence is cut short.
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.push_back({text.substr(i, length), Decode(text, i, length)});
        i += length;
    }
    return out;
}

// The reverse of Decode: 0xE9 needs two bytes, 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
std::string Utf8::Encode(uint32_t c) {
    std::string out;
    const auto put = [&](uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | ((c >> 18) & 0x07));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace eng
