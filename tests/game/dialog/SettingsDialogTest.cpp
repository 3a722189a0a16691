/*
 * Opens the settings dialog and presses its rows by path, then checks three places that have to
 * agree: the stored preference, the on and off pictures, and what the audio player or the scripted
 * SDK really does. Switches are tested in both directions, so that silence is shown to come from
 * the switch and not from a sound or vibration that never worked. The remaining tests cover the
 * version label, the feedback mail and closing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Loc.h"
#include "game/core/constants/AppConstant.h"
#include "game/dialog/settings/SettingComponent.h"
#include "tests/game/dialog/CommonDialogsFixture.h"

using game::AudioPlayer;
using game::SettingComponent;

namespace test {
namespace {

class SettingsDialogTest : public CommonDialogsTest {
  protected:
    SettingComponent* Open() {
        SettingComponent* dialog = SettingComponent::CreateAndPop();
        EXPECT_NE(dialog, nullptr);
        world->StepSeconds(0.3f);
        return dialog;
    }
    // An unset reference counts as hidden, so a missing picture fails the checks that expect it to
    // show.
    static bool Shown(const eng::Ref<eng::SceneObject>& object) { return object && object->ActiveSelf(); }
};

TEST_F(SettingsDialogTest, OpensFromItsUnprefixedTemplateWithTheVersionAndTheStoredSwitches) {
    // Stored before opening, since the dialog takes its pictures from the preferences. Vibration
    // is the one switch changed here, so the sound and music rows are expected to show on.
    eng::Prefs::SetInt(AudioPlayer::VibrateOnKey, 0);
    sdk->SetStringResult("getVersion", "1.4.2");
    SettingComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Dialogs().IsTopestDialog(&dialog->GetSceneObject()));
    ASSERT_TRUE(dialog->lblVersion);
    EXPECT_EQ(dialog->lblVersion->text, "v1.4.2");
    EXPECT_FALSE(Shown(dialog->ndVibrateOn));
    EXPECT_TRUE(Shown(dialog->ndVibrateOff));
    EXPECT_TRUE(Shown(dialog->ndAudioOn));
    EXPECT_FALSE(Shown(dialog->ndAudioOff));
    EXPECT_TRUE(Shown(dialog->ndMusicOn));
}

// Each row's press flips its preference and its picture, and a second press flips them back.
TEST_F(SettingsDialogTest, EachSwitchFlipsItsPreferenceAndItsPicture) {
    struct Row {
        const char* button;
        const char* key;
        // Pointers to members let the table name the pictures before a dialog exists; they are
        // applied to the open one with ->* in the loop.
        eng::Ref<eng::SceneObject> SettingComponent::*on;
        eng::Ref<eng::SceneObject> SettingComponent::*off;
    };
    const Row rows[] = {
        {"Window/Sound", AudioPlayer::EffectOnKey, &SettingComponent::ndAudioOn,
         &SettingComponent::ndAudioOff},
        {"Window/Music", AudioPlayer::MusicOnKey, &SettingComponent::ndMusicOn,
         &SettingComponent::ndMusicOff},
        {"Window/Vibrate", AudioPlayer::VibrateOnKey, &SettingComponent::ndVibrateOn,
         &SettingComponent::ndVibrateOff},
    };
    SettingComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        Press(dialog->GetSceneObject(), row.button);
        // The fallback is the opposite of the expected value, here 1 against 0 and further down 0
        // against 1. A preference that was not written therefore fails the check instead of
        // passing by default.
        EXPECT_EQ(eng::Prefs::GetInt(row.key, 1), 0);
        EXPECT_FALSE(Shown(dialog->*row.on));
        EXPECT_TRUE(Shown(dialog->*row.off));
        Press(dialog->GetSceneObject(), row.button);
        EXPECT_EQ(eng::Prefs::GetInt(row.key, 0), 1);
        EXPECT_TRUE(Shown(dialog->*row.on));
        EXPECT_FALSE(Shown(dialog->*row.off));
    }
}

TEST_F(SettingsDialogTest, EffectsOffStopsWhatSoundsAndSilencesLaterEffectsButNotItsOwnClick) {
    SettingComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The spray loops, so it cannot end by itself and be mistaken for one stopped by the switch.
    Audio().PlayEffectByKey("Spray1", true, 1.0f, 1.0f);
    world->Step();
    ASSERT_FALSE(Audio().Effects().empty()) << "the looping spray was not started";
    const eng::Ref<eng::AudioSource> spray = Audio().Effects().back();
    ASSERT_TRUE(spray);
    ASSERT_TRUE(spray->IsPlaying());

    // The starts are compared with this count and not with zero, so clicks made earlier do not
    // matter.
    const int32_t clicks = Audio().EffectStarts("button");
    Press(dialog->GetSceneObject(), "Window/Sound");
    // Stopped, and then swept away with its object.
    EXPECT_TRUE(!spray || !spray->IsPlaying()) << "the looping spray stops with the switch";
    EXPECT_EQ(Audio().EffectStarts("button"), clicks + 1) << "switching off still clicks";

    world->StepSeconds(1.0f);
    // Read directly before the request with no frame in between, so a change in size could only
    // come from that request.
    const size_t before = Audio().Effects().size();
    Audio().PlayEffectByKey("add_diamonds");
    EXPECT_EQ(Audio().Effects().size(), before) << "an effect asked for with effects off is not played";

    Press(dialog->GetSceneObject(), "Window/Sound");
    // The click belongs to switching off alone: the count stays at clicks + 1 after the second
    // press.
    EXPECT_EQ(Audio().EffectStarts("button"), clicks + 1) << "switching on is silent";
    Audio().PlayEffectByKey("add_diamonds");
    EXPECT_TRUE(Audio().IsPlayingEffect("add_diamonds"));
}

TEST_F(SettingsDialogTest, VibrationOffSendsNoVibrateCall) {
    SettingComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Press(dialog->GetSceneObject(), "Window/Vibrate");
    // Forgets whatever the press itself sent, so the three requests below are judged alone.
    sdk->ClearCalls();
    Audio().VibrateShort();
    Audio().VibrateLong();
    Audio().Vibrate(AudioPlayer::LightVibration);
    EXPECT_TRUE(sdk->CallsTo("vibrateShort").empty());
    EXPECT_TRUE(sdk->CallsTo("vibrateLong").empty());
    EXPECT_TRUE(sdk->CallsTo("vibrate").empty());

    // Switching back on shows that the same request does reach the SDK, so the empty lists above
    // were the switch's doing.
    Press(dialog->GetSceneObject(), "Window/Vibrate");
    Audio().VibrateShort();
    EXPECT_EQ(sdk->CallsTo("vibrateShort").size(), 1u);
}

TEST_F(SettingsDialogTest, MusicPausesAndResumesWithItsSwitch) {
    Audio().PlayMusicByKey("Spray1", true);
    world->Step();
    ASSERT_EQ(Audio().Musics().size(), 1u);
    // A plain pointer is enough here because the switch pauses the music and keeps its source,
    // whereas a stopped effect is swept away with its object.
    eng::AudioSource* music = Audio().Musics().front().Get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->IsPlaying());

    SettingComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Press(dialog->GetSceneObject(), "Window/Music");
    EXPECT_TRUE(music->IsPaused());
    EXPECT_FALSE(Audio().IsMusicPlaying());
    Press(dialog->GetSceneObject(), "Window/Music");
    EXPECT_FALSE(music->IsPaused());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(Audio().IsMusicPlaying());
}

TEST_F(SettingsDialogTest, ContactSendsTheFeedbackMailAndCloseTakesTheDialogAway) {
    SettingComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const eng::Ref<eng::SceneObject> view(&dialog->GetSceneObject());
    Press(*view, "Window/Contact");
    const auto mails = sdk->CallsTo("sendEmail");
    ASSERT_EQ(mails.size(), 1u);
    // The argument count is asserted first, since the checks below index up to 2.
    ASSERT_EQ(mails[0].args.size(), 3u);
    EXPECT_EQ(mails[0].args[0].Text(), game::AppConstant::FeedBackEmail());
    EXPECT_EQ(mails[0].args[1].Text(), eng::Loc::Text("app_name") + eng::Loc::Text("feed_back_title"));
    // The literal backs up the line above, which would also pass if both lookups failed in the
    // same way. The two texts are joined without a separator, so the space before "Feedback" has
    // to come from one of them.
    EXPECT_EQ(mails[0].args[1].Text(), "Glass Cleaner Feedback");
    EXPECT_EQ(mails[0].args[2].Text(), eng::Loc::Text("feed_back_content"));

    Press(*view, "Window/Close");
    EXPECT_FALSE(view);
    EXPECT_FALSE(Dialogs().HasDialog());
}

}  // namespace
}  // namespace test
