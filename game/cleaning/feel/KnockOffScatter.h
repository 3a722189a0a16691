#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/cleaning/feel/CosmeticRandom.h"
#include "game/cleaning/scrape/TavrinObstacle.h"

namespace game {

class DirtyClean;

// A dirt piece the scraper knocks off does not only fly at the viewer: it is flung a little
// away from the scraper in an arc, spinning, and fades. What flies is a picture of the piece;
// the piece itself, hidden, goes on falling exactly as before, so the touch rays it can stand
// in the way of meet it where they always did. The pieces are listed once, when the scrape stage
// and its pieces exist, and each frame the list is checked for the ones knocked off since.
class KnockOffScatter : public eng::Component {
    ENG_COMPONENT("KnockOffScatter")
  public:
    // Seconds a flung picture lives, world units it travels sideways, how high its arc goes and
    // how far it drops, and degrees of spin.
    static constexpr float Seconds = 0.9f;
    static constexpr float MinFling = 1.0f;
    static constexpr float MaxFling = 2.2f;
    static constexpr float ArcHeight = 0.6f;
    static constexpr float Drop = 3.0f;
    static constexpr float MinSpin = 200.0f;
    static constexpr float MaxSpin = 520.0f;
    // Depth of the pictures, in front of the pane and the tools at work.
    static constexpr float FlingZ = -1.5f;

    static void Reflect(auto& /*t*/) {}

    void Update() override;

    int Scattered() const { return scattered; }

  private:
    void Scatter(TavrinObstacle& piece, const DirtyClean& stage);

    bool listed = false;
    std::vector<eng::Ref<TavrinObstacle>> pieces;
    int scattered = 0;
    CosmeticRandom random{0x5ca7};
};

}  // namespace game
