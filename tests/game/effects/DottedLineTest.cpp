/*
 * Checks a guide line built in two stages: DrawDottedLine lays out points along a segment in
 * positions, and Render makes a dot from the Dot template at each point. Both lists keep growing
 * from call to call until they are emptied, so the tests clear positions between cases. The dots
 * are children of the line's object, so the child count tells what is really in the scene.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/Template.h"
#include "game/effects/frames/DottedLine.h"
#include "tests/game/effects/EffectsFixture.h"

using game::DottedLine;

namespace test {
namespace {

class DottedLineTest : public EffectsTest {
  protected:
    void SetUp() override {
        Boot(1.0f / 60.0f);
        eng::SceneObject* object = world->Scene().CreateObject("Guide");
        // Away from the origin on purpose: dots placed relative to this object instead of in world
        // coordinates would miss the expected positions.
        object->GetTransform().SetPosition({5, 5, 0});
        line = object->AddComponent<DottedLine>();
        line->Dot = eng::Template::FromText(R"({"name": "Dot"})", "Dot.json");
    }
    size_t Children() const { return line->GetSceneObject().Children().size(); }

    DottedLine* line = nullptr;
};

TEST_F(DottedLineTest, PointsAreDeltaApartFromTheStartAndNeverReachTheEnd) {
    struct Case {
        glm::vec3 start, end;
        size_t points;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, 4},     // 0, 0.3, 0.6, 0.9
        {{2, 1, 0}, {2, 1.6f, 0}, 2},  // 0, 0.3; 0.6 would be the end
        {{1, 1, 1}, {1, 1, 1}, 0},     // no length, no points
    };
    for (const Case& c : cases) {
        line->positions.clear();
        line->DrawDottedLine(c.start, c.end);
        ASSERT_EQ(line->positions.size(), c.points);
        // Normalizing a zero vector divides by zero, so the case without length gets a plain zero
        // direction.
        const glm::vec3 direction = c.points ? glm::normalize(c.end - c.start) : glm::vec3(0);
        for (size_t i = 0; i < c.points; ++i) {
            const glm::vec3 expected = c.start + direction * (0.3f * static_cast<float>(i));
            EXPECT_LT(glm::length(line->positions[i] - expected), 1e-5f) << i;
        }
    }
    line->positions.clear();
    line->DrawDottedLine({0, 0, 0}, {1, 0, 0});
    line->DrawDottedLine({0, 1, 0}, {0, 1.5f, 0});
    EXPECT_EQ(line->positions.size(), 6u) << "segments add up";
}

TEST_F(DottedLineTest, RenderMakesScaledDotsAtThePointsEachTimeAndClearTakesThemAway) {
    line->DrawDottedLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(Children(), 0u) << "drawing lays out points only";
    line->Render();
    ASSERT_EQ(line->dots.size(), 4u);
    EXPECT_EQ(Children(), 4u);
    const eng::Transform& third = line->dots[2]->GetTransform();
    EXPECT_LT(glm::length(third.Position() - glm::vec3(0.6f, 0, 0)), 1e-5f);
    EXPECT_EQ(third.LocalScale(), glm::vec3(0.2f));
    line->Render();
    EXPECT_EQ(line->dots.size(), 8u) << "every dot twice";

    line->Clear();
    // The destroyed dots are counted as children only until the step has removed them.
    world->Step();
    EXPECT_TRUE(line->dots.empty());
    EXPECT_TRUE(line->positions.empty());
    EXPECT_EQ(Children(), 0u);
}

TEST_F(DottedLineTest, ClearWithoutPointsLeavesTheDotsAndASpacingOfZeroAddsNothing) {
    line->DrawDottedLine({0, 0, 0}, {1, 0, 0});
    line->Render();
    line->positions.clear();
    // Clear goes by the points, not the dots: with no points it returns without touching the four
    // dots.
    line->Clear();
    world->Step();
    EXPECT_EQ(Children(), 4u);

    // With no spacing the walk along the segment would never advance, so it has to add nothing
    // instead of looping for ever.
    line->Delta = 0;
    line->DrawDottedLine({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(line->positions.empty());
}

}  // namespace
}  // namespace test
