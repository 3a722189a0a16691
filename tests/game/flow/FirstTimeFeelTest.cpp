#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/audio/AudioData.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/ScreenMusic.h"
#include "game/cleaning/feel/KnockOffScatter.h"
#include "game/cleaning/feel/MilestoneFeel.h"
#include "game/cleaning/feel/NextButtonBounce.h"
#include "game/cleaning/hint/FirstStrokeHint.h"
#include "game/cleaning/hint/StageGuide.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/cleaning/spray/PaintCleaner.h"
#include "game/effects/frames/DotMarch.h"
#include "game/services/ads/AdsManager.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/TempDir.h"

using namespace test;

namespace {

using game::AudioPlayer;
using game::CleanStep;

constexpr glm::vec2 PaneLow{-3.1f, -4.2f};
constexpr glm::vec2 PaneHigh{3.1f, 4.2f};

class FirstTimeFeelTest : public GameFlowTest {
  protected:
    // A run of the game on a data folder that outlives it, so a second run finds what the first
    // one saved.
    void RunOn(const std::string& dataDir) {
        if (world) world->Scene().RemoveHook(&shots);
        world.reset();
        game::Utils::SetClockForTests(StartMillis);
        sdk = std::make_shared<plat::ScriptedSdk>();
        TestWorldOptions options;
        options.width = ShotsDir() ? 720 : 360;
        options.height = ShotsDir() ? 1280 : 640;
        options.frameTime = Frame;
        options.dataDir = dataDir;
        options.screenEvery = FlowScreenEvery;
        world = std::make_unique<TestWorld>(options);
        // The SDK is the run's: each new run is handed its own.
        game::AndroidUtils::SetSdk(sdk);
        world->Scene().AddHook(&shots, 1 << 20);
        game::RegisterGameComponents();
    }

    template <class T>
    T* Find() const {
        return world->Scene().FindObjectOfType<T>();
    }

    // The one music track, or none.
    eng::AudioSource* Track() const {
        const auto& musics = AudioPlayer::Instance()->Musics();
        return musics.size() == 1 ? musics[0].Get() : nullptr;
    }
    static size_t ChildrenNamed(const eng::SceneObject& parent, const std::string& name) {
        size_t count = 0;
        for (const auto& child : parent.Children()) count += child->Name() == name ? 1 : 0;
        return count;
    }
    static std::string TrackName(const eng::AudioSource& source) {
        const auto* data = source.GetSceneObject().GetComponent<game::AudioData>();
        return data ? data->name : "";
    }
};

TEST_F(FirstTimeFeelTest, ANewPlayerIsShownTheStrokeUntilTheFirstTouchAndNeverAgain) {
    TempDir data;
    RunOn(data.Path());
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    game::FirstStrokeHint* hint = Find<game::FirstStrokeHint>();
    ASSERT_TRUE(hint);
    // Not while the scraper slides in; then the hand and its dotted path.
    EXPECT_FALSE(hint->IsShowing());
    world->StepSeconds(game::FirstStrokeHint::ShowDelay + 0.2f);
    ASSERT_TRUE(hint->IsShowing());
    ASSERT_TRUE(hint->Hand());
    EXPECT_TRUE(hint->Hand()->ActiveInHierarchy());
    ASSERT_TRUE(hint->Trail());
    EXPECT_GT(hint->Trail()->dots.size(), 10u);
    // The hand moves along the path.
    const glm::vec3 before = hint->Hand()->GetTransform().Position();
    world->StepSeconds(0.6f);
    EXPECT_GT(glm::distance(before, hint->Hand()->GetTransform().Position()), 0.5f);
    EXPECT_FALSE(game::StageGuide::IsGuided(CleanStep::Step1));
    Snapshot("feel-hand");

    // The first touch on the glass hides it and is remembered.
    world->Tap(Pixel({0, 0}));
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_FALSE(hint->Hand());
    EXPECT_TRUE(StoredRecord().value("guided", false));
    EXPECT_TRUE(game::StageGuide::IsGuided(CleanStep::Step1));
    // The spray stage is a kind of its own: it still has its hint to come.
    EXPECT_FALSE(game::StageGuide::IsGuided(CleanStep::Step2));

    // The next run of the game opens level 1 without the hand.
    RunOn(data.Path());
    ASSERT_TRUE(Boot());
    world->StepSeconds(2.0f);
    hint = Find<game::FirstStrokeHint>();
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_FALSE(hint->Hand());
    Snapshot("feel-second-run-no-hand");
    world.reset();
}

// The stroke's path is dotted evenly along its zigzag, the dots pop in from its start, and then
// bright bands march along it towards its end.
TEST_F(FirstTimeFeelTest, TheStrokePathIsDottedEvenlyAndItsDotsMarchTowardsItsEnd) {
    using game::FirstStrokeHint;
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    FirstStrokeHint* hint = Find<FirstStrokeHint>();
    ASSERT_TRUE(hint);
    world->StepSeconds(FirstStrokeHint::ShowDelay + 0.2f);
    ASSERT_TRUE(hint->Trail());
    const game::DottedLine& trail = *hint->Trail();
    const std::vector<glm::vec3> path = FirstStrokeHint::StrokePath(*view);
    ASSERT_EQ(path.size(), 4u);
    // Every segment keeps its start and leaves its end out: ceil(length / spacing) dots each.
    size_t expected = 0;
    std::vector<size_t> corners;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        corners.push_back(expected);
        expected +=
            static_cast<size_t>(std::ceil(glm::distance(path[i], path[i + 1]) / FirstStrokeHint::DotSpacing));
    }
    ASSERT_EQ(trail.positions.size(), expected);
    EXPECT_EQ(trail.dots.size(), expected);
    for (size_t s = 0; s < corners.size(); ++s) EXPECT_EQ(trail.positions[corners[s]], path[s]);
    for (size_t i = 1; i < trail.positions.size(); ++i) {
        const float gap = glm::distance(trail.positions[i - 1], trail.positions[i]);
        if (std::find(corners.begin(), corners.end(), i) != corners.end()) {
            EXPECT_LE(gap, FirstStrokeHint::DotSpacing + 1e-4f) << "round the corner at " << i;
        } else {
            EXPECT_NEAR(gap, FirstStrokeHint::DotSpacing, 1e-4f) << i;
        }
    }
    const auto scaleOf = [&](size_t i) { return trail.dots[i]->GetTransform().LocalScale().x; };
    // Shortly after showing, the start of the path is dotted and its end not yet.
    EXPECT_GT(scaleOf(0), 0.0f);
    EXPECT_EQ(scaleOf(expected - 1), 0.0f);

    // Once all are in, each dot swells as a band passes; a band reaches dot 3 about
    // spacing / speed seconds before dot 4, so it marches from the start towards the end.
    world->StepSeconds(2.0f);
    EXPECT_GT(scaleOf(expected - 1), 0.0f);
    const auto* march = trail.GetSceneObject().GetComponent<game::DotMarch>();
    ASSERT_TRUE(march);
    const float period = march->wavelength / march->marchSpeed;
    float best[2] = {0, 0};
    float when[2] = {0, 0};
    for (float t = 0; t < period; t += Frame) {
        world->Step();
        for (size_t k = 0; k < 2; ++k) {
            if (scaleOf(3 + k) > best[k]) best[k] = scaleOf(3 + k), when[k] = t;
        }
    }
    EXPECT_GT(best[0], FirstStrokeHint::DotSize * march->bandScale * 0.95f);
    const float lead = std::fmod(when[1] - when[0] + period, period);
    EXPECT_NEAR(lead, FirstStrokeHint::DotSpacing / march->marchSpeed, 2.5f * Frame);
}

TEST_F(FirstTimeFeelTest, TheSprayStageHasItsOwnHintKeptInItsOwnPreference) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    game::FirstStrokeHint* hint = Find<game::FirstStrokeHint>();
    // Leave the scrape stage untouched: its hint goes with it, unanswered.
    world->StepSeconds(1.0f);
    ASSERT_TRUE(hint->IsShowing());
    view->ClickNext();
    world->Step();
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_FALSE(game::StageGuide::IsGuided(CleanStep::Step1));
    ASSERT_EQ(view->cleanStep, CleanStep::Step2);
    world->StepSeconds(1.0f);
    ASSERT_TRUE(hint->IsShowing());
    world->Tap(Pixel({0, 0}));
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_EQ(eng::Prefs::GetInt(game::StageGuide::SprayGuidedKey), 1);
    EXPECT_FALSE(game::StageGuide::IsGuided(CleanStep::Step3));
}

TEST_F(FirstTimeFeelTest, TheLevelMusicPlaysPausesWithTheSwitchAndAnAdAndCarriesOnToTheNextLevel) {
    ASSERT_TRUE(Boot());
    eng::AudioSource* track = Track();
    ASSERT_TRUE(track);
    EXPECT_EQ(TrackName(*track), AudioPlayer::GetAudioName(game::ScreenMusic::LevelMusic));
    EXPECT_TRUE(track->loop);
    EXPECT_FLOAT_EQ(track->volume, AudioPlayer::MusicVolume);
    EXPECT_TRUE(track->IsPlaying());
    EXPECT_FALSE(track->IsPaused());
    EXPECT_TRUE(AudioPlayer::Instance()->IsMusicPlaying());

    // The music switch, as the settings dialog turns it: off pauses, on resumes.
    AudioPlayer::SetMusicOn(false);
    AudioPlayer::Instance()->PauseMusics();
    world->Step();
    EXPECT_TRUE(track->IsPaused());
    EXPECT_FALSE(AudioPlayer::Instance()->IsMusicPlaying());
    AudioPlayer::SetMusicOn(true);
    AudioPlayer::Instance()->ResumeMusics();
    world->Step();
    EXPECT_FALSE(track->IsPaused());
    EXPECT_TRUE(AudioPlayer::Instance()->IsMusicPlaying());

    // An interstitial silences it for as long as it is on screen.
    game::AdsManager* ads = game::AdsManager::Instance();
    ads->OnAdStart();
    world->Step();
    EXPECT_TRUE(track->IsPaused());
    ads->OnAdFinished(R"({"channelName":"admob"})");
    world->Step();
    EXPECT_FALSE(track->IsPaused());
    EXPECT_TRUE(track->IsPlaying());

    // The next level reloads the screen under the same loop: the track goes on, not over.
    const eng::Ref<eng::AudioSource> same(track);
    world->Scene().LoadScene("Tavrin_GameScene");
    world->Step(3);
    ASSERT_TRUE(WaitForLevel());
    ASSERT_TRUE(same);
    EXPECT_EQ(Track(), same.Get());
    EXPECT_TRUE(same->IsPlaying());

    // A screen without the level's loop stops it.
    world->Scene().LoadScene("Demo");
    world->Step(3);
    EXPECT_FALSE(same);
    EXPECT_TRUE(AudioPlayer::Instance()->Musics().empty());
}

TEST_F(FirstTimeFeelTest, WithMusicOffTheLevelIsSilent) {
    // Stored by an earlier run, as the settings dialog keeps it.
    TempDir data;
    RunOn(data.Path());
    AudioPlayer::SetMusicOn(false);
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(AudioPlayer::Instance()->Musics().empty());
    world.reset();
}

TEST_F(FirstTimeFeelTest, HalfWayAndTheThresholdAreRewardedAndTheNextButtonBouncesIn) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    auto* feel = Find<game::MilestoneFeel>();
    auto* bounce = Find<game::NextButtonBounce>();
    auto* scatter = Find<game::KnockOffScatter>();
    ASSERT_TRUE(feel && bounce && scatter);
    SlideIn();
    game::DirtyClean* scrape = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(scrape);
    const auto path = Columns(PaneLow, PaneHigh, 0.9f);
    StrokeTool(*view->scraper, {0, 0}, path, 0.5f, [&] { return scrape->GetProgressPercent() >= 0.5f; });
    world->Step();
    EXPECT_EQ(feel->Rewards(), 1);
    EXPECT_TRUE(AudioPlayer::Instance()->IsPlayingEffect(game::MilestoneFeel::ChimeKey));
    // Twinkles pop over the glass, and are gone again a moment later.
    const eng::SceneObject& effects = feel->GetSceneObject();
    EXPECT_EQ(ChildrenNamed(effects, "Twinkle"), static_cast<size_t>(game::MilestoneFeel::TwinkleCount));
    // Every piece knocked off so far was flung with a spin, as a picture: the piece itself is
    // hidden and falls on as it always did.
    EXPECT_EQ(scatter->Scattered(), scrape->completedObstacleCount);
    EXPECT_GT(ChildrenNamed(effects, "Flung"), 0u);
    world->StepSeconds(0.25f);
    Snapshot("feel-half-way-twinkle");
    world->StepSeconds(1.5f);
    EXPECT_EQ(ChildrenNamed(effects, "Twinkle"), 0u);
    EXPECT_EQ(ChildrenNamed(effects, "Flung"), 0u);

    // The spray stage: its threshold is rewarded, and three seconds later the button bounces in
    // on the stage's own time.
    view->ClickNext();
    SlideIn();
    game::PaintCleaner* spray = game::PaintCleaner::Instance.Get();
    ASSERT_TRUE(spray);
    const int before = feel->Rewards();
    StrokeTool(*view->cleaner, {0, game::PaintCleaner::BubbleHeight}, Rows(PaneLow, PaneHigh, 1.2f), 0.2f,
               [&] { return spray->ended; });
    ASSERT_TRUE(spray->ended);
    world->Step();
    EXPECT_EQ(feel->Rewards(), before + 2);  // half way, then the threshold
    EXPECT_EQ(bounce->Arrivals(), 0);
    world->StepSeconds(game::TavrinGameView::NextButtonDelay);
    ASSERT_TRUE(view->nextButton->ActiveInHierarchy());
    EXPECT_EQ(bounce->Arrivals(), 1);
    EXPECT_LT(view->nextButton->GetTransform().LocalScale().x, 1.0f);
    Snapshot("feel-next-arrives");
    world->StepSeconds(game::NextButtonBounce::Seconds + 0.1f);
    EXPECT_NEAR(view->nextButton->GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

}  // namespace
