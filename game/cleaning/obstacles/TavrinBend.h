#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A bend of a track as a level template describes it: which way it turns and about which
// point. Data only.
class TavrinBend : public eng::Component {
    ENG_COMPONENT("TavrinBend")
  public:
    enum class Dir : int32_t { Left = 0, Right = 1 };

    Dir direction = Dir::Right;
    eng::Ref<eng::SceneObject> center;

    static void Reflect(auto& t) {
        t.Field("direction", &TavrinBend::direction);
        t.Field("center", &TavrinBend::center);
    }
};

}  // namespace game

template <>
struct eng::EnumNames<game::TavrinBend::Dir> {
    static const std::vector<std::pair<std::string_view, game::TavrinBend::Dir>>& Get() {
        static const std::vector<std::pair<std::string_view, game::TavrinBend::Dir>> names = {
            {"Left", game::TavrinBend::Dir::Left}, {"Right", game::TavrinBend::Dir::Right}};
        return names;
    }
};
