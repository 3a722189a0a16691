#include "engine/ui/FontCache.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {

std::map<std::pair<std::string, int>, TTF_Font*>& FontCache::Fonts() {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    return fonts;
}

std::map<std::string, bool>& FontCache::Failed() {
    static std::map<std::string, bool> failed;
    return failed;
}

TTF_Font* FontCache::Get(const std::string& resourcePath, int pixelSize) {
    const auto key = std::make_pair(resourcePath, pixelSize);
    if (auto it = Fonts().find(key); it != Fonts().end()) return it->second;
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
    if (!font) font = TTF_OpenFont(file->c_str(), pixelSize);
    if (!font) {
        Log::Error("cannot open the font " + *file + ": " + TTF_GetError());
        Failed()[resourcePath] = true;
        return nullptr;
    }
    Fonts()[key] = font;
    return font;
}

void FontCache::Clear() {
    for (auto& [key, font] : Fonts()) TTF_CloseFont(font);
    Fonts().clear();
    Failed().clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace eng
