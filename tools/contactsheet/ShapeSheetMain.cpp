// shapesheet --out SHEET.png
// Level 1 on every screen shape the game is made for (phones from 9:16 to 19.5:9, tablets and a
// desktop window turned landscape), and the level-complete dialog on three of them, rendered by the
// game's own scene headless and laid out on one sheet. Blocks are numbered in the order printed.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameComponents.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/screens/result/WipeResultComponent.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/desktop/MakeDesktopSdk.h"
#include "tools/contactsheet/LevelShooter.h"
#include "tools/contactsheet/SheetComposer.h"

namespace {

// One window size in pixels to run the game at; withDialog asks for a second picture, the win
// dialog, in the same block.
struct Shape {
    int width;
    int height;
    bool withDialog;
};

// Table order is sheet order. With three blocks a row, as main sets it, these six make two full
// rows when every shape renders.
constexpr Shape Shapes[] = {{360, 640, false},  {480, 1040, true},   {720, 1280, true},
                            {768, 1024, false}, {1536, 2048, false}, {1280, 720, true}};

// One run of the game at a shape: level 1 once its scraper is in, then the win dialog over it.
std::vector<atlas::Image> Shoot(const Shape& shape, const std::string& scratch, std::string& error) {
    // Each shape gets a fresh engine, as the window size is part of its start-up settings. With
    // the fixed frame time, game time advances by 1/30 s a frame and not by the clock.
    eng::EngineConfig config;
    config.headless = true;
    config.width = shape.width;
    config.height = shape.height;
    // A directory per shape, such as 480x1040 under the scratch one, keeps the data of one run
    // apart from the next.
    config.dataDir = scratch + "/" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
    config.seed = 1;
    config.fixedFrameTime = contactsheet::LevelShooter::FrameTime;
    config.vsync = false;
    config.audio = false;
    config.portraitColumn = true;
    std::vector<atlas::Image> shots;
    eng::Engine engine;
    if (!engine.Init(config)) {
        error = "the engine does not start at " + std::to_string(shape.width) + "x" +
                std::to_string(shape.height);
        return shots;
    }
    game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(engine));
    game::RegisterGameComponents();
    {
        contactsheet::LevelShooter shooter(engine, scratch);
        if (engine.GetScene().LoadSceneNow(contactsheet::LevelShooter::GameScene)) {
            // About 36 frames of 1/30 s, time for the scraper to slide in before the picture is
            // taken.
            shooter.StepSeconds(1.2f);
            if (auto level = shooter.Capture("level", error)) shots.push_back(std::move(*level));
            // Without a live game view the dialog is skipped and no error is set here, so the
            // block then holds the level alone.
            if (shape.withDialog && game::TavrinGameView::instance.Get()) {
                game::WipeResultComponent::CreateAndPop(true, 1, {}, {});
                shooter.StepSeconds(1.0f);
                if (auto dialog = shooter.Capture("dialog", error)) shots.push_back(std::move(*dialog));
            }
        } else {
            error = "the game scene cannot be opened";
        }
    }
    // The SDK was made from this engine, so it is unset before the engine shuts down.
    game::AndroidUtils::SetSdk(nullptr);
    engine.Shutdown();
    return shots;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 2 || args[0] != "--out") {
        eng::Log::Error("usage: shapesheet --out SHEET.png");
        return 2;
    }
    // SDL looks at these when its video and audio start, so they must be set before the first
    // Shoot; the 1 replaces values already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::error_code ec;
    // The process id keeps two runs at the same time from sharing a directory that each deletes at
    // its end.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("tavrin_shapesheet_" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch, ec);

    contactsheet::SheetComposer sheet(320, 3);
    int status = 0;
    int block = 0;
    for (const Shape& shape : Shapes) {
        std::string error;
        std::vector<atlas::Image> shots = Shoot(shape, scratch.string(), error);
        // An error drops the whole block, even if the level picture was taken and only the dialog
        // failed. The loop goes on, so the other shapes still reach the sheet while the exit
        // status becomes 1.
        if (!error.empty() || shots.empty()) {
            eng::Log::Error("shapesheet: " + std::to_string(shape.width) + "x" +
                            std::to_string(shape.height) + ": " +
                            (error.empty() ? "nothing rendered" : error));
            status = 1;
            continue;
        }
        // Counted only for shapes that reach the sheet: if 480x1040 fails, 720x1280 becomes block
        // 2 and the log still matches the labels.
        ++block;
        eng::Log::Info("shapesheet: block " + std::to_string(block) + " is " + std::to_string(shape.width) +
                       "x" + std::to_string(shape.height) +
                       (shots.size() > 1 ? ", level 1 and the win dialog" : ", level 1"));
        sheet.Add(block, std::move(shots));
    }
    // With no blocks the empty image is never written: the Count() test below comes first and
    // leads to the error branch.
    const atlas::Image image = sheet.Count() > 0 ? sheet.Compose() : atlas::Image(0, 0);
    if (sheet.Count() > 0 && stbi_write_png(args[1].c_str(), image.Width(), image.Height(), 4, image.Pixels(),
                                            image.Width() * 4)) {
        eng::Log::Info("shapesheet: " + args[1]);
    } else {
        eng::Log::Error("shapesheet: cannot write " + args[1]);
        status = 1;
    }
    std::filesystem::remove_all(scratch, ec);
    return status;
}
