// The toolbox's pictures, screen shape and debugging lines, on a headless engine run.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "game/core/Utils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using game::Utils;

// The atlas name is taken inside Tavrin when the last argument is false, so "UI" means Tavrin/UI;
// with true it is used as given. Comparing pointers shows that both spellings lead to one shared
// sprite, not to two equal copies.
TEST(DrawingUtilsTest, PicturesComeOutOfTheGamesAtlasOrOfOneNamedInFull) {
    test::TestWorld world;
    const std::shared_ptr<eng::Sprite> blue = Utils::GetSpriteFrame("UI", "button_blue", false);
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->Name(), "button_blue");
    EXPECT_EQ(Utils::GetSpriteFrame("Tavrin/UI", "button_blue", true), blue)
        << "the same atlas, named in full";

    test::LogCapture log;
    EXPECT_EQ(Utils::GetSpriteFrame("UI", "no_such_frame", false), nullptr);
    // The message spells the atlas out in full although the call only said "UI", so the log shows
    // where the lookup really went.
    EXPECT_TRUE(log.Contains("Tavrin/UI has no frame \"no_such_frame\""));
    EXPECT_EQ(Utils::GetSpriteFrame("UI", "button_blue", true), nullptr)
        << "no atlas \"UI\" outside the game's";

    auto* image = world.Scene().CreateObject("Image")->AddComponent<eng::UiImage>();
    Utils::SetSpriteFrame(image, "UI", "button_blue", false);
    EXPECT_EQ(image->sprite, blue);
    // A failed lookup still overwrites: the image holds blue from the step above and must end up
    // with no sprite, not with the old one.
    Utils::SetSpriteFrame(image, "UI", "no_such_frame", false);
    EXPECT_EQ(image->sprite, nullptr);
    Utils::SetSpriteFrame(nullptr, "UI", "button_blue", false);  // nothing to set, nothing happens
}

// 720 units wide, as tall as the screen's shape makes that; a wide window's game is its column.
TEST(DrawingUtilsTest, TheScreenIsSevenHundredTwentyUnitsWide) {
    struct Case {
        int width, height;
        bool portraitColumn;
        glm::vec2 size;
    } cases[] = {{360, 640, false, {720, 1280}},
                 {540, 1170, false, {720, 1560}},
                 {768, 1024, false, {720, 960}},
                 {1280, 720, true, {720, 1280}}};
    // The height is 720 times height over width: 540x1170 gives 720 * 1170 / 540 = 1560. The
    // 1280x720 window runs as a portrait column, so its size comes from a 9:16 strip instead of
    // the window.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        test::TestWorldOptions options;
        options.width = c.width;
        options.height = c.height;
        options.portraitColumn = c.portraitColumn;
        test::TestWorld world(options);
        const glm::vec2 size = Utils::GetScreenSize();
        EXPECT_FLOAT_EQ(size.x, c.size.x);
        EXPECT_NEAR(size.y, c.size.y, 1.0f);
    }
}

TEST(DrawingUtilsTest, ALineRunsFromStartToEndUnderItsParentThinAndOverWhatItCrosses) {
    test::TestWorld world;
    eng::SceneObject* parent = world.Scene().CreateObject("Parent");
    parent->SetLayer(5);
    // The parent is moved and scaled so that local and world points differ; under a plain parent a
    // line that confused the two would still pass.
    parent->GetTransform().SetPosition({1, 1, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    const eng::Color red(1, 0, 0, 0.5f);
    eng::SceneObject* line = Utils::DrawLine({-1, 2, 0}, {3, -2, 0}, red, parent);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Parent(), parent);
    EXPECT_EQ(line->Layer(), 5);
    EXPECT_EQ(line->GetTransform().Position(), glm::vec3(-1, 2, 0));
    auto* renderer = line->GetComponent<eng::LineRenderer>();
    ASSERT_TRUE(renderer);
    ASSERT_EQ(renderer->positions.size(), 2u);
    // The renderer's points are local to the line, so they go through its matrix before comparing.
    // The line runs (4, -4, 0) in the world; under the parent's scale of 2, with no scale of its
    // own, that is stored as (2, -2, 0).
    const glm::mat4& toWorld = line->GetTransform().LocalToWorld();
    EXPECT_EQ(glm::vec3(toWorld * glm::vec4(renderer->positions[0], 1)), glm::vec3(-1, 2, 0));
    EXPECT_EQ(glm::vec3(toWorld * glm::vec4(renderer->positions[1], 1)), glm::vec3(3, -2, 0));
    EXPECT_FLOAT_EQ(renderer->startWidth, 0.1f);
    EXPECT_FLOAT_EQ(renderer->endWidth, 0.1f);
    EXPECT_EQ(renderer->startColor, red);
    EXPECT_EQ(renderer->endColor, red);
    const std::shared_ptr<eng::Material> material = renderer->DrawMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Blend(), eng::BlendMode::Alpha);
    EXPECT_FALSE(material->DepthWrite());
    EXPECT_EQ(material->Cull(), eng::CullMode::Off);

    // Without a parent the line lies at the scene's root.
    EXPECT_EQ(Utils::DrawLine({0, 0, 0}, {1, 0, 0}, red, nullptr)->Parent(), nullptr);
}

}  // namespace
