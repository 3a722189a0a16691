/*
 * Reads the file in blocks through SDL_RWops and applies the size limit twice, to the size SDL
 * reports and then to the bytes gathered. Each path after a successful open closes the stream.
 */
#include "engine/gfx/TextFile.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

std::optional<std::string> TextFile::Read(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        Log::Error("TextFile: cannot open " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    std::string text;
    const Sint64 size = SDL_RWsize(file);
    // SDL_RWsize is negative when the size is unknown, which passes this test, so the loop below
    // counts again.
    if (size > static_cast<Sint64>(MaxBytes)) {
        SDL_RWclose(file);
        Log::Error("TextFile: " + path + " is larger than " + std::to_string(MaxBytes) + " bytes");
        return std::nullopt;
    }
    char buffer[8192];
    size_t got = 0;
    while ((got = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) {
        text.append(buffer, got);
        if (text.size() > MaxBytes) {
            SDL_RWclose(file);
            Log::Error("TextFile: " + path + " is larger than " + std::to_string(MaxBytes) + " bytes");
            return std::nullopt;
        }
    }
    SDL_RWclose(file);
    return text;
}

}  // namespace eng
