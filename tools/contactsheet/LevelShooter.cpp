/*
 * Steps the engine frame by frame to bring one level of the game scene to a known state, then
 * photographs it. Both shooting methods begin with Open, which loads the scene, sets the level and
 * runs it for a second; they then alternate StepSeconds with Capture. Shoot reaches the finished
 * state without play: it stops the tools' work, hides them and fills the cameras' targets by hand.
 * A failure puts its reason in error and returns an empty result.
 */
#include "tools/contactsheet/LevelShooter.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "game/cleaning/glass/MaterialMan.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/cleaning/spray/PaintCleaner.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/cleaning/wipe/GlassClean.h"
#include "tools/contactsheet/ScreenCapture.h"

namespace contactsheet {
namespace {

// An empty reference is passed over, so hiding a tool that is not there does no harm.
void Hide(const eng::Ref<eng::SceneObject>& object) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(false);
}

}  // namespace

void LevelShooter::StepSeconds(float seconds) {
    // Rounds to the nearest whole frame and runs at least one: 1.0 s is 30 frames, 0.2 s is 6, and
    // 0 s still runs one.
    const int frames = std::max(1, static_cast<int>(seconds / FrameTime + 0.5f));
    for (int i = 0; i < frames; ++i) engine_.Frame();
}

std::optional<atlas::Image> LevelShooter::Capture(const std::string& name, std::string& error) {
    return ScreenCapture::Take(engine_, scratchDir_ + "/" + name + ".png", error);
}

game::TavrinGameView* LevelShooter::Open(int levelId, std::string& error) {
    eng::Scene& scene = engine_.GetScene();
    if (!scene.LoadSceneNow(GameScene)) {
        error = std::string("the scene ") + GameScene + " cannot be opened";
        return nullptr;
    }
    game::TavrinGameView* view = scene.FindObjectOfType<game::TavrinGameView>(true);
    if (!view) {
        error = std::string(GameScene) + " has no TavrinGameView";
        return nullptr;
    }
    // Must be set before a frame runs, or the view would start with whatever level it already
    // held.
    view->levelId = levelId;
    // The view starts the level on its first frame; the first tool then slides in.
    StepSeconds(1.0f);
    // Callers use levelComp without a check of their own, so a view that has none must not leave
    // here.
    if (!view->levelComp || view->gameStep != game::GameStep::Start) {
        error = "level " + std::to_string(levelId) + " did not start";
        return nullptr;
    }
    return view;
}

std::optional<std::vector<atlas::Image>> LevelShooter::ShootMoving(int levelId,
                                                                   const std::vector<float>& seconds,
                                                                   std::string& error) {
    game::TavrinGameView* view = Open(levelId, error);
    if (!view) return std::nullopt;
    std::vector<atlas::Image> shots;
    if (!view->levelComp->GetSceneObject().FindChild(MoversNode)) return shots;
    // Seconds stepped since Open returned, so the moments should ascend: 0.4, 1.3 and 2.2 become
    // steps of 0.4, 0.9 and 0.9 s. A moment not after the last one steps nothing and is shot at
    // once. The frame Capture runs is not counted.
    float at = 0;
    for (float t : seconds) {
        if (t > at) StepSeconds(t - at);
        at = std::max(at, t);
        auto shot =
            Capture("level_" + std::to_string(levelId) + "_moving_" + std::to_string(shots.size()), error);
        // One failed picture gives up the level, along with the pictures already taken.
        if (!shot) return std::nullopt;
        shots.push_back(std::move(*shot));
    }
    return shots;
}

std::optional<LevelShooter::Shots> LevelShooter::Shoot(int levelId, std::string& error) {
    game::TavrinGameView* view = Open(levelId, error);
    if (!view) return std::nullopt;
    game::TavrinLevelComponent* level = view->levelComp.Get();
    Shots shots;
    auto start = Capture("level_" + std::to_string(levelId) + "_start", error);
    if (!start) return std::nullopt;
    shots.start = std::move(*start);

    // Every stage done: what the three tools leave behind when the player has finished.
    if (game::DirtyClean* scrape = game::DirtyClean::Instance.Get()) scrape->StopWork();
    if (game::PaintCleaner* spray = game::PaintCleaner::Instance.Get()) spray->StopWork();
    if (game::GlassClean* wipe = game::GlassClean::Instance.Get()) wipe->StopWork();
    Hide(level->ndStep1);
    Hide(view->scraper);
    Hide(view->cleaner);
    Hide(view->brush);
    Hide(view->brushMask);
    eng::Camera* glassCamera = view->glassCamera.Get();
    eng::Camera* cleanerCamera = view->cleanerCamera.Get();
    // The finished look is made by writing the glass camera's target and starting the materials,
    // so both are required. The cleaner camera is optional and is cleared only when it has a
    // target.
    if (!glassCamera || !glassCamera->targetTexture || !view->manager) {
        error =
            "level " + std::to_string(levelId) + ": the game view has no glass camera target or materials";
        return std::nullopt;
    }
    if (cleanerCamera && cleanerCamera->targetTexture) cleanerCamera->targetTexture->Clear({0, 0, 0, 0});
    // All ones is the full wipe mask, a pane wiped from edge to edge, while the cleaner's target
    // above is emptied to zeros.
    glassCamera->targetTexture->Clear({1, 1, 1, 1});
    view->manager->StartWork();
    // Six frames for the new targets and materials to reach the screen; Capture then runs one more
    // for the picture itself.
    StepSeconds(0.2f);
    auto clean = Capture("level_" + std::to_string(levelId) + "_clean", error);
    if (!clean) return std::nullopt;
    shots.clean = std::move(*clean);
    return shots;
}

}  // namespace contactsheet
