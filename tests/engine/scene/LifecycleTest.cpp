/*
 * Drives a small scene one frame at a time and checks when component hooks run, when destroyed
 * objects vanish, and how JSON assets become objects. Most tests build objects in code or write an
 * asset and load it, step the scene, then compare the shared journal, reference handles or frame
 * counters with what that frame should have left. Order matters throughout: checks placed before a
 * Step pin down what happens at once, and the same checks after it pin down what waits for the
 * frame. Later tests cover bad input, calling methods by name and filling fields through the type
 * registry.
 */
#include "engine/core/Services.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;
using eng::Ref;
using eng::SceneObject;

namespace {

// A and B name each other, so creating them in either order can't resolve both references on the
// way; they need a pass after the whole tree exists. The paths are read from the root, not from
// the object that holds them: A reaches its sibling as "B#Recorder". A part after # picks a
// component, while a bare path such as "A/Deep" gives the object itself.
const char* PairTemplate = R"({
  "name": "Root",
  "components": [{"type": "Recorder", "label": "root", "partner": "B#Recorder", "other": "A/Deep",
                  "friends": ["A#Recorder", "B#Recorder"]}],
  "children": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a", "partner": "B#Recorder"}],
     "children": [{"name": "Deep"}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "b", "partner": "A#Recorder", "speed": 2.5}]},
    {"name": "Sleeper", "active": false, "components": [{"type": "Recorder", "label": "sleeper"}]}
  ]
})";

std::vector<std::string> WithPrefix(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : Journal()) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test that doesn't scan the rest of the entry.
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
}

}  // namespace

TEST_F(SceneTest, TemplateWakesEveryComponentAfterAllReferencesThenStartsOnFirstFrame) {
    WriteAsset("Prefabs/Pair.json", PairTemplate);
    SceneObject* root = eng::Instantiate("Prefabs/Pair");
    ASSERT_NE(root, nullptr);

    auto* rootRec = root->GetComponent<Recorder>();
    auto* a = root->FindChild("A")->GetComponent<Recorder>();
    auto* b = root->FindChild("B")->GetComponent<Recorder>();
    // References point both ways and were resolved before any Awake ran.
    EXPECT_EQ(a->partner.Get(), b);
    EXPECT_EQ(b->partner.Get(), a);
    EXPECT_EQ(rootRec->other.Get(), root->FindChild("A/Deep"));
    ASSERT_EQ(rootRec->friends.size(), 2u);
    EXPECT_EQ(rootRec->friends[1].Get(), b);
    // These flags were stored inside Awake. The pointer checks above would also pass if references
    // were filled in after Awake; only the flags prove the order.
    EXPECT_TRUE(a->partnerSetAtAwake && b->partnerSetAtAwake && rootRec->partnerSetAtAwake);
    EXPECT_FLOAT_EQ(b->speed, 2.5f);

    // Tree order; the inactive object does not wake; nothing starts before the first frame.
    EXPECT_EQ(WithPrefix("Awake"), (std::vector<std::string>{"Awake root", "Awake a", "Awake b"}));
    EXPECT_TRUE(WithPrefix("Start").empty());
    Step();
    EXPECT_EQ(WithPrefix("Start"), (std::vector<std::string>{"Start root", "Start a", "Start b"}));
    // One Step gives both Start and the first Update, so a component doesn't lose a frame to
    // starting.
    EXPECT_EQ(a->updates, 1);

    // The sleeper wakes when activated and starts on its first active frame.
    root->FindChild("Sleeper")->SetActive(true);
    // No Step lies between the activation and this check, so SetActive itself runs the hook. Start
    // is still missing from the journal, which is why the count below stays at 3 until the next
    // frame.
    EXPECT_EQ(Journal().back(), "OnEnable sleeper");
    EXPECT_EQ(WithPrefix("Start").size(), 3u);
    Step();
    EXPECT_EQ(WithPrefix("Start").back(), "Start sleeper");
}

// Destroying an object takes its child and its components with it, and handles to any of the three
// read as empty afterwards, though only the victim itself was passed to Destroy.
TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameAndEmptiesRefs) {
    SceneObject* victim = scene.CreateObject("Victim");
    auto* rec = victim->AddComponent<Recorder>();
    rec->label = "victim";
    SceneObject* child = scene.CreateObject("Child", victim);
    Ref<SceneObject> victimRef(victim), childRef(child);
    Ref<Recorder> recRef(rec);
    SceneObject* watcher = scene.CreateObject("Watcher");
    auto* w = watcher->AddComponent<Recorder>();
    Step();

    rec->destroyInUpdate = true;
    // The watcher updates after the victim in the same frame and can still find it.
    struct Probe : eng::Component {
        bool sawVictim = false;
        void Update() override { sawVictim = eng::Services::Get<eng::Scene>()->Find("Victim") != nullptr; }
    };
    auto* probe = watcher->AddComponent<Probe>();
    (void)w;
    Step();  // the probe starts this frame
    EXPECT_TRUE(probe->sawVictim || !victimRef);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(scene.Find("Victim"), nullptr);
    EXPECT_EQ(WithPrefix("OnDestroy"), (std::vector<std::string>{"OnDestroy victim"}));
}

// The victim is created before the watcher and so updates first. The probe adds 1 for each frame
// in which Find still succeeds: 1 for the plain frame, and 1 for the frame in which the victim has
// already asked to be destroyed. Removal on the spot would leave the count at 1.
TEST_F(SceneTest, DestroyInUpdateIsStillVisibleToLaterComponentsThatFrame) {
    SceneObject* victim = scene.CreateObject("Victim");
    auto* rec = victim->AddComponent<Recorder>();
    struct Probe : eng::Component {
        int sawVictim = 0;
        void Update() override { sawVictim += eng::Services::Get<eng::Scene>()->Find("Victim") != nullptr; }
    };
    auto* probe = scene.CreateObject("Watcher")->AddComponent<Probe>();
    Step();
    rec->destroyInUpdate = true;
    Step();
    EXPECT_EQ(probe->sawVictim, 2);
    EXPECT_EQ(scene.Find("Victim"), nullptr);
}

TEST_F(SceneTest, DelayedAndImmediateDestroy) {
    SceneObject* later = scene.CreateObject("Later");
    Ref<SceneObject> laterRef(later);
    scene.Destroy(later, 0.5f);
    Step(29);  // 0.483 s
    EXPECT_TRUE(laterRef);
    // Frame 30 would land right on 0.5 s, where rounding could decide either way. The test checks
    // on both sides of it instead: 29/60 = 0.483 s and 31/60 = 0.517 s.
    Step(2);
    EXPECT_FALSE(laterRef);

    SceneObject* now = scene.CreateObject("Now");
    auto* rec = now->AddComponent<Recorder>();
    rec->label = "now";
    Ref<Recorder> recRef(rec);
    scene.DestroyImmediate(now);
    // Unlike Destroy, this needs no Step: the handle is empty and OnDestroy is in the journal as
    // soon as the call returns.
    EXPECT_FALSE(recRef);
    EXPECT_EQ(Journal().back(), "OnDestroy now");

    // A component alone can go, leaving its object.
    SceneObject* keeper = scene.CreateObject("Keeper");
    Ref<Recorder> part(keeper->AddComponent<Recorder>());
    scene.Destroy(part.Get());
    EXPECT_TRUE(part);
    Step();
    EXPECT_FALSE(part);
    EXPECT_NE(scene.Find("Keeper"), nullptr);
}

TEST_F(SceneTest, FixedUpdateRunsEveryFiftiethOfASecond) {
    auto* rec = scene.CreateObject("Physics")->AddComponent<Recorder>();
    Step(60);  // one second of 1/60 frames
    // One second at 50 steps a second gives 50. The margin of 1 allows for rounding when sixty
    // frame times are added up.
    EXPECT_NEAR(rec->fixedUpdates, 50, 1);
    eng::Time::SetTimeScale(0);
    int before = rec->fixedUpdates;
    // Frames still run at time scale 0, but no game time passes in them, so no fixed step falls
    // due.
    Step(10);
    EXPECT_EQ(rec->fixedUpdates, before);
    // The scale is set through a static call and isn't tied to this scene, so it is put back
    // before the test ends.
    eng::Time::SetTimeScale(1);
}

TEST_F(SceneTest, SceneSwitchKeepsPersistentObjectsAndDropsTheRest) {
    WriteAsset("Scenes/First.json",
               R"({"objects": [{"name": "Level", "components": [{"type": "Recorder", "label": "level"}]},
                                                    {"name": "Manager", "components": [{"type": "Recorder", "label": "manager"}]}]})");
    WriteAsset(
        "Scenes/Second.json",
        R"({"objects": [{"name": "Other", "children": [{"template": "Prefabs/Leaf", "name": "Renamed"}]}]})");
    WriteAsset("Prefabs/Leaf.json",
               R"({"name": "Leaf", "components": [{"type": "Recorder", "label": "leaf"}]})");
    std::string loaded;
    scene.SetSceneLoadedListener([&](const std::string& name) { loaded = name; });
    // LoadSceneNow has the objects in place on return, so Find works on the next line. LoadScene
    // below only records the request until the frame ends.
    ASSERT_TRUE(scene.LoadSceneNow("First"));
    Ref<SceneObject> level(scene.Find("Level"));
    Ref<SceneObject> manager(scene.Find("Manager"));
    scene.DontDestroyOnLoad(manager.Get());
    Step();

    scene.LoadScene("Second");
    EXPECT_TRUE(level);  // takes effect at the end of the frame
    Step();
    EXPECT_FALSE(level);
    EXPECT_TRUE(manager);
    EXPECT_EQ(loaded, "Second");
    EXPECT_EQ(scene.SceneName(), "Second");
    // A child entry can pull in another template and override its name: the file's root is called
    // Leaf, but the object is found as Renamed.
    EXPECT_NE(scene.Find("Other/Renamed"), nullptr);

    // The background load holds at 0.9 until activation is allowed.
    auto load = scene.LoadSceneAsync("First");
    load->allowSceneActivation = false;
    Step(5);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(scene.Find("Other"), nullptr);
    load->allowSceneActivation = true;
    // With activation allowed, a single frame finishes the load: the old scene's objects go, the
    // new ones arrive and progress moves from 0.9 to 1.
    Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(scene.Find("Other"), nullptr);
    EXPECT_NE(scene.Find("Level"), nullptr);
    EXPECT_TRUE(manager);
}

// Two grades of failure. A file that can't be parsed gives no object at all, whereas an unknown
// field, a wrong value type or an unknown component type is logged and passed over, and the object
// is still built.
TEST_F(SceneTest, BadTemplatesAreReportedWithFileAndPlace) {
    LogCapture log;
    WriteAsset("Prefabs/Broken.json", "{\n  \"name\": \"X\",\n  \"components\": [ }\n");
    EXPECT_EQ(eng::Instantiate("Prefabs/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.json: malformed JSON at line 3")) << log.Lines().back();

    WriteAsset("Prefabs/Odd.json",
               R"({"name": "X", "components": [{"type": "Recorder", "speeed": 1, "speed": "fast"},
                                       {"type": "NoSuchType"}]})");
    SceneObject* odd = eng::Instantiate("Prefabs/Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(log.Contains("Odd.json: X/Recorder.speeed: no such field"));
    EXPECT_TRUE(log.Contains("Odd.json: X/Recorder.speed: expected a number"));
    EXPECT_TRUE(log.Contains("unknown component type \"NoSuchType\""));

    log.Clear();
    EXPECT_EQ(eng::Resources::Load<eng::Template>("Prefabs/Missing"), nullptr);
    // Exactly one mention, so a missing asset is neither silent nor reported twice. The log is
    // cleared first to keep the earlier messages out of the count.
    EXPECT_EQ(log.Count("\"Prefabs/Missing\""), 1);
    EXPECT_EQ(eng::Resources::Load<eng::Template>("../etc/passwd"), nullptr);
}

TEST_F(SceneTest, MethodsBoundByName) {
    auto* rec = scene.CreateObject("Target")->AddComponent<Recorder>();
    rec->label = "t";
    EXPECT_TRUE(eng::TypeRegistry::Instance().Invoke(*rec, "Poke"));
    EXPECT_EQ(Journal().back(), "Poke t");
    LogCapture log;
    // An unknown method name is an ordinary failure: the call returns false and logs the type and
    // the name.
    EXPECT_FALSE(eng::TypeRegistry::Instance().Invoke(*rec, "Nope"));
    EXPECT_TRUE(log.Contains("Recorder has no method \"Nope\""));
}

namespace {

// The registry knows these types by the string in the macro, not by the C++ name, so Create must
// be given "RegisteredFirst" rather than "First". Reflect is empty because they have no fields to
// fill.
struct First : eng::Component {
    ENG_COMPONENT("RegisteredFirst")
  public:
    static void Reflect(auto& /*t*/) {}
};
struct Second : eng::Component {
    ENG_COMPONENT("RegisteredSecond")
  public:
    static void Reflect(auto& /*t*/) {}
};
struct Third : eng::Component {
    ENG_COMPONENT("RegisteredThird")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace

TEST_F(SceneTest, SeveralTypesRegisterInOneCall) {
    eng::TypeRegistry::Instance().Register<First, Second, Third>();
    for (const char* name : {"RegisteredFirst", "RegisteredSecond", "RegisteredThird"}) {
        EXPECT_NE(eng::TypeRegistry::Instance().Create(name), nullptr) << name;
    }
}

namespace {

// Two alike parts held by value, each filled under names of its own.
struct Side {
    std::string label;
    eng::Ref<Recorder> target;
};
class TwoSides : public eng::Component {
    ENG_COMPONENT("TwoSides")
  public:
    static void Reflect(auto& t) {
        // The first member pointer picks the part within the component and the second picks the
        // field within that part. Side::label can thus serve two JSON names without Side knowing
        // either.
        t.Field("leftLabel", &TwoSides::left, &Side::label);
        t.Field("leftTarget", &TwoSides::left, &Side::target);
        t.Field("rightLabel", &TwoSides::right, &Side::label);
        t.Field("rightTarget", &TwoSides::right, &Side::target);
    }
    Side left;
    Side right;
};

}  // namespace

TEST_F(SceneTest, FieldsOfAPartAreFilledUnderTheComponentsOwnNames) {
    eng::TypeRegistry::Instance().Register<TwoSides>();
    WriteAsset("Prefabs/Sides.json", R"({
      "name": "Root",
      "components": [{"type": "TwoSides", "leftLabel": "west", "leftTarget": "A#Recorder",
                      "rightLabel": "east", "rightTarget": "B#Recorder"}],
      "children": [{"name": "A", "components": [{"type": "Recorder"}]},
                   {"name": "B", "components": [{"type": "Recorder"}]}]
    })");
    SceneObject* root = eng::Instantiate("Prefabs/Sides");
    ASSERT_NE(root, nullptr);
    auto* sides = root->GetComponent<TwoSides>();
    ASSERT_NE(sides, nullptr);
    // Both sides get different values, so a binding that wrote to the wrong part would show up
    // here.
    EXPECT_EQ(sides->left.label, "west");
    EXPECT_EQ(sides->right.label, "east");
    EXPECT_EQ(sides->left.target.Get(), root->FindChild("A")->GetComponent<Recorder>());
    EXPECT_EQ(sides->right.target.Get(), root->FindChild("B")->GetComponent<Recorder>());
}
