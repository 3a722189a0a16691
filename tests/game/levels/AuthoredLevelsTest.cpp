#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "game/cleaning/CleaningComponents.h"
#include "game/cleaning/CleaningLayers.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/obstacles/DirtKnocker.h"
#include "game/cleaning/obstacles/TavrinDoor.h"
#include "game/cleaning/obstacles/TavrinFlipComponent.h"
#include "game/cleaning/obstacles/TavrinHammerComponent.h"
#include "game/cleaning/obstacles/TavrinMoveLeftRight.h"
#include "game/cleaning/obstacles/TavrinPendulum.h"
#include "game/cleaning/obstacles/TavrinRotateAroundComponent.h"
#include "game/cleaning/obstacles/TavrinWheel.h"
#include "game/cleaning/scrape/ObstacleGroup.h"
#include "game/cleaning/scrape/Scraper.h"
#include "game/cleaning/scrape/TavrinObstacle.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/CoreComponents.h"
#include "game/data/config/ConfigMan.h"
#include "tests/support/TestWorld.h"

namespace {

// The glass pixels' box in a mask, in pixels from the bottom left, inclusive; none when empty.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0; }
};

PixelBox GlassBox(const eng::Image& mask) {
    PixelBox box{mask.Width(), mask.Height(), -1, -1};
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            if (mask.Pixel(x, y).r < 128) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x);
            box.y1 = std::max(box.y1, y);
        }
    }
    return box;
}

// The area a mesh's triangles cover in its xy plane, in its own units.
double MeshArea(const eng::Mesh& mesh) {
    const auto& v = mesh.Vertices();
    double area = 0;
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        auto at = [&](size_t k) {
            const size_t i = mesh.IndexCount() > 0 ? mesh.Index(3 * t + k) : 3 * t + k;
            return glm::dvec2(v[i].position.x, v[i].position.y);
        };
        const glm::dvec2 a = at(0), b = at(1), c = at(2);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
}

int GlassPixels(const eng::Image& mask) {
    int glass = 0;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) glass += mask.Pixel(x, y).r >= 128 ? 1 : 0;
    }
    return glass;
}

// One world for the whole suite: a game view that never starts (so it loads no level of its
// own) holding the two mask cameras the level component frames.
class AuthoredLevels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Only the wheels' test steps frames, and it looks at none of them.
        world = std::make_unique<test::TestWorld>(test::TestWorldOptions{.screenEvery = 1 << 20});
        // The level items' wait marker is one of the core's types.
        game::RegisterCoreComponents();
        game::RegisterCleaningComponents();
        eng::Scene& scene = world->Scene();
        eng::SceneObject* holder = scene.CreateObject("View");
        holder->SetActive(false);
        view = holder->AddComponent<game::TavrinGameView>();
        for (const char* name : {"GlassCamera", "CleanerCamera"}) {
            eng::SceneObject* o = scene.CreateObject(name);
            o->GetTransform().SetPosition({0, 0, -10});
            auto* camera = o->AddComponent<eng::Camera>();
            camera->orthographic = true;
            camera->orthographicSize = 1;
            (view->glassCamera ? view->cleanerCamera : view->glassCamera) = camera;
        }
        game::TavrinGameView::instance = view;
    }
    static void TearDownTestSuite() {
        game::TavrinGameView::instance = nullptr;
        world.reset();
    }

    static inline std::unique_ptr<test::TestWorld> world;
    static inline game::TavrinGameView* view = nullptr;
};

TEST_F(AuthoredLevels, TableListsFortyLevelsInOrder) {
    game::ConfigMan* tables = game::ConfigMan::Instance();
    ASSERT_TRUE(tables);
    tables->Reload();
    ASSERT_EQ(tables->levelConfigs.size(), 40u);
    for (size_t i = 0; i < tables->levelConfigs.size(); ++i) {
        EXPECT_EQ(tables->levelConfigs[i].id, static_cast<int>(i) + 1);
    }
}

// Each level loads once: its template, its mask, its pieces and the cameras' framing.
TEST_F(AuthoredLevels, EveryListedLevelLoadsWithItsMaskPiecesAndFraming) {
    game::ConfigMan* tables = game::ConfigMan::Instance();
    ASSERT_TRUE(tables);
    tables->Reload();
    ASSERT_FALSE(tables->levelConfigs.empty());
    int startingWithTheScraper = 0;
    for (const game::LevelConfig& row : tables->levelConfigs) {
        const std::string id = std::to_string(row.id);
        SCOPED_TRACE("level " + id);
        eng::SceneObject* level = eng::Instantiate("Tavrin/Prefabs/Levels/Level " + id);
        ASSERT_TRUE(level);
        auto* component = level->GetComponent<game::TavrinLevelComponent>();
        ASSERT_TRUE(component);
        EXPECT_GE(component->startStep, 1);
        EXPECT_LE(component->startStep, 3);

        // The mask has glass, and its glass fills the square the cameras frame along the
        // pane's larger side.
        const auto maskFile = eng::Resources::Resolve("Tavrin/Textures/mask_" + id, {".png"});
        ASSERT_TRUE(maskFile);
        const auto mask = eng::Image::LoadPng(*maskFile);
        ASSERT_TRUE(mask);
        const PixelBox glass = GlassBox(*mask);
        ASSERT_FALSE(glass.Empty());

        // A level that starts with the scraper has pieces, as many as its groups declare.
        if (component->startStep == 1) {
            ++startingWithTheScraper;
            ASSERT_TRUE(component->ndStep1);
            int declared = 0;
            for (auto* group : component->ndStep1->GetComponentsInChildren<game::ObstacleGroup>(true))
                declared += group->count;
            const auto pieces = component->ndStep1->GetComponentsInChildren<game::TavrinObstacle>(true);
            EXPECT_GE(declared, 1);
            EXPECT_EQ(static_cast<int>(pieces.size()), declared);
        }

        // Framing: half the mesh's larger side, centred on the mesh; the mask's glass then
        // reaches the edges of the framed square along that side.
        ASSERT_TRUE(component->frame);
        auto* renderer = component->frame->GetComponent<eng::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh);
        const eng::Bounds& bounds = renderer->mesh->LocalBounds();
        component->InitCamera();
        const float half = std::max(bounds.Size().x, bounds.Size().y) * 0.5f;
        for (eng::Camera* camera : {view->glassCamera.Get(), view->cleanerCamera.Get()}) {
            EXPECT_FLOAT_EQ(camera->orthographicSize, half);
            EXPECT_FLOAT_EQ(camera->GetTransform().Position().x, bounds.Center().x);
            EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, bounds.Center().y);
        }
        const float pixel = 2 * half / static_cast<float>(mask->Width());
        auto worldX = [&](int x) {
            return bounds.Center().x - half + (static_cast<float>(x) + 0.5f) * pixel;
        };
        auto worldY = [&](int y) {
            return bounds.Center().y - half + (static_cast<float>(y) + 0.5f) * pixel;
        };
        EXPECT_NEAR(worldX(glass.x0), bounds.min.x, 1.5f * pixel);
        EXPECT_NEAR(worldX(glass.x1), bounds.max.x, 1.5f * pixel);
        EXPECT_NEAR(worldY(glass.y0), bounds.min.y, 1.5f * pixel);
        EXPECT_NEAR(worldY(glass.y1), bounds.max.y, 1.5f * pixel);

        // What the meter counts as glass is the glass that is drawn: the mask's glass covers the
        // pane mesh's area.
        const double meshArea = MeshArea(*renderer->mesh);
        const double maskArea = GlassPixels(*mask) * static_cast<double>(pixel) * pixel;
        EXPECT_NEAR(maskArea, meshArea, meshArea * 0.01);

        world->Scene().DestroyImmediate(level);
    }
    // Most levels begin with the scraper; a few begin with the spray or the brush.
    EXPECT_GE(startingWithTheScraper, static_cast<int>(tables->levelConfigs.size()) * 3 / 4);
    EXPECT_LT(startingWithTheScraper, static_cast<int>(tables->levelConfigs.size()));
}

// The moving parts are part of the game across the levels: many levels have them, of many
// kinds, and every part that knocks dirt off reaches the dirt with a trigger the finger's ray
// passes through.
TEST_F(AuthoredLevels, MovingPartsAreSpreadOverTheLevelsAndTheirKnockersReachTheDirt) {
    game::ConfigMan* tables = game::ConfigMan::Instance();
    ASSERT_TRUE(tables);
    tables->Reload();
    std::map<std::string, std::set<int>> levelsByKind;
    std::set<int> withMovers;
    int knockers = 0;
    for (const game::LevelConfig& row : tables->levelConfigs) {
        SCOPED_TRACE("level " + std::to_string(row.id));
        eng::SceneObject* level = eng::Instantiate("Tavrin/Prefabs/Levels/Level " + std::to_string(row.id));
        ASSERT_TRUE(level);
        auto note = [&](const char* kind, size_t count) {
            if (count == 0) return;
            levelsByKind[kind].insert(row.id);
            withMovers.insert(row.id);
        };
        note("flip", level->GetComponentsInChildren<game::TavrinFlipComponent>(true).size());
        note("pendulum", level->GetComponentsInChildren<game::TavrinPendulum>(true).size());
        note("slider", level->GetComponentsInChildren<game::TavrinMoveLeftRight>(true).size());
        note("rotor", level->GetComponentsInChildren<game::TavrinRotateAroundComponent>(true).size());
        note("hammer", level->GetComponentsInChildren<game::TavrinHammerComponent>(true).size());
        note("door", level->GetComponentsInChildren<game::TavrinDoor>(true).size());
        for (game::DirtKnocker* knocker : level->GetComponentsInChildren<game::DirtKnocker>(true)) {
            ++knockers;
            eng::SceneObject& object = knocker->GetSceneObject();
            EXPECT_EQ(object.Tag(), game::Scraper::Tag);
            EXPECT_EQ(object.Layer(), game::CleaningLayers::MoverContact);
            auto* box = object.GetComponent<eng::BoxCollider>();
            ASSERT_TRUE(box);
            EXPECT_TRUE(box->IsTrigger());
            // The level lies at the origin; its dirt layer is at the stage's depth once it starts.
            const eng::Bounds reach = box->Bounds();
            EXPECT_LT(reach.min.z, game::TavrinLevelComponent::Step1Z);
            EXPECT_GT(reach.max.z, game::TavrinLevelComponent::Step1Z);
        }
        // No part of them catches the finger's ray.
        if (eng::SceneObject* parts = level->FindChild("movers")) {
            for (eng::Collider* collider : parts->GetComponentsInChildren<eng::Collider>(true))
                EXPECT_EQ(collider->GetSceneObject().Layer(), game::CleaningLayers::MoverContact)
                    << collider->GetSceneObject().Name();
        }
        world->Scene().DestroyImmediate(level);
    }
    EXPECT_GE(withMovers.size(), 10u);
    EXPECT_GE(levelsByKind.size(), 5u);
    EXPECT_GE(knockers, 5);
    // Spread: some in each quarter of the forty.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const auto from = withMovers.lower_bound(quarter * 10 + 1);
        EXPECT_TRUE(from != withMovers.end() && *from <= quarter * 10 + 10) << "levels " << quarter * 10 + 1;
    }
}

// A wheel rolls down its plank, through any door standing on it, and comes to rest on the plank
// against its end, over the glass: it never drops off the pane and out of the picture.
TEST_F(AuthoredLevels, EveryWheelRollsThroughItsDoorsAndRestsOnItsPlankOverTheGlass) {
    game::ConfigMan* tables = game::ConfigMan::Instance();
    ASSERT_TRUE(tables);
    tables->Reload();
    int wheels = 0;
    for (const game::LevelConfig& row : tables->levelConfigs) {
        const std::string id = std::to_string(row.id);
        SCOPED_TRACE("level " + id);
        eng::SceneObject* level = eng::Instantiate("Tavrin/Prefabs/Levels/Level " + id);
        ASSERT_TRUE(level);
        const auto rolling = level->GetComponentsInChildren<game::TavrinWheel>(true);
        if (rolling.empty()) {
            world->Scene().DestroyImmediate(level);
            continue;
        }
        ASSERT_EQ(rolling.size(), 1u) << "one wheel a level";
        ++wheels;
        const eng::Ref<game::TavrinWheel> wheel(rolling[0]);
        eng::SceneObject* rig = wheel->GetSceneObject().Parent();
        ASSERT_TRUE(rig);
        eng::SceneObject* track = rig->FindChild("track");
        ASSERT_TRUE(track);
        const eng::Bounds plank = track->GetComponent<eng::BoxCollider>()->Bounds();

        view->gameStep = game::GameStep::Start;
        world->StepSeconds(12.0f);
        view->gameStep = game::GameStep::TapToStart;
        ASSERT_TRUE(wheel) << "still in play";
        const glm::vec3 at = wheel->GetTransform().Position();
        EXPECT_GT(at.x, plank.min.x);
        EXPECT_LT(at.x, plank.max.x);
        EXPECT_GT(at.y, plank.min.y) << "on the plank, not under it";
        EXPECT_LT(glm::length(wheel->rb->Velocity()), 0.05f) << "at rest";
        for (const game::TavrinDoor* door : level->GetComponentsInChildren<game::TavrinDoor>(true))
            EXPECT_TRUE(door->entered) << door->GetSceneObject().Name() << " stands in the wheel's way";

        // Over the glass: the mask, framed as the cameras frame it, is glass where the wheel is.
        auto* component = level->GetComponent<game::TavrinLevelComponent>();
        const eng::Bounds& pane = component->frame->GetComponent<eng::MeshRenderer>()->mesh->LocalBounds();
        const auto mask =
            eng::Image::LoadPng(*eng::Resources::Resolve("Tavrin/Textures/mask_" + id, {".png"}));
        ASSERT_TRUE(mask);
        const float half = std::max(pane.Size().x, pane.Size().y) * 0.5f;
        const int px = static_cast<int>((at.x - (pane.Center().x - half)) / (2 * half) *
                                        static_cast<float>(mask->Width()));
        const int py = static_cast<int>((at.y - (pane.Center().y - half)) / (2 * half) *
                                        static_cast<float>(mask->Height()));
        ASSERT_TRUE(px >= 0 && py >= 0 && px < mask->Width() && py < mask->Height()) << px << "," << py;
        EXPECT_GE(mask->Pixel(px, py).r, 128) << "over the glass";
        world->Scene().DestroyImmediate(level);
        world->Step();
    }
    EXPECT_GE(wheels, 2);
}

}  // namespace
