/*
 * Checks the icons that fly from a source to a target: how many are emitted and when, the path
 * they take, and the two reports a flight gives, for the first and for the last landing. A test
 * counts frames itself, and IconLog and Reports write down events against that one counter, so
 * landings seen on the canvas can be matched with the callbacks. For this the counter is raised
 * before each step and the canvas scanned after it. Later tests take away the screen or the canvas
 * and expect both reports to arrive all the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiImage.h"
#include "game/core/constants/AppConstant.h"
#include "game/effects/EffectMan.h"
#include "tests/game/effects/EffectsFixture.h"
#include "tests/support/LogCapture.h"

using game::EffectMan;

namespace test {
namespace {

constexpr glm::vec3 Source{360, 140, 0};
constexpr glm::vec3 Target{360, 1140, 0};  // 1000 units above

// Follows every icon on the interface root: when it appeared and when it went, in frames.
struct IconLog {
    // born and gone are frame numbers, and gone stays at -1 for as long as the icon exists. The
    // name is copied because it is still needed once the node has been destroyed.
    struct Life {
        eng::Ref<eng::SceneObject> node;
        std::string name;
        int born = 0;
        int gone = -1;
    };
    void Scan(const eng::SceneObject& canvas, int frame) {
        for (const auto& child : canvas.Children()) {
            if (child->Name() == "Backdrop" || child->Name() == "Screen") continue;
            // Compared by address through the reference, which yields null for a destroyed node,
            // so a new icon placed at an old one's address still counts as new.
            const bool known = std::any_of(lives.begin(), lives.end(),
                                           [&](const Life& l) { return l.node.Get() == child.get(); });
            if (!known) lives.push_back({eng::Ref<eng::SceneObject>(child.get()), child->Name(), frame});
        }
        for (Life& life : lives) {
            // Set just once, in the first scan that finds the node gone, so later scans cannot
            // move the landing frame.
            if (life.gone < 0 && !life.node) life.gone = frame;
        }
    }
    int Flying() const {
        return static_cast<int>(
            std::count_if(lives.begin(), lives.end(), [](const Life& l) { return l.gone < 0; }));
    }
    int Named(const std::string& name) const {
        return static_cast<int>(
            std::count_if(lives.begin(), lives.end(), [&](const Life& l) { return l.name == name; }));
    }
    std::vector<Life> lives;
};

// What one flight reported, with the frame of each report.
struct Reports {
    // The counter is captured by reference, so each report reads the frame in which it arrives.
    // Both this object and the counter must therefore outlive the flight.
    EffectMan::FinishCallback Callback(const int& frame) {
        return [this, &frame](int32_t stage) {
            stages.push_back(stage);
            frames.push_back(frame);
        };
    }
    std::vector<int32_t> stages;
    std::vector<int> frames;
};

class EffectManTest : public EffectsTest {
  protected:
    static std::shared_ptr<eng::Template> Diamond() {
        return eng::Resources::Load<eng::Template>(game::AppConstant::GamePrefix() +
                                                   EffectMan::DiamondViewPath);
    }
    // Steps until every icon has gone and nothing is reported any more, scanning each frame.
    void FlyOut(float maxSeconds) {
        // Runs the full time given, even after the last icon has landed, so a late or repeated
        // report would still be recorded.
        const int last = frame + static_cast<int>(maxSeconds / world->FrameTime());
        while (frame < last) {
            ++frame;  // before the step, so reports made in it carry its number
            world->Step();
            icons.Scan(*canvas, frame);
        }
    }
    static EffectMan& Effects() { return *EffectMan::Instance(); }

    int frame = 0;
    IconLog icons;
};

TEST_F(EffectManTest, TenIconsBurstUnderTheCanvasFlyInAndReportFirstAndLastLandingOnce) {
    Boot(1.0f / 60.0f);
    ASSERT_TRUE(Diamond());
    Reports reports;
    Effects().Play(0, Diamond(), Source, Target, 10, reports.Callback(frame));
    // Scanned before any step: Play itself emits the first icon, which gets frame 0 as its birth
    // and still stands exactly at the source.
    icons.Scan(*canvas, frame);
    ASSERT_FALSE(icons.lives.empty()) << "the first step runs at once";
    EXPECT_EQ(icons.lives.front().node->GetTransform().Position(), Source);

    float widestSpread = 0;
    int mostFlying = 0;
    const int last = static_cast<int>(3.0f * 60);
    while (frame < last) {
        ++frame;
        world->Step();
        icons.Scan(*canvas, frame);
        mostFlying = std::max(mostFlying, icons.Flying());
        for (const auto& life : icons.lives) {
            const eng::SceneObject* node = life.node.Get();
            // Landed icons stay in the log with an empty reference and are passed over.
            if (!node) continue;
            EXPECT_EQ(node->Parent(), canvas);
            EXPECT_GT(node->SiblingIndex(), backdrop->SiblingIndex()) << "drawn over the screen";
            EXPECT_EQ(node->GetTransform().LocalScale(), glm::vec3(1));
            const auto* image = node->GetComponent<eng::UiImage>();
            ASSERT_NE(image, nullptr);
            EXPECT_FALSE(image->raycastTarget) << "icons never catch a touch";
            // Burst point within 400 of the source, then a straight line to the target: never
            // further than 400 from the flight's line.
            const glm::vec3 p = node->GetTransform().Position();
            // Source and target share x and z, so height alone tells how far along the line an
            // icon is: at y 640 that is (640 - 140) / 1000 = 0.5, and its distance is taken from
            // (360, 640). The clamp keeps icons that burst below the source measured against the
            // source itself.
            const float along = std::clamp((p.y - Source.y) / 1000.0f, 0.0f, 1.0f);
            const float spread = glm::distance(p, Source + (Target - Source) * along);
            EXPECT_LE(spread, 400.5f);
            widestSpread = std::max(widestSpread, spread);
        }
    }
    EXPECT_GT(widestSpread, 100.0f) << "the icons burst apart";
    ASSERT_EQ(icons.lives.size(), 10u);
    EXPECT_EQ(icons.Flying(), 0) << "every icon is destroyed on landing";
    // An icon lives about 1.02 s and the last one starts 0.27 s after the first, so nearly all of
    // them are in the air together.
    EXPECT_GE(mostFlying, 9);
    int firstLanding = last;
    int lastLanding = 0;
    for (const auto& life : icons.lives) {
        // A value of -1 would mean the icon never landed and would make the lifetime below
        // meaningless. Worked out, 0.4 x 2.303 / 0.9 is about 1.02 s, or some 61 frames, and the
        // tolerance of 0.03 s is a little under two frames.
        ASSERT_GE(life.gone, 0);
        // flyTime 1000 / 2500 = 0.4 s; from a tenth of full speed that takes ln(10) / 0.9 times
        // as long.
        EXPECT_NEAR((life.gone - life.born) / 60.0f, 1.02f, 0.03f);
        // Landing order is not assumed to follow emission order: the earliest and latest frames
        // are searched for, and the two reports must fall in exactly those.
        firstLanding = std::min(firstLanding, life.gone);
        lastLanding = std::max(lastLanding, life.gone);
    }
    EXPECT_EQ(reports.stages, (std::vector<int32_t>{EffectMan::FirstLanded, EffectMan::AllLanded}));
    ASSERT_EQ(reports.frames.size(), 2u);
    EXPECT_EQ(reports.frames[0], firstLanding);
    EXPECT_EQ(reports.frames[1], lastLanding);
    // One icon every 0.03 s: the tenth 0.27 s after the first.
    EXPECT_EQ(icons.lives.back().born, 16);
}

TEST_F(EffectManTest, AtTenFramesASecondTheFirstStepEmitsTwoIcons) {
    // With frames longer than the emission interval, one step has to emit several icons; the
    // number depends on the time passed and not on the frames drawn.
    Boot(0.1f);
    Reports reports;
    Effects().Play(0, Diamond(), Source, Target, 10, reports.Callback(frame));
    icons.Scan(*canvas, frame);
    EXPECT_EQ(icons.lives.size(), 2u);
    // 0.04 s left on the clock plus the next frame's 0.1: three more.
    ++frame;
    world->Step();
    icons.Scan(*canvas, frame);
    EXPECT_EQ(icons.lives.size(), 5u);
    FlyOut(3.0f);
    EXPECT_EQ(icons.lives.size(), 10u);
    EXPECT_EQ(reports.stages, (std::vector<int32_t>{EffectMan::FirstLanded, EffectMan::AllLanded}));
}

// A screen that asks for a flight as it starts.
class PayingScreen : public eng::Component {
    ENG_COMPONENT("PayingScreen")
  public:
    // Start runs during a step, so the flight is asked for from inside the frame and by a
    // component that may soon be destroyed.
    void Start() override { EffectMan::Instance()->Play(0, icon, Source, Target, 10, onFinish); }
    std::shared_ptr<eng::Template> icon;
    EffectMan::FinishCallback onFinish;
};

TEST_F(EffectManTest, AFlightGoesOnAfterTheScreenThatAskedForItIsGone) {
    Boot(1.0f / 60.0f);
    Reports reports;
    eng::SceneObject* screen = world->Scene().CreateObject("Screen", canvas);
    auto* paying = screen->AddComponent<PayingScreen>();
    // Filling these in after AddComponent is early enough, because Start waits for the step below.
    paying->icon = Diamond();
    paying->onFinish = reports.Callback(frame);
    ++frame;
    world->Step();
    icons.Scan(*canvas, frame);
    ASSERT_FALSE(icons.lives.empty());
    world->Scene().Destroy(screen);
    // Only 0.2 s, so the tenth icon, due 0.27 s after the first, has yet to appear. The full count
    // of ten further down proves that emission also goes on without the screen.
    FlyOut(0.2f);
    EXPECT_GT(icons.Flying(), 0);
    FlyOut(2.0f);
    EXPECT_EQ(icons.lives.size(), 10u);
    EXPECT_EQ(icons.Flying(), 0);
    EXPECT_EQ(reports.stages, (std::vector<int32_t>{EffectMan::FirstLanded, EffectMan::AllLanded}));
}

TEST_F(EffectManTest, AFlightWhoseCanvasGoesMidWayStillReportsBothLandings) {
    Boot(1.0f / 60.0f);
    Reports reports;
    Effects().Play(0, Diamond(), Source, Target, 10, reports.Callback(frame));
    // After 0.1 s some icons are flying and none has landed, so no report can have been made
    // before the canvas goes.
    FlyOut(0.1f);
    ASSERT_GT(icons.Flying(), 0);
    // As a scene switch takes the interface root and the icons on it.
    world->Scene().Destroy(canvas);
    world->Step();
    EXPECT_EQ(world->Scene().Find("DiamondView"), nullptr);
    // Icons that vanish with their canvas do not count as landed: the reports are still
    // outstanding here and come as time runs on.
    EXPECT_TRUE(reports.stages.empty());
    world->StepSeconds(2.0f);
    EXPECT_EQ(reports.stages, (std::vector<int32_t>{EffectMan::FirstLanded, EffectMan::AllLanded}));
}

TEST_F(EffectManTest, TwoFlightsRunTogetherEachWithItsOwnReportsAndIconsByTypeFromTheTemplateList) {
    Boot(1.0f / 60.0f);
    auto other = eng::Template::FromText(
        R"({"name": "StarView", "components": [{"type": "RectTransform", "sizeDelta": [48, 48]},
             {"type": "Image", "raycastTarget": false}]})",
        "StarView");
    ASSERT_TRUE(other);
    Reports diamonds;
    Reports stars;
    Reports diamondsAgain;
    Effects().Play(0, Diamond(), Source, Target, 10, diamonds.Callback(frame));
    Effects().Play(1, other, Target, Source, 5, stars.Callback(frame));
    // Type 0 is the first template ever passed, whatever this call passes.
    Effects().Play(0, other, Source, {600, 500, 0}, 3, diamondsAgain.Callback(frame));
    // Each of the three calls adds its template, so the list holds diamond, star, star. Type 0
    // reads the first entry and type 1 the second, which makes 10 + 3 = 13 diamonds and 5 stars.
    EXPECT_EQ(Effects().templateList.size(), 3u);
    FlyOut(3.0f);
    EXPECT_EQ(icons.Named("DiamondView"), 13);
    EXPECT_EQ(icons.Named("StarView"), 5);
    EXPECT_EQ(icons.Flying(), 0);
    // Each flight must give its own pair of reports; mixed-up bookkeeping would leave one list
    // short and another too long.
    for (const Reports* r : {&diamonds, &stars, &diamondsAgain}) {
        EXPECT_EQ(r->stages, (std::vector<int32_t>{EffectMan::FirstLanded, EffectMan::AllLanded}));
    }
}

TEST_F(EffectManTest, WithoutACanvasTheFlightIsLoggedAndReportedAtOnce) {
    Boot(1.0f / 60.0f);
    world->Scene().DestroyImmediate(canvas);
    // Capturing starts after the canvas is destroyed, so the count below covers the messages from
    // the flight onwards.
    LogCapture log;
    Reports reports;
    Effects().Play(0, Diamond(), Source, Target, 10, reports.Callback(frame));
    // Both reports arrive inside the Play call, before any step, so a caller that waits for the
    // last landing is not left waiting.
    EXPECT_EQ(reports.stages, (std::vector<int32_t>{EffectMan::FirstLanded, EffectMan::AllLanded}));
    EXPECT_EQ(log.Count("no \"Canvas\""), 1);
    // Further frames must neither repeat the reports nor bring up an icon late.
    world->Step(3);
    EXPECT_EQ(reports.stages.size(), 2u);
    EXPECT_EQ(world->Scene().Find("DiamondView"), nullptr);
}

}  // namespace
}  // namespace test
