/*
 * Builds a small but playable cleaning level in code, so that tests can drive the real view,
 * stages, tools and meters with simulated touches. A test fills in a LevelSpec, and the StageWorld
 * constructor turns it into registered assets and then into scene objects wired to the view. One
 * frame is then run, in which the view loads the level through its resource path. From there the
 * test waits for the tool to slide in, sends touches through the world and reads the results
 * through the public pointers.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "game/cleaning/CleaningComponents.h"
#include "game/cleaning/CleaningLayers.h"
#include "game/cleaning/glass/MaterialMan.h"
#include "game/cleaning/meter/Progress.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/cleaning/scrape/Scraper.h"
#include "game/cleaning/spray/PaintCleaner.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/cleaning/wipe/GlassClean.h"
#include "tests/support/TestWorld.h"

namespace test {

// What the test level holds.
struct LevelSpec {
    int startStep = 1;
    glm::vec2 frameSize{4, 4};  // the pane, centred on frameCenter
    glm::vec2 frameCenter{0, 0};
    std::vector<int> groupCounts;  // declared pieces per group of the scrape stage
    // Works as a cap: placing stops at this number or at the sum of groupCounts, whichever is
    // lower. Groups {2, 2} with 1 here declare four pieces but place one.
    int piecesInRow = 0;           // pieces actually placed, in one row along y = 0
    // Scales a unit quad in x and y. At 1 a bubble covers 1/16 of the default pane; at 6 a single
    // one over the centre covers it all.
    float bubbleSize = 1;
    // When false, the level has no scrape stage and the two piece settings above have no effect,
    // so startStep should then be 2 or 3.
    bool withStep1 = true;
    int materialCount = 1;
};

// The game scene in miniature, built in code: a main camera looking at a 4×4 pane at the origin
// (128 pixels per world unit on a 720×1280 screen), the two mask cameras and meters, the tools,
// and a level template with the three stages registered under "Tavrin/Prefabs/Levels/Level 901".
class StageWorld {
  public:
    // Goes into the resource paths of the glass texture and the level template as well as into the
    // view, and these must agree for the level to load.
    static constexpr int LevelId = 901;
    static constexpr float Frame = 1.0f / 32;  // exact in binary: timings count whole frames
    static constexpr glm::vec3 ScraperRest{-2.3f, -2.5f, 0};

    // The order matters: component types and assets have to be in place before the step at the
    // end, because the level template names both by string.
    explicit StageWorld(const LevelSpec& layout) : world(Options()) {
        game::RegisterCleaningComponents();
        RegisterAssets(layout);
        BuildScene(layout);
        world.Step();  // the view starts and loads the level
    }

    // Waits out the tool's 0.5 s slide-in.
    void SlideIn() { world.StepSeconds(0.5f + 2 * Frame); }
    // The player's first touch of the level, which sets its moving parts going: a tap below the
    // pane that moves no tool.
    void FirstTouch() { world.Tap(Pixel({0, -3.5f, 0})); }

    // The camera is orthographic, so the point's depth does not change the result. One world unit
    // is 128 pixels: 1280 pixels of height over 2 * 5 units.
    glm::vec2 Pixel(glm::vec3 worldPoint) const {
        glm::vec3 p = mainCamera->WorldToScreenPoint(worldPoint);
        return {p.x, p.y};
    }
    // Drags in world units across the pane, one touch event per frame.
    void DragWorld(glm::vec2 from, glm::vec2 to, int frames) {
        // The frame count sets the speed of the stroke: from x = -2.5 to 2.0 in 45 frames is 0.1
        // units a frame.
        world.Drag(Pixel({from, 0}), Pixel({to, 0}), frames);
    }

    // Declared first so that it is built before the other members and destroyed after them; the
    // raw pointers below refer to objects in its scene and are not owned here.
    TestWorld world;
    eng::Camera* mainCamera = nullptr;
    eng::Camera* glassCamera = nullptr;
    eng::Camera* cleanerCamera = nullptr;
    game::Progress* glassProgress = nullptr;
    game::Progress* cleanerProgress = nullptr;
    game::MaterialMan* manager = nullptr;
    game::TavrinGameView* view = nullptr;
    eng::SceneObject* scraper = nullptr;
    eng::SceneObject* cleaner = nullptr;
    eng::SceneObject* brush = nullptr;
    eng::SceneObject* brushMask = nullptr;
    eng::SceneObject* nextButton = nullptr;
    // The same targets the mask cameras draw into, kept so that a test can read back or overwrite
    // the mask pixels.
    std::shared_ptr<eng::RenderTarget> glassMask;
    std::shared_ptr<eng::RenderTarget> cleanerMask;
    // White and opaque all over, so the whole pane counts as glass: a stamp area of 2 units on the
    // 4×4 pane reads as 2/16.
    eng::Image glass{64, 64, {255, 255, 255, 255}};

  private:
    static TestWorldOptions Options() {
        TestWorldOptions options;
        options.frameTime = Frame;
        return options;
    }

    // The index makes the name unique across groups, which lets tests find "Piece0" or "Piece24".
    // The body is kinematic so that gravity does not pull the piece off before it is knocked
    // loose.
    static nlohmann::json Piece(int index, float x) {
        return {{"name", "Piece" + std::to_string(index)},
                {"transform", {{"position", {x, 0, 0}}}},
                {"components",
                 {{{"type", "BoxCollider"}, {"size", {0.1, 0.1, 0.1}}},
                  {{"type", "Rigidbody"}, {"isKinematic", true}},
                  {{"type", "TavrinObstacle"}}}}};
    }

    static nlohmann::json LevelJson(const LevelSpec& layout) {
        nlohmann::json groups = nlohmann::json::array();
        // Runs on across the groups rather than restarting, so names and positions continue: with
        // five groups of 5 and 25 pieces, Group1 starts with Piece5 at x = -2 + 4 * 5 / 24, about
        // -1.17.
        int placed = 0;
        for (size_t g = 0; g < layout.groupCounts.size(); ++g) {
            nlohmann::json pieces = nlohmann::json::array();
            // Pieces go to the groups in turn, spread from x = -2 to 2.
            for (int i = 0; i < layout.groupCounts[g] && placed < layout.piecesInRow; ++i, ++placed) {
                // Both ends of the row are filled, hence the division by one less than the count.
                // A single piece would divide by zero, so it goes to the middle instead.
                float x = layout.piecesInRow > 1 ? -2.0f + 4.0f * static_cast<float>(placed) /
                                                               static_cast<float>(layout.piecesInRow - 1)
                                                 : 0.0f;
                pieces.push_back(Piece(placed, x));
            }
            // The count is the declared one even if fewer pieces were placed; a group that got
            // none still counts with an empty child list.
            groups.push_back({{"name", "Group" + std::to_string(g)},
                              {"components", {{{"type", "ObstacleGroup"}, {"count", layout.groupCounts[g]}}}},
                              {"children", pieces}});
        }
        // The braces are significant: nlohmann reads a list of string-first pairs as an object and
        // other lists as an array, so the extra pair around each component keeps "components" an
        // array.
        nlohmann::json children = {
            {{"name", "Frame"}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "Test/Frame"}}}}},
            {{"name", "Glass"}, {"components", {{{"type", "BoxCollider"}, {"size", {20, 20, 0.01}}}}}},
            {{"name", "Foreground"}},
            {{"name", "Step2"}, {"components", {{{"type", "PaintCleaner"}}}}},
            {{"name", "Step3"}, {"components", {{{"type", "GlassClean"}}}}},
        };
        nlohmann::json level = {
            {"type", "TavrinLevelComponent"}, {"ndStep2", "Step2"}, {"ndStep3", "Step3"},
            {"foreground", "Foreground"},     {"frame", "Frame"},   {"startStep", layout.startStep}};
        // The child and the key that refers to it by name are added together, so the level never
        // points to a missing Step1.
        if (layout.withStep1) {
            children.push_back(
                {{"name", "Step1"}, {"components", {{{"type", "DirtyClean"}}}}, {"children", groups}});
            level["ndStep1"] = "Step1";
        }
        return {
            {"name", "Level " + std::to_string(LevelId)}, {"components", {level}}, {"children", children}};
    }

    void RegisterAssets(const LevelSpec& layout) {
        glm::vec2 half = layout.frameSize * 0.5f;
        eng::Resources::Add<eng::Mesh>(
            "Test/Frame", eng::Mesh::CreateRect(layout.frameCenter - half, layout.frameCenter + half));
        eng::Resources::Add<eng::Texture>("Tavrin/Textures/mask_" + std::to_string(LevelId),
                                          eng::Texture::FromImage(glass, {eng::TextureFilter::Nearest}));
        eng::Resources::Add<eng::Template>("Tavrin/Prefabs/Levels/Level " + std::to_string(LevelId),
                                           eng::Template::FromText(LevelJson(layout).dump(), "test level"));
        // The layer puts the bubble in front of the cleaner mask camera, which is how it becomes
        // foam in the mask.
        nlohmann::json bubble = {
            {"name", "Bubble"},
            {"layer", game::CleaningLayers::CleanerMask},
            {"transform", {{"scale", {layout.bubbleSize, layout.bubbleSize, 1}}}},
            {"components",
             {{{"type", "MeshRenderer"}, {"mesh", "Builtin/Quad"}, {"material", "Builtin/Sprite"}}}}};
        eng::Resources::Add<eng::Template>("Tavrin/Prefabs/LevelItems/Bubble",
                                           eng::Template::FromText(bubble.dump(), "test bubble"));
    }

    eng::Camera* MaskCamera(const char* name, std::shared_ptr<eng::RenderTarget> target, uint32_t mask,
                            eng::CameraClearFlags clear) {
        eng::SceneObject* object = world.Scene().CreateObject(name);
        object->GetTransform().SetPosition({0, 0, -10});
        auto* camera = object->AddComponent<eng::Camera>();
        camera->orthographic = true;
        camera->targetTexture = std::move(target);
        camera->cullingMask = mask;
        camera->clearFlags = clear;
        camera->backgroundColor = eng::Color(0, 0, 0, 0);
        camera->SetEnabled(false);  // the view switches them on
        return camera;
    }

    game::Progress* Meter(const char* name, const char* material) {
        auto* meter = world.Scene().CreateObject(name)->AddComponent<game::Progress>();
        meter->progress = eng::Resources::Load<eng::Material>(material);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(meter->progress) << material;
        return meter;
    }

    void BuildScene(const LevelSpec& layout) {
        eng::Scene& scene = world.Scene();
        eng::SceneObject* main = scene.CreateObject("Main Camera");
        main->SetTag(eng::Camera::MainCameraTag);
        main->GetTransform().SetPosition({0, 0, -10});
        mainCamera = main->AddComponent<eng::Camera>();
        mainCamera->orthographic = true;
        mainCamera->orthographicSize = 5;
        mainCamera->cullingMask = game::CleaningLayers::MainCameraMask;

        glassMask = eng::Resources::Load<eng::RenderTarget>("Tavrin/RenderTargets/GlassMask");
        cleanerMask = eng::Resources::Load<eng::RenderTarget>("Tavrin/RenderTargets/CleanerMask");
        EXPECT_TRUE(glassMask && cleanerMask);
        glassCamera = MaskCamera("GlassCamera", glassMask, game::CleaningLayers::GlassCameraMask,
                                 eng::CameraClearFlags::Nothing);
        // Both masks keep what was drawn into them, as in the game scene; the level start clears them.
        cleanerCamera = MaskCamera("CleanerCamera", cleanerMask, game::CleaningLayers::CleanerCameraMask,
                                   eng::CameraClearFlags::Nothing);
        glassProgress = Meter("GlassProgress", "Tavrin/Materials/GlassProgress");
        cleanerProgress = Meter("CleanerProgress", "Tavrin/Materials/CleanerProgress");
        manager = scene.CreateObject("MaterialMan")->AddComponent<game::MaterialMan>();
        for (int i = 0; i < layout.materialCount; ++i)
            manager->materials.push_back(std::make_shared<eng::Material>());

        scraper = scene.CreateObject("Scraper");
        scraper->SetTag(game::Scraper::Tag);
        scraper->AddComponent<game::Scraper>();
        auto* blade = scraper->AddComponent<eng::BoxCollider>();
        // The depth of 2 decides when the blade touches. At the working depth of -0.8 it spans z
        // from -1.8 to 0.2 and reaches the pieces at -0.08; at the rest depth of -3 it ends at -2
        // and passes over them.
        blade->SetSize({1, 1, 2});
        // A trigger reports overlaps without pushing, so the blade itself does not shove the
        // pieces aside.
        blade->SetIsTrigger(true);
        // At rest below the pane's left end, in the strip the tools rest in.
        scraper->GetTransform().SetPosition(ScraperRest);

        cleaner = scene.CreateObject("Cleaner");
        // Bubbles appear five units above the sprayer, so from here they land on the centre of the
        // pane.
        cleaner->GetTransform().SetPosition({0, -5, -1});

        brush = scene.CreateObject("Brush");
        brush->GetTransform().SetPosition({0, 0, -0.5f});
        // A child of the brush, so the stamp moves and turns with it.
        brushMask = scene.CreateObject("BrushMask", brush);
        brushMask->SetLayer(game::CleaningLayers::GlassMask);
        auto* stamp = brushMask->AddComponent<eng::MeshRenderer>();
        // A unit quad: swept over one unit it wipes 2 square units, an eighth of the default pane.
        stamp->mesh = eng::Resources::Load<eng::Mesh>("Builtin/Quad");
        stamp->SetSharedMaterial(eng::Resources::Load<eng::Material>("Builtin/Sprite"));

        nextButton = scene.CreateObject("NextButton");
        eng::SceneObject* level = scene.CreateObject("Level");

        // The fields are filled in after the component is added, which works because the view does
        // not start until the constructor's first step. Anything the view needs at its start must
        // be set before that.
        view = scene.CreateObject("View")->AddComponent<game::TavrinGameView>();
        view->glassProgress = glassProgress;
        view->cleanerProgress = cleanerProgress;
        view->glassCamera = glassCamera;
        view->cleanerCamera = cleanerCamera;
        view->manager = manager;
        view->scraper = scraper;
        view->cleaner = cleaner;
        view->brush = brush;
        view->brushMask = brushMask;
        view->nextButton = nextButton;
        view->ndLevel = level;
        view->levelId = LevelId;
    }
};

}  // namespace test
