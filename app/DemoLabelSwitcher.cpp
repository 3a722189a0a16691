/*
 * Puts the first text on the label at Awake, then steps through the list with each Next.
 */
#include "app/DemoLabelSwitcher.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

void DemoLabelSwitcher::Awake() {
    if (!label) {
        eng::Log::Warning("DemoLabelSwitcher on " + GetSceneObject().Name() + " has no label");
        return;
    }
    if (!texts.empty()) label->text = texts[0];
}

void DemoLabelSwitcher::Next() {
    if (!label || texts.empty()) return;
    // With three texts the index goes 0, 1, 2, 0.
    index_ = (index_ + 1) % texts.size();
    label->text = texts[index_];
}
