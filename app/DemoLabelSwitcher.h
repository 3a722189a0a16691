#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

// The demo scene's button handler: each click shows the next of its texts on the label, round
// and round, so a click is visible at a glance in both scripts.
class DemoLabelSwitcher : public eng::Component {
    ENG_COMPONENT("DemoLabelSwitcher")
  public:
    eng::Ref<eng::Label> label;
    // texts[0] is what the label starts with.
    std::vector<std::string> texts;

    static void Reflect(auto& t) {
        t.Field("label", &DemoLabelSwitcher::label);
        t.Field("texts", &DemoLabelSwitcher::texts);
        t.Method("Next", &DemoLabelSwitcher::Next);
    }

    void Awake() override;
    void Next();

  private:
    size_t index_ = 0;
};
