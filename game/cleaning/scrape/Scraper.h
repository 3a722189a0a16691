#pragma once
#include "engine/scene/Component.h"

namespace game {

// Marks the scraper object. The dirt pieces recognise it by its tag, `Tag`.
class Scraper : public eng::Component {
    ENG_COMPONENT("Scraper")
  public:
    static constexpr const char* Tag = "Scraper";

    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
