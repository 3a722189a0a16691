/*
 * Tests the back button of a game screen: a press plays the click sound, sets the time scale back
 * to 1 and switches to the selection scene. Both tests register a tiny template under the scene's
 * path and note the name of the scene that gets loaded; one calls the button's handler, the other
 * uses the back key.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/audio/AudioPlayer.h"
#include "game/screens/back/BackComponent.h"
#include "tests/game/screens/ScreenFixture.h"

namespace test {
namespace {

TEST_F(ScreenTest, BackButtonRestartsTheClockAndLeavesForTheSelection) {
    eng::Resources::Add<eng::Template>(
        "Scenes/SelectScene", eng::Template::FromText(R"({"objects": [{"name": "Apps"}]})", "Select.json"));
    std::string loaded;
    world->Scene().SetSceneLoadedListener([&](const std::string& name) { loaded = name; });
    eng::SceneObject* button = world->Scene().CreateObject("Back", canvas);
    auto* back = button->AddComponent<game::BackComponent>();
    // Stops the clock first, so that the scale of 1 checked below has to come from the handler.
    eng::Time::SetTimeScale(0.0f);

    const int32_t clicks = game::AudioPlayer::Instance()->EffectStarts("button");
    // Called by name through the type registry, so renaming the handler or leaving it unregistered
    // fails here.
    ASSERT_TRUE(eng::TypeRegistry::Instance().Invoke(*back, "OnBackClicked"));
    EXPECT_EQ(game::AudioPlayer::Instance()->EffectStarts("button"), clicks + 1);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(loaded.empty()) << "the switch waits for the end of the frame";
    world->Step();
    EXPECT_EQ(loaded, "SelectScene");
}

// Escape on the desktop, the back key on Android: the shown back button is pressed, a hidden
// one is not.
TEST_F(ScreenTest, TheBackKeyPressesTheShownBackButton) {
    eng::Resources::Add<eng::Template>(
        "Scenes/SelectScene", eng::Template::FromText(R"({"objects": [{"name": "Apps"}]})", "Select.json"));
    std::string loaded;
    world->Scene().SetSceneLoadedListener([&](const std::string& name) { loaded = name; });
    eng::SceneObject* button = world->Scene().CreateObject("Back", canvas);
    button->AddComponent<game::BackComponent>();

    button->SetActive(false);
    eng::Services::Require<eng::Input>("input")->BackKey();
    // Two frames give the press time to be seen and a scene switch, if one were asked for, time to
    // happen.
    world->Step(2);
    EXPECT_TRUE(loaded.empty());

    button->SetActive(true);
    world->Step();
    EXPECT_TRUE(loaded.empty()) << "a press is seen in one frame only";
    eng::Services::Require<eng::Input>("input")->BackKey();
    world->Step(2);
    EXPECT_EQ(loaded, "SelectScene");
}

}  // namespace
}  // namespace test
