// contactsheet --out SHEET.png [--levels FIRST-LAST] [--window WxH] [--columns N]
// Renders every level of the level table (or the range given) at its start and cleaned, with the
// game's own scene headless, and writes them side by side on one sheet.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/GameComponents.h"
#include "game/data/config/ConfigMan.h"
#include "game/services/sdk/AndroidUtils.h"
#include "platform/desktop/MakeDesktopSdk.h"
#include "tools/contactsheet/LevelShooter.h"
#include "tools/contactsheet/SheetComposer.h"

namespace {

constexpr const char* Usage =
    "usage: contactsheet --out SHEET.png [--levels FIRST-LAST] [--window WxH] [--columns N]\n"
    "  every level of the level table (or FIRST to LAST) at its start and cleaned, on one PNG";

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
};

bool Parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--columns") {
            if (!ParseInt(v, o.columns) || o.columns < 1 || o.columns > 20) {
                error = "--columns needs a number from 1 to 20, not " + v;
                return false;
            }
        } else {
            error = "unknown flag " + a;
            return false;
        }
    }
    if (o.out.empty()) error = "--out is missing";
    return error.empty();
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
    config.fixedFrameTime = contactsheet::LevelShooter::FrameTime;
    config.vsync = false;
    config.audio = false;
    eng::Engine engine;
    if (!engine.Init(config)) return 1;
    game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(engine));
    game::RegisterGameComponents();

    std::vector<int> ids;
    if (options.first > 0) {
        for (int id = options.first; id <= options.last; ++id) ids.push_back(id);
    } else if (game::ConfigMan* tables = game::ConfigMan::Instance()) {
        tables->Reload();
        for (const auto& row : tables->levelConfigs) ids.push_back(row.id);
    }
    contactsheet::SheetComposer sheet(options.width / 2, options.columns);
    int status = 0;
    {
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
        eng::Log::Error("contactsheet: no level was rendered");
        std::filesystem::remove_all(scratch, ec);
        return 1;
    }
    const atlas::Image image = sheet.Compose();
    if (!stbi_write_png(options.out.c_str(), image.Width(), image.Height(), 4, image.Pixels(),
                        image.Width() * 4)) {
        eng::Log::Error("contactsheet: cannot write " + options.out);
        status = 1;
    } else {
        eng::Log::Info("contactsheet: " + std::to_string(sheet.Count()) + " levels on " + options.out);
    }
    std::filesystem::remove_all(scratch, ec);
    return status;
}
