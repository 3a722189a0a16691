#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

// The part of a moving part that knocks dirt off as it passes over the pane: a wiper's blade, a
// pendulum's weight, a hammer's head. Its object carries the scraper's tag and a trigger collider
// on the MoverContact layer (finger rays pass through it), so a dirt piece it meets falls exactly
// as a scraped one does and counts towards the scrape stage the same way; but only while the
// level runs, so a frozen part knocks nothing.
class DirtKnocker : public eng::Component {
    ENG_COMPONENT("DirtKnocker")
  public:
    // Degrees the part must have turned from upright, about the view's axis, before it knocks:
    // a hammer smashes only where it comes down, not along the whole of its fall. 0: always.
    float fromAngle = 0;
    // Pieces this part has knocked off.
    int32_t knocked = 0;

    static void Reflect(auto& t) { t.Field("fromAngle", &DirtKnocker::fromAngle); }

    // Whether it knocks in the pose it is in now.
    bool KnocksNow() const;
};

}  // namespace game
