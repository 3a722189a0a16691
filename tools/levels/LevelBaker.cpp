#include "tools/levels/LevelBaker.h"

#include <fstream>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "tools/levels/DirtLayout.h"
#include "tools/levels/FramePainter.h"
#include "tools/levels/GlassTextures.h"
#include "tools/levels/LevelDescription.h"
#include "tools/levels/LevelTemplate.h"
#include "tools/levels/MaskPainter.h"
#include "tools/levels/PngFile.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            error = path.string() + ": cannot be written";
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

const SpriteCatalog* Atlas(const BakeOptions& options, const std::string& path, std::string& error) {
    auto it = options.atlases.find(path);
    if (it == options.atlases.end()) {
        error = "no frame table given for the atlas " + path;
        return nullptr;
    }
    return &it->second;
}

}  // namespace

bool LevelBaker::BakeLevel(const BakeOptions& options, const LevelDescription& description,
                           const std::string& name, std::string& error) {
    const LevelDescription* level = &description;
    const int id = level->id;

    const glm::vec2 framed = level->pane.HalfExtents() * 2.0f + glm::vec2(level->frameWidth * 2.0f);
    if (framed.x > MaxFramedWidth || framed.y > MaxFramedHeight) {
        error = name + ": pane: with its frame it is " + std::to_string(framed.x) + " x " +
                std::to_string(framed.y) + ", the game screen shows at most " +
                std::to_string(MaxFramedWidth) + " x " + std::to_string(MaxFramedHeight);
        return false;
    }

    const SpriteCatalog* game = Atlas(options, "Tavrin/Game", error);
    const SpriteCatalog* views = game ? Atlas(options, LevelTemplate::ViewAtlas, error) : nullptr;
    const SpriteCatalog* ui = views ? Atlas(options, "Tavrin/UI", error) : nullptr;
    if (!ui) {
        error = name + ": " + error;
        return false;
    }
    const SpriteCatalog::Frame* view = views->Find(level->view);
    if (!view) {
        error = name + ": view: no frame \"" + level->view + "\" in " + views->ResourcePath();
        return false;
    }
    const std::string wallName = std::string(LevelTemplate::WallSprite).substr(ui->ResourcePath().size() + 1);
    const SpriteCatalog::Frame* wall = ui->Find(wallName);
    if (!wall) {
        error = name + ": wall: no frame \"" + wallName + "\" in " + ui->ResourcePath();
        return false;
    }
    auto dirt = DirtLayout::Place(*level, *game, error);
    if (!dirt) {
        error = name + ": " + error;
        return false;
    }

    const fs::path out = options.outputDir;
    const auto templateJson = LevelTemplate::Build(*level, *dirt, *view, *wall);
    if (!WriteText(out / (LevelTemplate::TemplatePath(id) + ".json"), templateJson.dump(1) + "\n", error))
        return false;
    if (!WriteText(out / (LevelTemplate::PaneMeshPath(id) + ".mesh.json"),
                   LevelTemplate::PaneMesh(level->pane).dump() + "\n", error)) {
        return false;
    }
    if (!PngFile::Write(MaskPainter::Paint(level->pane),
                        (out / (LevelTemplate::MaskPath(id) + ".png")).string(), error)) {
        return false;
    }
    const auto frame = FramePainter::Paint(level->pane, level->frameStyle, level->frameWidth, level->seed);
    return PngFile::Write(frame.image, (out / (LevelTemplate::FramePath(id) + ".png")).string(), error);
}

bool LevelBaker::BakeShared(const BakeOptions& options, std::string& error) {
    const SpriteCatalog* game = Atlas(options, "Tavrin/Game", error);
    if (!game) return false;
    auto textures = GlassTextures::All(*game, error);
    if (!textures) return false;
    const fs::path outputDir = options.outputDir;
    for (const auto& texture : *textures) {
        if (!PngFile::Write(texture.image, (outputDir / "Tavrin/Textures" / (texture.name + ".png")).string(),
                            error)) {
            return false;
        }
    }
    return true;
}

bool LevelBaker::BakeAll(const BakeOptions& options, std::string& error) {
    // Everything is read and checked before anything is written.
    std::map<int, std::string> seen;
    std::vector<std::pair<LevelDescription, std::string>> levels;
    for (const auto& file : options.descriptions) {
        auto level = LevelDescription::Load(file.string(), error);
        if (!level) return false;
        if (auto it = seen.find(level->id); it != seen.end()) {
            error = file.string() + ": id: level " + std::to_string(level->id) + " is already described by " +
                    it->second;
            return false;
        }
        seen[level->id] = file.string();
        levels.emplace_back(std::move(*level), file.string());
    }
    for (const auto& [level, file] : levels) {
        if (!BakeLevel(options, level, file, error)) return false;
    }
    return BakeShared(options, error);
}

}  // namespace levels
