#pragma once
#include <cstdint>
#include <string>

#include "game/core/constants/AppName.h"

namespace game {

// One of the family's other apps as the cross-promotion shows it.
struct PromCfg {
    PromCfg(AppName name_, std::string image_, std::string icon_, std::string key_, int32_t priority_)
        : name(name_),
          image(std::move(image_)),
          icon(std::move(icon_)),
          key(std::move(key_)),
          priority(priority_) {}

    AppName name;
    // Picture name of the promotion banner.
    std::string image;
    // Sprite name in the "UI" sheet.
    std::string icon;
    // Localization term of the app's title.
    std::string key;
    // Higher wins among the apps played equally often.
    int32_t priority;
};

}  // namespace game
