#pragma once
#include "game/core/singleton/SceneSingleton.h"
#include "game/core/utils/ClockText.h"
#include "game/core/utils/DebugLines.h"
#include "game/core/utils/DeviceMemory.h"
#include "game/core/utils/GameClock.h"
#include "game/core/utils/RandomOrder.h"
#include "game/core/utils/SaturatingCount.h"
#include "game/core/utils/SceneCleanup.h"
#include "game/core/utils/SceneSearch.h"
#include "game/core/utils/ScreenShape.h"
#include "game/core/utils/SpriteFrames.h"

namespace game {

// The game's toolbox under the one name the rest of the game knows it by: Utils::GetCurrentTime(),
// Utils::FindChild(...). Each concern lives in its own small file under core/utils (the clock,
// clock texts, random order, scene search, device memory, the clean-up between scenes, pictures
// out of the atlases, the screen's shape, debugging lines); a file that needs one concern only
// may include just that one. The big-number label formatter is left
// out on purpose (NumberText), so GMP reaches only the files that print such numbers.
class Utils : public SceneSingleton<Utils>,
              public GameClock,
              public ClockText,
              public RandomOrder,
              public SceneSearch,
              public DeviceMemory,
              public SaturatingCount,
              public SceneCleanup,
              public SpriteFrames,
              public ScreenShape,
              public DebugLines {
    ENG_COMPONENT("Utils")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
