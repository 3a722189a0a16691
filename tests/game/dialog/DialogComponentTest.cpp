/*
 * Follows a dialog view from its template through Popup to Close, using a small probe component.
 * The fixture registers the probe type and two templates made from text, one with the probe and
 * one without, so no asset files are needed. Close first takes the action to run, then removes the
 * view, and runs the action last; the tests pin that order, that the action runs once, and what is
 * left behind when a view cannot be made. `events` holds the notices heard from the dialog stack.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/constants/AppConstant.h"
#include "game/dialog/DialogComponent.h"
#include "tests/game/dialog/DialogFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

// A view whose close callback takes a value, bound while the view can still be read.
class ProbeDialog : public game::DialogComponent {
    ENG_COMPONENT("ProbeDialog")
  public:
    static void Reflect(auto& /*t*/) {}

    bool revived = false;
    std::function<void(bool)> closeCallback;

  protected:
    // Emptying the member as it is taken means a second Close finds no callback. The returned
    // function owns the callback and a copy of `revived` and does not touch `this`, so it can run
    // after the view is destroyed. With no callback set, the action given to SetCloseAction is
    // used.
    std::function<void()> TakeCloseAction() override {
        auto callback = std::exchange(closeCallback, nullptr);
        if (!callback) return DialogComponent::TakeCloseAction();
        return [callback, value = revived] { callback(value); };
    }
};

class DialogComponentTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The templates name the component by text, so the type must be registered under the same
        // name, "ProbeDialog", before a view is instantiated.
        eng::TypeRegistry::Instance().Register<ProbeDialog>();
        eng::Resources::Add<eng::Template>(game::AppConstant::GamePrefix() + "Prefabs/ProbeView",
                                           eng::Template::FromText(R"({"name": "ProbeView",
            "components": [{"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "ProbeDialog"}]})",
                                                                   "ProbeView.json"));
        eng::Resources::Add<eng::Template>(game::AppConstant::GamePrefix() + "Prefabs/BareView",
                                           eng::Template::FromText(R"({"name": "BareView",
            "components": [{"type": "RectTransform"}]})",
                                                                   "BareView.json"));
    }
};

TEST_F(DialogComponentTest, PopupShowsTheViewAndCloseRunsTheActionOnceAfterIt) {
    auto* dialog = game::DialogComponent::InstantiateView<ProbeDialog>("Prefabs/ProbeView");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetSceneObject().Parent(), canvas) << "made on the interface root";
    // A reference that empties when the object goes; the raw `dialog` pointer must not be used
    // after Close.
    const eng::Ref<eng::SceneObject> view(&dialog->GetSceneObject());
    dialog->Popup();
    EXPECT_TRUE(dialogs->IsTopestDialog(view.Get()));

    int runs = 0;
    bool viewGoneWhenRun = false;
    // Looks at the view and the stack from inside the action, the one moment at which the order
    // can be seen. After Close both would be gone whichever came first.
    dialog->SetCloseAction([&] {
        ++runs;
        viewGoneWhenRun = !view && !dialogs->HasDialog();
    });
    dialog->Close();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(viewGoneWhenRun) << "the action runs once the view is off the stack";
    EXPECT_EQ(events, (std::vector<std::string>{"DialogPoped", "DialogClosed"}));
}

TEST_F(DialogComponentTest, ACloseActionRunsOnceEvenForAViewThatWasNotShown) {
    // Off the stack the view stays, so a second Close can reach it; the action must not run again.
    auto* dialog = game::DialogComponent::InstantiateView<ProbeDialog>("Prefabs/ProbeView");
    ASSERT_NE(dialog, nullptr);
    int runs = 0;
    dialog->SetCloseAction([&] { ++runs; });
    dialog->Close();
    dialog->Close();
    EXPECT_EQ(runs, 1);
    // A view that was not on the stack is not popped either, so no notices are sent.
    EXPECT_TRUE(events.empty());
}

TEST_F(DialogComponentTest, ACallbackWithAValueHearsWhatTheViewHeldAtClose) {
    auto* dialog = game::DialogComponent::InstantiateView<ProbeDialog>("Prefabs/ProbeView");
    ASSERT_NE(dialog, nullptr);
    dialog->Popup();
    std::vector<bool> heard;
    dialog->closeCallback = [&](bool revived) { heard.push_back(revived); };
    // Changed after the callback was set: the value is read when the view closes, not when the
    // callback is bound.
    dialog->revived = true;
    dialog->Close();
    // One element also shows that the callback ran a single time.
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(DialogComponentTest, AMissingTemplateOrComponentAnswersNone) {
    LogCapture log;
    EXPECT_EQ(game::DialogComponent::InstantiateView<ProbeDialog>("Prefabs/NoSuchView"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/NoSuchView"));
    // Fails later than the case above: the template exists and an instance is made before the
    // missing component is noticed, so that instance has to be removed again.
    EXPECT_EQ(game::DialogComponent::InstantiateView<ProbeDialog>("Prefabs/BareView"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/BareView has no ProbeDialog"));
    EXPECT_EQ(canvas->ChildCount(), 0u) << "the instance without its view is not left behind";
    EXPECT_FALSE(dialogs->HasDialog());
}

}  // namespace
}  // namespace test
