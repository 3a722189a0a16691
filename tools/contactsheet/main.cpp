// contactsheet --out SHEET.png [--levels FIRST-LAST | --dialogs | --movers] [--window WxH] [--columns N]
// Renders every level of the level table (or the range given) at its start and cleaned, or with
// --dialogs every dialog of the catalogue over a level in English and Simplified Chinese, or with
// --movers every level with moving parts at three moments of their motion, with the game's own
// scene headless, and writes them side by side on one sheet.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/text/Loc.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextRasterizer.h"
#include "game/boot/GameComponents.h"
#include "game/boot/GamePrepare.h"
#include "game/data/config/ConfigMan.h"
#include "game/dialog/catalog/DialogCatalog.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/desktop/MakeDesktopSdk.h"
#include "tools/contactsheet/DialogShooter.h"
#include "tools/contactsheet/LevelShooter.h"
#include "tools/contactsheet/SheetComposer.h"

namespace {

constexpr const char* Usage =
    "usage: contactsheet --out SHEET.png [--levels FIRST-LAST | --dialogs | --movers] [--window WxH] "
    "[--columns N]\n"
    "  every level of the level table (or FIRST to LAST) at its start and cleaned, on one PNG;\n"
    "  with --dialogs, every dialog --dialog can open, in English and Simplified Chinese (720x1280);\n"
    "  with --movers, every level (of those) with moving parts, at three moments of their motion (720x1280)";

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParsePair(const std::string& text, char separator, int& a, int& b) {
    const size_t at = text.find(separator);
    return at != std::string::npos && ParseInt(text.substr(0, at), a) && ParseInt(text.substr(at + 1), b);
}

struct Options {
    std::string out;
    int first = 0;
    int last = 0;
    int width = 360;
    int height = 640;
    int columns = 5;
    bool dialogs = false;
    bool movers = false;
    bool sized = false;
    bool columnsGiven = false;
};

// Seconds after a level's first tool has slid in at which its moving parts are shown.
const std::vector<float> MotionMoments = {0.4f, 1.3f, 2.2f};

// The languages a dialog is shown in on the sheet, side by side.
constexpr const char* DialogLanguages[] = {"English", "ChineseSimplified"};

bool Parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dialogs") {
            o.dialogs = true;
            continue;
        }
        if (a == "--movers") {
            o.movers = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        if (a == "--out") {
            o.out = v;
        } else if (a == "--levels") {
            if (!ParsePair(v, '-', o.first, o.last) || o.first < 1 || o.last < o.first) {
                error = "--levels needs FIRST-LAST, not " + v;
                return false;
            }
        } else if (a == "--window") {
            if (!ParsePair(v, 'x', o.width, o.height) || o.width < 64 || o.height < 64 || o.width > 4096 ||
                o.height > 4096) {
                error = "--window needs WIDTHxHEIGHT from 64 to 4096, not " + v;
                return false;
            }
            o.sized = true;
        } else if (a == "--columns") {
            if (!ParseInt(v, o.columns) || o.columns < 1 || o.columns > 20) {
                error = "--columns needs a number from 1 to 20, not " + v;
                return false;
            }
            o.columnsGiven = true;
        } else {
            error = "unknown flag " + a;
            return false;
        }
    }
    if (o.out.empty()) error = "--out is missing";
    if (o.dialogs && o.first > 0) error = "--levels and --dialogs do not go together";
    if (o.dialogs && o.movers) error = "--dialogs and --movers do not go together";
    // Dialogs and motion are judged at the phone's own size.
    if ((o.dialogs || o.movers) && !o.sized) {
        o.width = 720;
        o.height = 1280;
    }
    if (o.dialogs && !o.columnsGiven) o.columns = 3;
    if (o.movers && !o.columnsGiven) o.columns = 2;
    return error.empty();
}

// A block's caption in the game font: white ink whose alpha is the glyphs' coverage, top row first.
atlas::Image Caption(const std::string& text) {
    TTF_Font* font = eng::FontCache::Get(eng::Label::DefaultFont, 22);
    if (!font) return {};
    eng::TextStyle style;
    style.bold = true;
    const eng::Image rendered = eng::TextRasterizer::Render(font, text, style);
    atlas::Image caption(rendered.Width(), rendered.Height());
    for (int y = 0; y < rendered.Height(); ++y) {
        for (int x = 0; x < rendered.Width(); ++x) {
            // The engine's images run bottom row first.
            const glm::u8vec4 p = rendered.Pixel(x, rendered.Height() - 1 - y);
            uint8_t* q = caption.Pixel(x, y);
            q[0] = q[1] = q[2] = 255;
            q[3] = p[3];
        }
    }
    return caption;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        eng::Log::Error("contactsheet: " + error);
        eng::Log::Error(Usage);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::error_code ec;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("tavrin_contactsheet_" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch, ec);

    eng::EngineConfig config;
    config.headless = true;
    config.width = options.width;
    config.height = options.height;
    config.dataDir = scratch.string();
    config.seed = 1;
    config.fixedFrameTime =
        options.dialogs ? contactsheet::DialogShooter::FrameTime : contactsheet::LevelShooter::FrameTime;
    config.vsync = false;
    config.audio = false;
    eng::Engine engine;
    if (!engine.Init(config)) return 1;
    game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(engine));
    game::RegisterGameComponents();

    std::vector<int> ids;
    if (options.dialogs) {
        // No levels: the dialogs are shot over the player's first level, in a run set up as the
        // game's first scene sets it up (the store needs its skin tables, the rewards their pop-ups).
        game::GamePrepare::PrepareRun();
    } else if (options.first > 0) {
        for (int id = options.first; id <= options.last; ++id) ids.push_back(id);
    } else if (game::ConfigMan* tables = game::ConfigMan::Instance()) {
        tables->Reload();
        for (const auto& row : tables->levelConfigs) ids.push_back(row.id);
    }
    contactsheet::SheetComposer sheet(options.width / 2, options.columns);
    int status = 0;
    if (options.dialogs) {
        contactsheet::DialogShooter shooter(engine, scratch.string());
        for (const std::string& name : game::DialogCatalog::Names()) {
            std::vector<atlas::Image> shots;
            for (const char* language : DialogLanguages) {
                auto shot = shooter.Shoot(name, language, error);
                if (!shot) {
                    eng::Log::Error("contactsheet: " + name + " in " + language + ": " + error);
                    status = 1;
                    continue;
                }
                shots.push_back(std::move(*shot));
            }
            if (!shots.empty()) sheet.Add(Caption(name), std::move(shots));
        }
        eng::Loc::SetLanguage(std::string(eng::Localization::FallbackLanguage));
    }
    if (options.movers) {
        contactsheet::LevelShooter shooter(engine, scratch.string());
        for (int id : ids) {
            auto shots = shooter.ShootMoving(id, MotionMoments, error);
            if (!shots) {
                eng::Log::Error("contactsheet: " + error);
                status = 1;
                continue;
            }
            if (shots->empty()) continue;
            std::vector<atlas::Image> band;
            for (const atlas::Image& shot : *shots)
                band.push_back(contactsheet::SheetComposer::CropRows(shot, 0.09f, 0.87f));
            sheet.Add(id, std::move(band));
        }
    } else if (!options.dialogs) {
        contactsheet::LevelShooter shooter(engine, scratch.string());
        for (int id : ids) {
            auto shots = shooter.Shoot(id, error);
            if (!shots) {
                eng::Log::Error("contactsheet: " + error);
                status = 1;
                continue;
            }
            // The band of the screen the largest pane and its tool take; the bars above and below
            // are the same on every level.
            sheet.Add(id, {contactsheet::SheetComposer::CropRows(shots->start, 0.09f, 0.87f),
                           contactsheet::SheetComposer::CropRows(shots->clean, 0.09f, 0.87f)});
        }
    }
    game::AndroidUtils::SetSdk(nullptr);
    engine.Shutdown();

    if (sheet.Count() == 0) {
        eng::Log::Error(options.dialogs  ? "contactsheet: no dialog was rendered"
                        : options.movers ? "contactsheet: no level with moving parts was rendered"
                                         : "contactsheet: no level was rendered");
        std::filesystem::remove_all(scratch, ec);
        return 1;
    }
    const atlas::Image image = sheet.Compose();
    if (!stbi_write_png(options.out.c_str(), image.Width(), image.Height(), 4, image.Pixels(),
                        image.Width() * 4)) {
        eng::Log::Error("contactsheet: cannot write " + options.out);
        status = 1;
    } else {
        eng::Log::Info("contactsheet: " + std::to_string(sheet.Count()) +
                       (options.dialogs  ? " dialogs on "
                        : options.movers ? " levels with moving parts on "
                                         : " levels on ") +
                       options.out);
    }
    std::filesystem::remove_all(scratch, ec);
    return status;
}
