#pragma once
#include <cstdlib>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/PngWriter.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameComponents.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/Utils.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/player/PlayerMan.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/TestWorld.h"

namespace test {

// The game from its first scene: a small headless phone screen, the scripted SDK, the game clock
// pinned (the ad pacing counts on it) and a frame time that is exact in binary, so timings count
// whole frames.
// With TAVRIN_SHOTS_DIR set, the flow tests also save what the player sees at their key moments
// (one extra frame each), for looking at the game; without it they only check.
struct ScreenshotHook : eng::FrameHook {
    std::string path;
    void EarlyUpdate() override {
        if (!path.empty()) eng::GfxDevice::SetScreenDrawn(true);
    }
    void Render() override {
        if (path.empty()) return;
        eng::PngWriter::Write(eng::GfxDevice::ReadScreen(), path);
        path.clear();
    }
};

class GameFlowTest : public ::testing::Test {
  protected:
    static constexpr float Frame = 1.0f / 32;
    // 2024-01-15 10:00 UTC: far from any daylight-saving change.
    static constexpr int64_t StartMillis = 1705312800000;

    void SetUp() override { NewWorld(); }
    // A fresh run of the game: new scripted SDK, the clock back at the start, and a new data
    // folder unless one is given (the same device again).
    void NewWorld(const std::string& dataDir = "") {
        world.reset();
        game::Utils::SetClockForTests(StartMillis);
        sdk = std::make_shared<plat::ScriptedSdk>();
        TestWorldOptions options;
        const glm::ivec2 size = WindowSize();
        options.width = size.x;
        options.height = size.y;
        options.portraitColumn = true;
        options.frameTime = FrameTime();
        options.dataDir = dataDir;
        options.screenEvery = ScreenEvery();
        world = std::make_unique<TestWorld>(options);
        // The SDK is the run's: each new run is handed its own.
        game::AndroidUtils::SetSdk(sdk);
        // Nothing listens there: the server configuration is refused at once, off the network.
        game::AppConstant::SetUnionAdsUrl("http://127.0.0.1:9/union_ads.json");
        world->Scene().AddHook(&shots, 1 << 20);
        game::RegisterGameComponents();
    }
    // The frame time of each new world, and how often it draws the screen.
    virtual float FrameTime() const { return Frame; }
    virtual int ScreenEvery() const { return FlowScreenEvery; }
    static const char* ShotsDir() { return std::getenv("TAVRIN_SHOTS_DIR"); }
    // The window of each new world: a small phone, or the reference one when saving pictures.
    virtual glm::ivec2 WindowSize() const {
        return ShotsDir() ? glm::ivec2(720, 1280) : glm::ivec2(360, 640);
    }
    void Snapshot(const std::string& name) {
        if (!ShotsDir()) return;
        shots.path = std::string(ShotsDir()) + "/" + name + ".png";
        world->Step();
    }
    void TearDown() override {
        if (world) world->Scene().RemoveHook(&shots);
        game::AndroidUtils::SetSdk(nullptr);
        world.reset();
        game::Utils::SetClockForTests(std::nullopt);
    }

    void SetClock(int64_t millisFromStart) { game::Utils::SetClockForTests(StartMillis + millisFromStart); }

    // Opens the first scene and waits for the game scene's view to start its level.
    game::TavrinGameView* Boot() {
        EXPECT_TRUE(world->Scene().LoadSceneNow("Boot"));
        return WaitForLevel();
    }
    // The live view once its level is being played, after at most a few frames.
    game::TavrinGameView* WaitForLevel() {
        const bool started = world->StepUntil(
            [] {
                game::TavrinGameView* view = game::TavrinGameView::instance.Get();
                return view && view->gameStep == game::GameStep::Start;
            },
            1.0f);
        EXPECT_TRUE(started) << "no level started";
        return game::TavrinGameView::instance.Get();
    }

    // Plays the level next, as a level change does: the game scene again, with the player's
    // level set to it.
    game::TavrinGameView* OpenLevel(int32_t level) {
        game::PlayerMan::Instance()->ForceSetLevel(level);
        const eng::Ref<game::TavrinGameView> before(game::TavrinGameView::instance.Get());
        world->Scene().LoadScene(game::AppConstant::ScenePrefix() + "GameScene");
        EXPECT_TRUE(world->StepUntil([&] { return !before.Get(); }, 1.0f));
        game::TavrinGameView* view = WaitForLevel();
        EXPECT_TRUE(view && view->levelId == level) << "level " << level;
        return view;
    }

    // Waits out a tool's slide-in.
    void SlideIn() { world->StepSeconds(0.5f + 2 * Frame); }

    glm::vec2 Pixel(glm::vec2 worldPoint) const {
        const glm::vec3 p = eng::Camera::Main()->WorldToScreenPoint({worldPoint, 0});
        return {p.x, p.y};
    }

    // One stroke that takes the tool through the points (world units), a step of at most
    // `step` a frame. The tools follow the finger by relative steps, so the finger goes down
    // wherever the whole path stays on screen; it lifts early once `done` holds.
    void StrokeTool(const eng::SceneObject& tool, glm::vec2 offset, const std::vector<glm::vec2>& path,
                    float step, const std::function<bool()>& done) {
        const glm::vec3 at = tool.GetTransform().Position();
        const glm::vec2 start = glm::vec2(at) + offset;
        glm::vec2 low = start;
        glm::vec2 high = start;
        for (glm::vec2 p : path) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        // The finger path, centred on the screen's middle.
        const glm::vec2 screen = eng::GfxDevice::ScreenSize();
        const glm::vec3 middle = eng::Camera::Main()->ScreenToWorldPoint({screen.x / 2, screen.y / 2, 0});
        const glm::vec2 shift = glm::vec2(middle) - (low + high) * 0.5f;
        glm::vec2 finger = start + shift;
        world->TouchDown(Pixel(finger));
        world->Step();
        for (glm::vec2 target : path) {
            const glm::vec2 goal = target + shift;
            while (glm::distance(finger, goal) > 1e-4f) {
                const glm::vec2 d = goal - finger;
                finger += glm::length(d) > step ? d * (step / glm::length(d)) : d;
                world->TouchMove(Pixel(finger));
                world->Step();
                if (getenv("TRACE"))
                    fprintf(stderr, "TRACE %s %.4f %.4f\n", tool.Name().c_str(),
                            tool.GetTransform().Position().x, tool.GetTransform().Position().y);
                if (done && done()) {
                    world->TouchUp(Pixel(finger));
                    world->Step();
                    return;
                }
            }
        }
        world->TouchUp(Pixel(finger));
        world->Step();
    }

    // Back and forth along rows from the bottom of the area to its top.
    static std::vector<glm::vec2> Rows(glm::vec2 low, glm::vec2 high, float spacing) {
        std::vector<glm::vec2> path;
        bool leftToRight = true;
        for (float y = low.y; y <= high.y + 1e-4f; y += spacing) {
            path.push_back({leftToRight ? low.x : high.x, y});
            path.push_back({leftToRight ? high.x : low.x, y});
            leftToRight = !leftToRight;
        }
        return path;
    }
    // Up and down along columns from the left of the area to its right.
    static std::vector<glm::vec2> Columns(glm::vec2 low, glm::vec2 high, float spacing) {
        std::vector<glm::vec2> path;
        bool upwards = true;
        for (float x = low.x; x <= high.x + 1e-4f; x += spacing) {
            path.push_back({x, upwards ? low.y : high.y});
            path.push_back({x, upwards ? high.y : low.y});
            upwards = !upwards;
        }
        return path;
    }

    // Taps the middle of an interface element.
    void TapElement(const eng::SceneObject& element) {
        const eng::Rect rect = element.GetComponent<eng::RectTransform>()->ScreenRect();
        world->Tap({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    }

    // The player record as SQLite holds it, read on a connection of its own.
    nlohmann::json StoredRecord() const {
        const std::string path = world->DataDir() + "/prefs.sqlite";
        sqlite3* db = nullptr;
        nlohmann::json record;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* find = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &find, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(find, 1, game::PlayerMan::PLAYER_KEY.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(find) == SQLITE_ROW) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(find, 0));
                    if (text) record = nlohmann::json::parse(text, nullptr, false);
                }
            }
            sqlite3_finalize(find);
        }
        sqlite3_close(db);
        return record;
    }

    // The SDK's last word on the bottom banner: "showBannerAd" or "removeBannerAd".
    std::string LastBannerCall() const {
        std::string last;
        for (const plat::SdkCall& call : sdk->Calls()) {
            if ((call.method == "showBannerAd" || call.method == "removeBannerAd") && !call.args.empty() &&
                call.args[0].Text() == "bottom")
                last = call.method;
        }
        return last;
    }

    // The SDK calls of a method whose first argument is the text.
    size_t CallsWith(const std::string& method, const std::string& first) const {
        size_t count = 0;
        for (const plat::SdkCall& call : sdk->CallsTo(method)) {
            if (!call.args.empty() && call.args[0].IsText() && call.args[0].Text() == first) ++count;
        }
        return count;
    }

    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
    ScreenshotHook shots;
    std::unique_ptr<TestWorld> world;
};

}  // namespace test
