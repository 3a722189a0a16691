/*
 * Covers the start of a level and the components that follow a target. The start tests build a
 * stage from a layout and check what the view hands on: camera framing, the matrix and masks in
 * the glass materials, cleared paint, stage depths and the first step. The missing template case
 * builds its view by hand instead. The follow test moves one target under three followers that are
 * started and stopped at different moments, so each shows when it takes its offset.
 */
#include "game/cleaning/level/TavrinCameraFlow.h"
#include "game/cleaning/level/TavrinCircleFlow.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/level/TavrinPlayerFlow.h"
#include "tests/game/cleaning/StageFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;

namespace {

// Looks at every 17th pixel in both directions, which is enough for a target cleared or filled
// evenly: a 512 by 512 one needs 31 * 31 = 961 looks. One pixel that is not all zero, alpha
// included, settles the answer.
bool Transparent(const eng::RenderTarget& target) {
    eng::Image image = target.ReadPixels();
    for (int y = 0; y < image.Height(); y += 17) {
        for (int x = 0; x < image.Width(); x += 17) {
            if (image.Pixel(x, y) != glm::u8vec4(0)) return false;
        }
    }
    return true;
}

TEST(LevelStart, FramesBothCamerasOnThePaneAndHandsTheFramedMatrixToTheGlass) {
    LevelSpec layout;
    layout.frameSize = {8, 5};
    layout.frameCenter = {1, 0.5f};
    layout.materialCount = 2;
    LogCapture log;
    StageWorld w(layout);
    EXPECT_TRUE(log.Contains("currentLevel:901"));
    EXPECT_TRUE(log.Contains("level path:Tavrin/Prefabs/Levels/Level 901"));
    for (eng::Camera* camera : {w.glassCamera, w.cleanerCamera}) {
        // Half the frame's longer side: 8 / 2 = 4, where the height of 5 would give only 2.5.
        EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
        EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(1, 0.5f, -10));
        EXPECT_TRUE(camera->Enabled());
    }
    glm::mat4 vp = w.glassCamera->ProjectionMatrix() * w.glassCamera->WorldToCameraMatrix();
    EXPECT_FLOAT_EQ(vp[1][1], 0.25f);  // half height 4
    for (const auto& material : w.manager->materials) {
        EXPECT_EQ(material->GetMatrix("paintCameraVP"), vp);
        // The fallback of -1 makes a value that was never set fail, where a fallback of 0 would
        // pass unnoticed.
        EXPECT_EQ(material->GetFloat("_Start", -1), 0.0f);
        EXPECT_EQ(material->GetTexture("_BlitTex"), w.glassMask->ColorTexture());
        EXPECT_EQ(material->GetTexture("_CleanerTex"), w.cleanerMask->ColorTexture());
    }
    // The level's mask is the glass both meters measure.
    auto mask = eng::Resources::Load<eng::Texture>("Tavrin/Textures/mask_901");
    EXPECT_EQ(w.glassProgress->progress->GetTexture("_SourceTex"), mask);
    EXPECT_EQ(w.cleanerProgress->progress->GetTexture("_SourceTex"), mask);
}

TEST(LevelStart, MaterialManInitLeavesNoPaintBehindEvenWithoutMaterials) {
    for (int materials : {1, 0}) {
        LevelSpec layout;
        layout.materialCount = materials;
        StageWorld w(layout);
        // Both masks are filled first, as Init could not be seen to clear masks that were already
        // empty.
        w.glassMask->Clear({1, 1, 1, 1});
        w.cleanerMask->Clear({1, 1, 1, 1});
        ASSERT_FALSE(Transparent(*w.glassMask));
        w.manager->Init();
        EXPECT_TRUE(Transparent(*w.glassMask)) << materials;
        EXPECT_TRUE(Transparent(*w.cleanerMask)) << materials;
        // Without materials the loop below has no turns, so that round only shows that StartWork
        // copes with an empty list.
        w.manager->StartWork();
        for (const auto& material : w.manager->materials) EXPECT_EQ(material->GetFloat("_Start"), 1.0f);
    }
}

TEST(LevelStart, LayersTheStagesInDepthAndSkipsMissingNodes) {
    for (bool withStep1 : {true, false}) {
        LevelSpec layout;
        layout.withStep1 = withStep1;
        layout.groupCounts = {1};
        layout.startStep = withStep1 ? 1 : 2;
        StageWorld w(layout);
        w.world.Step();
        game::TavrinLevelComponent* level = w.view->levelComp.Get();
        ASSERT_TRUE(level);
        // The cameras stand at z = -10, so a lower z is nearer to them: the foreground at -0.1
        // comes first, then step 1 at -0.08, step 2 at -0.05 and step 3 at -0.02.
        EXPECT_FLOAT_EQ(level->foreground->GetTransform().Position().z, -0.1f);
        EXPECT_FLOAT_EQ(level->ndStep2->GetTransform().Position().z, -0.05f);
        EXPECT_FLOAT_EQ(level->ndStep3->GetTransform().Position().z, -0.02f);
        EXPECT_EQ(static_cast<bool>(level->ndStep1), withStep1);
        if (withStep1) {
            EXPECT_FLOAT_EQ(level->ndStep1->GetTransform().Position().z, -0.08f);
        }
        EXPECT_EQ(w.view->cleanStep, withStep1 ? game::CleanStep::Step1 : game::CleanStep::Step2);
        // The level waits for the player's first touch before its moving parts run.
        EXPECT_FALSE(w.view->IsRunning());
        w.FirstTouch();
        EXPECT_TRUE(w.view->IsRunning());
    }
}

TEST(LevelStart, AMissingLevelTemplateIsReportedAndNothingStarts) {
    TestWorld world;
    game::RegisterCleaningComponents();
    LogCapture log;
    auto* view = world.Scene().CreateObject("View")->AddComponent<game::TavrinGameView>();
    // The id is set before the first step, because the view looks for its template during that
    // step.
    view->levelId = 77777;
    world.Step();
    EXPECT_TRUE(log.Contains("level 77777 has no template"));
    EXPECT_EQ(view->gameStep, game::GameStep::TapToStart);
    EXPECT_FALSE(view->IsRunning());
}

TEST(FollowComponents, KeepTheirOffsetFromTheTarget) {
    TestWorld world;
    eng::Scene& scene = world.Scene();
    eng::SceneObject* target = scene.CreateObject("Target");
    auto follower = [&](const char* name) {
        eng::SceneObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition({1, 2, 3});
        return o;
    };
    auto* camera = follower("Camera")->AddComponent<game::TavrinCameraFlow>();
    camera->target = target;
    // Both x and y are marked, yet only x holds: the camera ends at (1, 7, 8), its y having
    // followed the target.
    camera->lockPosition = {1, 1, 0};  // only the first locked axis counts
    auto* circle = follower("Circle")->AddComponent<game::TavrinCircleFlow>();
    circle->target = target;
    auto* player = follower("Player")->AddComponent<game::TavrinPlayerFlow>();
    player->target = target;
    world.Step();
    // The target is still at its starting place here, so the camera keeps the offset (1, 2, 3).
    camera->StartFlow();

    target->GetTransform().SetPosition({5, 5, 5});
    world.Step();
    EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(1, 7, 8));
    EXPECT_EQ(circle->GetTransform().Position(), glm::vec3(6, 7, 8));
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(1, 2, 3));  // not started

    // The player takes its offset now, not at the first step: (1, 2, 3) - (5, 5, 5) = (-4, -3,
    // -2), so a target at (6, 5, 5) puts it at (2, 2, 3).
    player->StartFlow();
    circle->StopFlow();
    target->GetTransform().SetPosition({6, 5, 5});
    world.Step();
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(2, 2, 3));
    // Still following, the circle would have gone to (7, 7, 8); once stopped it keeps its last
    // place.
    EXPECT_EQ(circle->GetTransform().Position(), glm::vec3(6, 7, 8));
}

}  // namespace
