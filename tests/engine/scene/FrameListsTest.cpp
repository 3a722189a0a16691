#include "engine/core/Services.h"
#include "engine/scene/ComponentLists.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace test;
using eng::SceneObject;

namespace {

// Writes its label into the journal on every Update and sits in the scene's list of its kind
// while it is enabled.
class Ticker : public eng::Component {
    ENG_COMPONENT("Ticker")
  public:
    explicit Ticker(std::string name) : label(std::move(name)) {}
    std::string label;
    eng::Ref<eng::Component> disableInUpdate;
    eng::Ref<SceneObject> destroyInUpdate;
    std::string spawnInUpdate;

    void Start() override { Journal().push_back("Start " + label); }
    void Update() override {
        Journal().push_back(label);
        if (eng::Component* c = disableInUpdate.Get()) c->SetEnabled(false);
        if (SceneObject* o = destroyInUpdate.Get()) eng::Services::Get<eng::Scene>()->DestroyImmediate(o);
        if (!spawnInUpdate.empty()) {
            eng::Services::Get<eng::Scene>()
                ->CreateObject(spawnInUpdate)
                ->AddComponent<Ticker>(spawnInUpdate);
            spawnInUpdate.clear();
        }
    }

  protected:
    void JoinLists(eng::ComponentLists& lists) override { lists.Of<Ticker>().Add(*this); }
    void LeaveLists(eng::ComponentLists& lists) override { lists.Of<Ticker>().Remove(*this); }
};

// Has no steps of its own: the frame lists drop it after its first frame.
class Idle : public eng::Component {
    ENG_COMPONENT("Idle")
};

class FrameListsTest : public SceneTest {
  protected:
    Ticker* Make(const std::string& label, SceneObject* parent = nullptr) {
        return scene.CreateObject(label, parent)->AddComponent<Ticker>(label);
    }
    // The journal of one frame's Updates.
    std::vector<std::string> Frame() {
        Journal().clear();
        Step();
        std::vector<std::string> updates;
        for (const auto& e : Journal()) {
            if (e.rfind("Start", 0) != 0) updates.push_back(e);
        }
        return updates;
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> out;
        scene.Lists().Of<Ticker>().ForEach<Ticker>([&](Ticker& t) { out.push_back(t.label); });
        return out;
    }
    using Labels = std::vector<std::string>;
};

}  // namespace

TEST_F(FrameListsTest, UpdatesAndKindListsFollowTheTreeThroughMovesAndReactivation) {
    SceneObject* root = scene.CreateObject("Root");
    Ticker* a = Make("a", root);
    Ticker* b = Make("b", root);
    Make("c", root);
    Make("b1", &b->GetSceneObject());
    EXPECT_EQ(Frame(), (Labels{"a", "b", "b1", "c"}));

    b->GetSceneObject().SetAsFirstSibling();
    EXPECT_EQ(Frame(), (Labels{"b", "b1", "a", "c"}));

    // Off and on again: it keeps its place in the tree, not the order it came back in.
    a->GetSceneObject().SetActive(false);
    EXPECT_EQ(Frame(), (Labels{"b", "b1", "c"}));
    a->GetSceneObject().SetActive(true);
    EXPECT_EQ(Frame(), (Labels{"b", "b1", "a", "c"}));

    // A new parent; a disabled component leaves the kind list, and comes back in tree order.
    root->FindChild("c")->SetParent(&b->GetSceneObject());
    b->SetEnabled(false);
    EXPECT_EQ(Listed(), (Labels{"b1", "c", "a"}));
    b->SetEnabled(true);
    EXPECT_EQ(Listed(), (Labels{"b", "b1", "c", "a"}));
    EXPECT_EQ(Frame(), (Labels{"b", "b1", "c", "a"}));

    scene.DestroyImmediate(&b->GetSceneObject());
    EXPECT_EQ(Listed(), (Labels{"a"}));
    EXPECT_EQ(Frame(), (Labels{"a"}));
}

TEST_F(FrameListsTest, WhatAnUpdateDisablesDestroysOrCreatesIsSeenAtOnceOrNextFrame) {
    Ticker* first = Make("first");
    Ticker* second = Make("second");
    Ticker* third = Make("third");
    Step();  // everything has started

    // A later component disabled or destroyed by an earlier one's Update is passed over at once;
    // one created during Update starts next frame and updates from then on.
    first->disableInUpdate = second;
    first->destroyInUpdate = eng::Ref<SceneObject>(&third->GetSceneObject());
    first->spawnInUpdate = "spawned";
    EXPECT_EQ(Frame(), (Labels{"first"}));
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (Labels{"Start spawned", "first", "spawned"}));
}

TEST_F(FrameListsTest, AComponentWithoutStepsOfItsOwnLeavesTheUpdateListsAfterItsFirstFrame) {
    SceneObject* object = scene.CreateObject("Idle");
    Idle* idle = object->AddComponent<Idle>();
    Ticker* ticker = object->AddComponent<Ticker>("ticker");
    EXPECT_EQ(scene.Loop().ListedFor(eng::FramePhase::Update), 2u);
    EXPECT_EQ(scene.Loop().ListedFor(eng::FramePhase::Start), 2u);
    EXPECT_EQ(Frame(), (Labels{"ticker"}));
    // The ticker has steps for Update only; both have started.
    EXPECT_EQ(scene.Loop().ListedFor(eng::FramePhase::Update), 1u);
    EXPECT_EQ(scene.Loop().ListedFor(eng::FramePhase::LateUpdate), 0u);
    EXPECT_EQ(scene.Loop().ListedFor(eng::FramePhase::Start), 0u);
    // Disabled and enabled again, the idle one does not join the update lists again, and the
    // ticker beside it goes on as before.
    idle->SetEnabled(false);
    idle->SetEnabled(true);
    EXPECT_EQ(scene.Loop().ListedFor(eng::FramePhase::Update), 1u);
    EXPECT_EQ(Frame(), (Labels{"ticker"}));
    EXPECT_TRUE(idle->HasStarted());
    ticker->SetEnabled(false);
    EXPECT_EQ(scene.Loop().ListedFor(eng::FramePhase::Update), 0u);
    EXPECT_TRUE(Frame().empty());
}
