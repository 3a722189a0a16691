#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/cleaning/level/PlayArea.h"
#include "game/cleaning/scrape/BladeSweep.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/cleaning/scrape/TavrinObstacle.h"
#include "game/data/config/ConfigMan.h"
#include "tests/game/flow/FlowFixture.h"

namespace test {
namespace {

// An authored dirt piece as its level lays it out, to lay a fresh copy of it for every stroke.
struct PieceLayout {
    std::string name;
    eng::SceneObject* parent = nullptr;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    glm::vec3 center{0};
    glm::vec3 size{1};
};

// How far the box reaches from its middle along a direction.
float Reach(const game::BladeSweep::Box& box, glm::vec2 dir) {
    glm::vec2 middle(0);
    for (glm::vec2 c : box.corners) middle += c * 0.25f;
    float reach = 0;
    for (glm::vec2 c : box.corners) reach = std::max(reach, glm::dot(c - middle, dir));
    return reach;
}

glm::vec2 Middle(const game::BladeSweep::Box& box) {
    glm::vec2 middle(0);
    for (glm::vec2 c : box.corners) middle += c * 0.25f;
    return middle;
}

// Every piece of every authored level, met by the real scraper from the left, the right, below
// and above, once slowly and once in a single fast step: each falls, once. The strokes run on
// the real game scene; only one piece is on the pane at a time, a fresh copy of the authored one
// for each stroke, so every stroke is judged on its own.
class ScraperSweepTest : public GameFlowTest {
  protected:
    // The screen is never needed here; a physics step a frame.
    int ScreenEvery() const override { return 1 << 20; }
    float FrameTime() const override { return eng::Time::FixedDeltaTime; }

    // The piece in the place the level gives it, with its own box and body.
    eng::SceneObject* Lay(const PieceLayout& layout) {
        eng::SceneObject* piece = world->Scene().CreateObject(layout.name, layout.parent);
        eng::Transform& t = piece->GetTransform();
        t.SetLocalPosition(layout.position);
        t.SetLocalRotation(layout.rotation);
        t.SetLocalScale(layout.scale);
        auto* box = piece->AddComponent<eng::BoxCollider>();
        box->SetCenter(layout.center);
        box->SetSize(layout.size);
        piece->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
        piece->AddComponent<game::TavrinObstacle>();
        return piece;
    }

    // Finger events along the line, no longer than `step` each, one a frame.
    void MoveFinger(glm::vec2& finger, glm::vec2 to, float step) {
        while (glm::distance(finger, to) > 1e-5f) {
            const glm::vec2 d = to - finger;
            finger += glm::length(d) > step ? d * (step / glm::length(d)) : d;
            world->TouchMove(Pixel(finger));
            world->Step();
        }
    }
};

// The scraper knocks dirt off where its blade is drawn: its picture's pivot is the middle of the
// blade's edge, and the steel reaches a fifth of the picture's height above it.
TEST_F(ScraperSweepTest, TheScraperTouchesTheDirtWithItsBladeAsDrawn) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    SlideIn();
    eng::SceneObject* scraper = view->scraper.Get();
    ASSERT_TRUE(scraper);
    const auto* picture = scraper->GetComponentInChildren<eng::SpriteRenderer>();
    ASSERT_TRUE(picture);
    const glm::vec2 edge(picture->GetTransform().Position());
    const eng::Bounds drawn = picture->Bounds();
    const glm::vec2 steel = edge + glm::vec2(0, 0.2f * (drawn.max.y - drawn.min.y));
    const game::BladeSweep::Box blade = *game::BladeSweep::Of(*scraper->GetComponent<eng::BoxCollider>());
    for (const glm::vec2 p : {edge, steel}) {
        EXPECT_TRUE(game::BladeSweep::Touches(blade, {0, 0}, {{p, p, p, p}, blade.nearZ, blade.farZ}))
            << p.x << ", " << p.y << " is not on the scraper's contact box";
    }
}

// The authored levels in four runs of ten, which the test runner may play side by side.
class EveryPieceTest : public ScraperSweepTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EveryPieceTest, EveryPieceTheBladePassesOverFallsOnceAtAnySpeedFromAnySide) {
    ASSERT_TRUE(Boot());
    const int32_t authored = game::ConfigMan::Instance()->GetMaxLevel();
    ASSERT_LE(authored, 40) << "the runs of ten below cover levels 1 to 40: add one";
    const int32_t first = GetParam();
    const int32_t last = std::min(first + 9, authored);
    ASSERT_GE(last, first);
    // Slow: steps shorter than the blade is high. Fast: the whole way in one event, a flick
    // of over 100 world units a second.
    const float slowStep = 0.3f;
    const glm::vec2 across(1, 0);
    const glm::vec2 up(0, 1);
    int strokes = 0;
    int scraped = 0;
    for (int32_t level = first; level <= last; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        game::TavrinGameView* view = OpenLevel(level);
        ASSERT_TRUE(view);
        game::DirtyClean* stage = game::DirtyClean::Instance.Get();
        if (!stage || view->cleanStep != game::CleanStep::Step1) continue;
        ++scraped;
        SlideIn();
        ASSERT_FALSE(stage->stopped);
        // The table plays far more pieces than the level declares; the masks play no part.
        stage->obstacleCount = std::numeric_limits<int32_t>::max() / 2;
        for (eng::Camera* camera : {view->glassCamera.Get(), view->cleanerCamera.Get()})
            camera->SetEnabled(false);
        eng::SceneObject* scraper = view->scraper.Get();
        ASSERT_TRUE(scraper);
        const auto* bladeCollider = scraper->GetComponent<eng::BoxCollider>();
        ASSERT_TRUE(bladeCollider);

        std::vector<PieceLayout> pieces;
        for (game::TavrinObstacle* piece :
             stage->GetSceneObject().GetComponentsInChildren<game::TavrinObstacle>()) {
            eng::SceneObject& o = piece->GetSceneObject();
            const auto* box = o.GetComponent<eng::BoxCollider>();
            ASSERT_TRUE(box) << o.Name();
            const eng::Transform& t = o.GetTransform();
            pieces.push_back({o.Name(), o.Parent(), t.LocalPosition(), t.LocalRotation(), t.LocalScale(),
                              box->Center(), box->Size()});
            o.SetActive(false);
        }
        ASSERT_FALSE(pieces.empty());
        const std::optional<eng::Rect> area = game::PlayArea::World();
        ASSERT_TRUE(area);

        for (const PieceLayout& layout : pieces) {
            SCOPED_TRACE(layout.name);
            const game::BladeSweep::Box blade = *game::BladeSweep::Of(*bladeCollider);
            eng::SceneObject* probe = Lay(layout);
            const game::BladeSweep::Box box = *game::BladeSweep::Of(*probe->GetComponent<eng::BoxCollider>());
            world->Scene().DestroyImmediate(probe);
            // Clear of the piece on either side and below and above it, the blade kept in the
            // play area as the game keeps it.
            auto clear = [&](glm::vec2 dir) {
                const float reach = Reach(blade, dir) + Reach(box, dir) + 0.1f;
                return game::PlayArea::Clamp(Middle(box) + dir * reach, *area);
            };
            const glm::vec2 left = clear(-across), right = clear(across), below = clear(-up),
                            above = clear(up);
            // One touch for the piece's eight strokes: a fresh copy of it for each, laid once the
            // finger is where the stroke starts. Between the strokes across and those up and down
            // the finger moves with no piece on the pane.
            const glm::vec2 offset = Middle(blade) - glm::vec2(scraper->GetTransform().Position());
            scraper->GetTransform().SetPosition({left - offset, stage->workZ});
            glm::vec2 finger = left;
            world->TouchDown(Pixel(finger));
            world->Step();
            struct Stroke {
                glm::vec2 to;
                bool fast;
                const char* name;
            };
            const Stroke table[] = {{right, false, "slow from the left"},
                                    {left, false, "slow from the right"},
                                    {right, true, "fast from the left"},
                                    {left, true, "fast from the right"},
                                    {below, true, nullptr},
                                    {above, false, "slow from below"},
                                    {below, false, "slow from above"},
                                    {above, true, "fast from below"},
                                    {below, true, "fast from above"}};
            for (const Stroke& stroke : table) {
                if (!stroke.name) {
                    MoveFinger(finger, stroke.to, 100);
                    continue;
                }
                SCOPED_TRACE(stroke.name);
                eng::SceneObject* piece = Lay(layout);
                auto* dirt = piece->GetComponent<game::TavrinObstacle>();
                const int before = stage->completedObstacleCount;
                MoveFinger(finger, stroke.to, stroke.fast ? 100 : slowStep);
                // What a flick is ahead of the scraper's speed the next frame makes up.
                if (stroke.fast) world->Step();
                EXPECT_TRUE(dirt->cleaned);
                EXPECT_EQ(stage->completedObstacleCount, before + 1);
                EXPECT_LT(glm::distance(Middle(*game::BladeSweep::Of(*bladeCollider)), stroke.to), 1e-3f)
                    << "the blade ends under the finger";
                world->Scene().DestroyImmediate(piece);
                ++strokes;
                if (HasFailure()) return;
            }
            world->TouchUp(Pixel(finger));
            world->Step();
        }
    }
    // Most levels open with scraping; each of them was played through.
    EXPECT_GE(scraped, 5) << strokes << " strokes";
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, EveryPieceTest, ::testing::Values(1, 11, 21, 31),
                         [](const ::testing::TestParamInfo<int32_t>& first) {
                             return "Levels" + std::to_string(first.param) + "To" +
                                    std::to_string(first.param + 9);
                         });

}  // namespace
}  // namespace test
