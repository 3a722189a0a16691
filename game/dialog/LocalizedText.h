#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

// Gives the label beside it the text of a localization term when it is made, so a template's
// fixed captions ("Resume", "Settings") read in the player's language.
class LocalizedText : public eng::Component {
    ENG_COMPONENT("LocalizedText")
  public:
    std::string term;

    static void Reflect(auto& t) { t.Field("term", &LocalizedText::term); }

    void Awake() override;
};

}  // namespace game
