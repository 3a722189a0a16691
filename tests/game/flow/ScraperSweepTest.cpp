#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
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
    // The screen is never needed here.
    int ScreenEvery() const override { return 1 << 20; }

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

TEST_F(ScraperSweepTest, EveryPieceTheBladePassesOverFallsOnceAtAnySpeedFromAnySide) {
    ASSERT_TRUE(Boot());
    const int32_t levels = game::ConfigMan::Instance()->GetMaxLevel();
    ASSERT_GE(levels, 40);
    // Slow: steps shorter than the blade is high. Fast: the whole way in one event, a flick
    // of some 70 world units a second.
    const float slowStep = 0.25f;
    const glm::vec2 directions[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int strokes = 0;
    for (int32_t level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        game::TavrinGameView* view = OpenLevel(level);
        ASSERT_TRUE(view);
        game::DirtyClean* stage = game::DirtyClean::Instance.Get();
        if (!stage || view->cleanStep != game::CleanStep::Step1) continue;
        SlideIn();
        ASSERT_FALSE(stage->stopped);
        // The table plays far more pieces than the level declares.
        stage->obstacleCount = std::numeric_limits<int32_t>::max() / 2;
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
            for (const glm::vec2 dir : directions) {
                for (const bool fast : {false, true}) {
                    SCOPED_TRACE(layout.name + (fast ? " fast" : " slow") + " along (" +
                                 std::to_string(dir.x) + ", " + std::to_string(dir.y) + ")");
                    eng::SceneObject* piece = Lay(layout);
                    auto* dirt = piece->GetComponent<game::TavrinObstacle>();
                    const game::BladeSweep::Box box =
                        *game::BladeSweep::Of(*piece->GetComponent<eng::BoxCollider>());
                    const game::BladeSweep::Box blade = *game::BladeSweep::Of(*bladeCollider);
                    // From clear of the piece on one side to clear of it on the other, the blade
                    // kept in the play area as the game keeps it.
                    const float reach = Reach(blade, dir) + Reach(box, dir) + 0.1f;
                    const glm::vec2 start = game::PlayArea::Clamp(Middle(box) - dir * reach, *area);
                    const glm::vec2 end = game::PlayArea::Clamp(Middle(box) + dir * reach, *area);
                    const glm::vec2 offset = Middle(blade) - glm::vec2(scraper->GetTransform().Position());
                    scraper->GetTransform().SetPosition({start - offset, stage->workZ});
                    const int before = stage->completedObstacleCount;

                    glm::vec2 finger = start;
                    world->TouchDown(Pixel(finger));
                    world->Step();
                    MoveFinger(finger, end, fast ? 2 * reach : slowStep);
                    world->TouchUp(Pixel(finger));
                    world->Step();
                    EXPECT_TRUE(dirt->cleaned);
                    EXPECT_EQ(stage->completedObstacleCount, before + 1);
                    EXPECT_LT(glm::distance(Middle(*game::BladeSweep::Of(*bladeCollider)), end), 1e-3f)
                        << "the blade ends under the finger";
                    world->Scene().DestroyImmediate(piece);
                    ++strokes;
                    if (HasFailure()) return;
                }
            }
        }
    }
    // Every authored piece, eight times.
    EXPECT_GT(strokes, 8 * 1500) << strokes;
}

}  // namespace
}  // namespace test
