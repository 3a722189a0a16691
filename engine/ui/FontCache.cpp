/*
 * Opens each font once per resource path and switches its size on request, so one font handle
 * serves labels of different sizes. Open fonts, failed paths and ligature answers live in three
 * maps shared by the static methods. The ligature answers are keyed by font pointer, so they have
 * to go whenever the fonts are closed.
 */
#include "engine/ui/FontCache.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/glyphs/Utf8.h"

namespace eng {

std::map<std::string, FontCache::OpenFont>& FontCache::Fonts() {
    static std::map<std::string, OpenFont> fonts;
    return fonts;
}

std::map<std::string, bool>& FontCache::Failed() {
    static std::map<std::string, bool> failed;
    return failed;
}

std::map<FontCache::LigatureKey, bool>& FontCache::Ligatures() {
    static std::map<LigatureKey, bool> ligatures;
    return ligatures;
}

bool FontCache::Ligates(TTF_Font* font, const std::string& sequence, uint32_t ligature) {
    if (!font) return false;
    LigatureKey key{font, 0, TTF_GetFontStyle(font), ligature};
    // The size comes from the entry that holds this pointer; a font not opened through Get keeps
    // 0.
    for (const auto& [path, open] : Fonts())
        if (open.font == font) key.pixelSize = open.pixelSize;
    if (const auto it = Ligatures().find(key); it != Ligatures().end()) return it->second;
    bool same = false;
    if (TTF_GlyphIsProvided32(font, ligature)) {
        // The sequence and the ligature are each drawn, and equal pictures mean the shaper joined
        // the letters. Two empty pictures would also be equal, hence the Empty test.
        const TextRasterizer::Coverage apart = TextRasterizer::DrawLine(font, sequence);
        same = !apart.Empty() && apart == TextRasterizer::DrawLine(font, Utf8::Encode(ligature));
    }
    Ligatures()[key] = same;
    return same;
}

TTF_Font* FontCache::Get(const std::string& resourcePath, int pixelSize) {
    if (auto it = Fonts().find(resourcePath); it != Fonts().end()) {
        OpenFont& open = it->second;
        if (open.pixelSize != pixelSize) {
            if (TTF_SetFontSize(open.font, pixelSize) != 0) {
                Log::Warning("cannot set the font " + resourcePath + " to " + std::to_string(pixelSize) +
                             " px: " + TTF_GetError());
                // The entry keeps its old size, so the next Get for this size tries again.
                return nullptr;
            }
            open.pixelSize = pixelSize;
        }
        return open.font;
    }
    // A path that failed once is not tried again until Clear.
    if (Failed().count(resourcePath)) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        Failed()[resourcePath] = true;
        return nullptr;
    }
    const auto file = Resources::Resolve(resourcePath, {".ttc", ".ttf", ".otf"});
    if (!file) {
        Log::Error("no font \"" + resourcePath + "\"");
        Failed()[resourcePath] = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(file->c_str(), pixelSize, PreferredFace);
    // A file with too few faces for PreferredFace is opened at its first face.
    if (!font) font = TTF_OpenFont(file->c_str(), pixelSize);
    if (!font) {
        Log::Error("cannot open the font " + *file + ": " + TTF_GetError());
        Failed()[resourcePath] = true;
        return nullptr;
    }
    Fonts()[resourcePath] = {font, pixelSize};
    return font;
}

void FontCache::Clear() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [path, open] : Fonts()) TTF_CloseFont(open.font);
    Fonts().clear();
    Failed().clear();
    Ligatures().clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace eng
