#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/singleton/SceneSingleton.h"
#include "game/dialog/DialogOptions.h"

namespace game {

// The stack of modal views. Every view goes on top of the interface root ("Canvas") with one
// dimming overlay directly under the topmost view, so whatever lies below is dimmed and cannot
// be touched. Pushes and pops are announced on the event bus ("DialogPoped", "DialogClosed").
// The stack itself does not close views on the back key: a view's close button does (BackKey).
class DialogManager : public SceneSingleton<DialogManager> {
    ENG_COMPONENT("DialogManager")
  public:
    static void Reflect(auto& /*t*/) {}

    static constexpr eng::Color layerNormalColor{0.0f, 0.0f, 0.0f, 0.8f};
    static constexpr eng::Color layerDarkColor{100.0f / 255.0f, 56.0f / 255.0f, 175.0f / 255.0f, 0.6f};
    static constexpr eng::Color layerBlueColor{79.0f / 255.0f, 98.0f / 255.0f, 210.0f / 255.0f, 0.8f};

    // The interface root views are attached to.
    static constexpr const char* CanvasName = "Canvas";
    static constexpr const char* OverLayName = "OverLay";
    // The overlay's picture comes from the shared UI atlas, not the selected app's, so it does not
    // follow GamePrefix.
    static constexpr const char* OverLaySprite = "Tavrin/UI/white";
    // Larger than any phone's canvas (720 units wide; 1865 covers a 20:9 screen with room).
    static constexpr float OverLayWidth = 1100.0f;
    static constexpr float OverLayHeight = 1865.0f;

    // The pop-in: from PopScale through the three steps, each with an elastic ease-out.
    static constexpr float PopScale = 0.8f;
    struct PopStep {
        float scale;
        float seconds;
    };
    static constexpr PopStep PopSteps[] = {{1.05f, 0.066f}, {0.98f, 0.05f}, {1.0f, 0.084f}};

    // Pushes the view on top. Options may be none (the same as an empty set: the pop-in plays).
    void Popup(eng::SceneObject* view, const DialogOptions* options = nullptr);
    void Popup(eng::SceneObject* view, const DialogOptions& options) { Popup(view, &options); }
    // Pops the view wherever it stands and destroys it at once; a view not on the stack is ignored.
    void Close(eng::SceneObject* view);
    // Closes the top view until none is left.
    void CloseAll();
    bool HasDialog();
    // The view is the top of the stack; false on an empty stack.
    bool IsTopestDialog(const eng::SceneObject* view);
    // The shown view that holds the object (the object itself, or its nearest ancestor on the
    // stack); none for an object of no view.
    const eng::SceneObject* DialogOf(const eng::SceneObject& object) const;

    // Makes the view a child of the interface root at its centre and at scale 1.
    static void AttachScene(eng::SceneObject& view);

    // The overlay, or none while no view is shown.
    eng::Ref<eng::SceneObject> overLay;
    // The shown views, oldest first.
    std::vector<eng::Ref<eng::SceneObject>> dialogStack;

  private:
    // A scene switch takes the views with it; their entries must not count as shown.
    void ForgetDestroyed();
    void CreateOverLay();
    void SetOverLayColor(const eng::Color& color);
    // Draws the overlay above everything under the root, then the top view above it.
    void RaiseOverLayUnder(eng::SceneObject& top);
    static void PlayPopIn(eng::SceneObject& view);
};

}  // namespace game
