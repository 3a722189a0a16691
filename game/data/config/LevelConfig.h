#pragma once
#include <cstdint>

#include "game/data/json/JsonFieldReader.h"

namespace game {

// One authored level; its template is "Prefabs/Levels/Level " + id. Rows ascend by id. What the
// level pays when the result view's payout face ends it: a row that leaves these out pays as an
// ordinary level.
struct LevelConfig {
    int32_t id = 0;
    static constexpr float MaxMulti = 100;

    // Diamonds before the multiplier.
    int32_t reward = 20;
    // The plain claim pays reward x multi.
    float multi = 1.5f;
    // The level's share of the progress toward the awaited skin, 0 to 1 (the result view fills
    // 0.4 of it).
    float skinPercent = 0.5f;

    static LevelConfig Read(JsonFieldReader& r) {
        LevelConfig c;
        const LevelConfig ordinary;
        r.Int("id", c.id);
        // A value no payout can use is named and left at the ordinary level's.
        if (r.Int("reward", c.reward) && c.reward < 0) {
            r.Complain("reward", "must not be negative");
            c.reward = ordinary.reward;
        }
        if (r.Float("multi", c.multi) && !(c.multi > 0 && c.multi <= MaxMulti)) {
            r.Complain("multi", "must be above 0 and at most 100");
            c.multi = ordinary.multi;
        }
        if (r.Float("skinPercent", c.skinPercent) && !(c.skinPercent >= 0 && c.skinPercent <= 1)) {
            r.Complain("skinPercent", "must be from 0 to 1");
            c.skinPercent = ordinary.skinPercent;
        }
        return c;
    }
};

}  // namespace game
