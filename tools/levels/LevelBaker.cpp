/*
 * Turns checked level descriptions into files under the output directory, one set for each level
 * id plus a set of shared glass textures. BakeAll loads the descriptions and refuses repeated ids,
 * spreads BakeLevel over several threads, and calls BakeShared once every level has succeeded.
 * BakeLevel resolves atlas frames, styles and mover kinds first, then lays out the dirt and crops
 * the view, and only then starts writing. The worker threads read the same options and
 * descriptions without changing them, and each reports into its own slot, so no lock is needed.
 */
#include "tools/levels/LevelBaker.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "tools/levels/DirtLayout.h"
#include "tools/levels/FramePainter.h"
#include "tools/levels/GlassTextures.h"
#include "tools/levels/LevelDescription.h"
#include "tools/levels/LevelTemplate.h"
#include "tools/levels/MaskPainter.h"
#include "tools/levels/MoverKind.h"
#include "tools/levels/PngFile.h"
#include "tools/levels/ViewPicture.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

// The text goes to a ".tmp" file beside the target, which is then renamed over it, so a reader
// finds the old file or the new one but not a half-written one. A failure to create the folders is
// not reported here; it shows up as a stream that cannot be opened.
bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, which flushes the text and lets
        // platforms that refuse to rename an open file go ahead.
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

// The pointer leads into options.atlases, so it holds only as long as the options live and their
// map keeps the entry. The message has no file name; BakeLevel puts the description's name in
// front of it.
const SpriteCatalog* Atlas(const BakeOptions& options, const std::string& path, std::string& error) {
    auto it = options.atlases.find(path);
    if (it == options.atlases.end()) {
        error = "no frame table given for the atlas " + path;
        return nullptr;
    }
    return &it->second;
}

}  // namespace

// Runs on several threads at once, so it must write only to its own `error` and to paths built
// from its own id.
bool LevelBaker::BakeLevel(const BakeOptions& options, const LevelDescription& description,
                           const std::string& name, std::string& error) {
    const LevelDescription* level = &description;
    const int id = level->id;

    const glm::vec2 framed = level->pane.HalfExtents() * 2.0f + glm::vec2(level->frameWidth * 2.0f);
    // A pane sized to the limit exactly (6.4 plus twice 0.6) must not fail on a rounding error.
    constexpr float Slack = 1e-4f;
    if (framed.x > MaxFramedWidth + Slack || framed.y > MaxFramedHeight + Slack) {
        error = name + ": pane: with its frame it is " + std::to_string(framed.x) + " x " +
                std::to_string(framed.y) + ", the game screen shows at most " +
                std::to_string(MaxFramedWidth) + " x " + std::to_string(MaxFramedHeight);
        return false;
    }

    // Each lookup runs only if the one before it succeeded, so `error` names the first missing
    // atlas and the single test of `ui` covers all three.
    const SpriteCatalog* game = Atlas(options, "Tavrin/Game", error);
    const SpriteCatalog* views = game ? Atlas(options, LevelTemplate::ViewAtlas, error) : nullptr;
    const SpriteCatalog* ui = views ? Atlas(options, "Tavrin/UI", error) : nullptr;
    if (!ui) {
        error = name + ": " + error;
        return false;
    }
    if (!views->Find(level->view)) {
        error = name + ": view: no frame \"" + level->view + "\" in " + views->ResourcePath();
        return false;
    }
    const FrameStyle* style = FrameStyle::Find(level->frameStyle);
    if (!style) {
        error = name + ": frame: no style \"" + level->frameStyle + "\"";
        return false;
    }
    // WallSprite is a full resource path, while the catalog is searched by bare frame name. The
    // atlas path and the slash after it are cut off: with "Tavrin/UI" that is 9 + 1 = 10
    // characters. The wall sprite must therefore belong to the UI atlas.
    const std::string wallName = std::string(LevelTemplate::WallSprite).substr(ui->ResourcePath().size() + 1);
    const SpriteCatalog::Frame* wall = ui->Find(wallName);
    if (!wall) {
        error = name + ": wall: no frame \"" + wallName + "\" in " + ui->ResourcePath();
        return false;
    }
    for (size_t i = 0; i < level->movers.size(); ++i) {
        const Mover& mover = level->movers[i];
        const MoverKind* kind = MoverKind::Find(mover.kind);
        if (!kind) {
            error = name + ": movers[" + std::to_string(i) + "].kind: no kind \"" + mover.kind + "\"";
            return false;
        }
        // A kind with its own art has no sprite in the description, so there is nothing to look
        // up; the frames listed by the kind itself are checked below in either case.
        if (!kind->HasOwnArt() && !game->Find(mover.sprite)) {
            error = name + ": movers[" + std::to_string(i) + "].sprite: no frame \"" + mover.sprite +
                    "\" in " + game->ResourcePath();
            return false;
        }
        for (const std::string& frame : kind->frames) {
            if (!game->Find(frame)) {
                error = name + ": movers: no frame \"" + frame + "\" in " + game->ResourcePath();
                return false;
            }
        }
    }
    auto dirt = DirtLayout::Place(*level, *game, error);
    if (!dirt) {
        error = name + ": " + error;
        return false;
    }

    auto view = ViewPicture::Crop(*views, level->view, level->pane, level->frameWidth * 0.5f,
                                  level->viewFocus, error);
    if (!view) {
        error = name + ": view: " + error;
        return false;
    }

    const fs::path out = options.outputDir;
    // The template needs the cropped picture's size in pixels, so the crop has to come before this
    // call. By now every lookup for this level has succeeded, and what can still fail below is
    // writing the files.
    const auto templateJson = LevelTemplate::Build(
        *level, *dirt, glm::vec2(static_cast<float>(view->Width()), static_cast<float>(view->Height())),
        *wall, game);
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
    if (!PngFile::Write(*view, (out / (LevelTemplate::ViewPath(id) + ".png")).string(), error)) return false;
    const auto frame =
        FramePainter::Paint(level->pane, *style, level->Outline(), level->frameWidth, level->seed);
    return PngFile::Write(frame.image, (out / (LevelTemplate::FramePath(id) + ".png")).string(), error);
}

// Messages from here carry no description name, as these textures belong to no single level. All
// of them are made before the first is written.
bool LevelBaker::BakeShared(const BakeOptions& options, std::string& error) {
    const SpriteCatalog* glass = Atlas(options, GlassTextures::SourceAtlas, error);
    if (!glass) return false;
    auto textures = GlassTextures::All(*glass, error);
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
        // The id picks the output paths, so two levels sharing one would write the same files,
        // possibly from two threads at once.
        if (auto it = seen.find(level->id); it != seen.end()) {
            error = file.string() + ": id: level " + std::to_string(level->id) + " is already described by " +
                    it->second;
            return false;
        }
        seen[level->id] = file.string();
        levels.emplace_back(std::move(*level), file.string());
    }
    // Levels are independent, and painting forty frames one after the other holds up every build.
    std::vector<std::string> errors(levels.size());
    // One char per level rather than vector<bool>, which packs its flags into shared bytes: two
    // workers setting neighbouring flags would then race.
    std::vector<char> failed(levels.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker, so a slow level delays only
        // the thread painting it.
        for (size_t i = next++; i < levels.size(); i = next++) {
            failed[i] = BakeLevel(options, levels[i].first, levels[i].second, errors[i]) ? 0 : 1;
        }
    };
    // hardware_concurrency may answer 0 when the count is unknown; the clamp makes that 1.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too: 8 cores and 3 levels give two
    // extra threads plus this one. With no levels none is started and work() returns at once.
    for (size_t w = 1; w < std::min(workers, levels.size()); ++w) threads.emplace_back(work);
    work();
    // The joins must come before `failed` and `errors` are read, as they make the workers' writes
    // visible here. A failed level does not stop the others, so every level has been tried by this
    // point.
    for (auto& t : threads) t.join();
    // The first fault in the order the descriptions were given, as a single-threaded bake would.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (failed[i]) {
            error = errors[i];
            return false;
        }
    }
    return BakeShared(options, error);
}

}  // namespace levels
