/*
 * Enters the component types of the cleaning game into the engine's type registry. One function
 * does it all in a straight run of calls, with no condition or early return, so a single call
 * registers the whole list. Each type is passed only as a template argument, which is why its
 * header has to be included above. Every cleaning header included here has exactly one matching
 * registration, so a new component needs both an include and a line in the function.
 */
#include "game/cleaning/CleaningComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/cleaning/feel/FireworksShow.h"
#include "game/cleaning/feel/KnockOffScatter.h"
#include "game/cleaning/feel/MilestoneFeel.h"
#include "game/cleaning/feel/NextButtonBounce.h"
#include "game/cleaning/glass/MaterialMan.h"
#include "game/cleaning/hint/DirtHint.h"
#include "game/cleaning/hint/FirstStrokeHint.h"
#include "game/cleaning/level/TavrinCameraFit.h"
#include "game/cleaning/level/TavrinCameraFlow.h"
#include "game/cleaning/level/TavrinCircleFlow.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/level/TavrinPlayerFlow.h"
#include "game/cleaning/meter/Progress.h"
#include "game/cleaning/obstacles/DirtKnocker.h"
#include "game/cleaning/obstacles/TavrinBend.h"
#include "game/cleaning/obstacles/TavrinBottom.h"
#include "game/cleaning/obstacles/TavrinChestBox.h"
#include "game/cleaning/obstacles/TavrinCollect.h"
#include "game/cleaning/obstacles/TavrinCup.h"
#include "game/cleaning/obstacles/TavrinDoor.h"
#include "game/cleaning/obstacles/TavrinFlipComponent.h"
#include "game/cleaning/obstacles/TavrinGoldRotate.h"
#include "game/cleaning/obstacles/TavrinHammerComponent.h"
#include "game/cleaning/obstacles/TavrinItemRotate.h"
#include "game/cleaning/obstacles/TavrinKey.h"
#include "game/cleaning/obstacles/TavrinMoveLeftRight.h"
#include "game/cleaning/obstacles/TavrinMoveUpDown.h"
#include "game/cleaning/obstacles/TavrinPendulum.h"
#include "game/cleaning/obstacles/TavrinPlayer.h"
#include "game/cleaning/obstacles/TavrinRoad.h"
#include "game/cleaning/obstacles/TavrinRotateAndWaitComponent.h"
#include "game/cleaning/obstacles/TavrinRotateAroundComponent.h"
#include "game/cleaning/obstacles/TavrinRotateVelocityComponent.h"
#include "game/cleaning/obstacles/TavrinText.h"
#include "game/cleaning/obstacles/TavrinWheel.h"
#include "game/cleaning/obstacles/TavrinWorldText.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/cleaning/scrape/ObstacleGroup.h"
#include "game/cleaning/scrape/Scraper.h"
#include "game/cleaning/scrape/TavrinObstacle.h"
#include "game/cleaning/skins/FrameDecoration.h"
#include "game/cleaning/spray/PaintCleaner.h"
#include "game/cleaning/view/FullscreenAdHold.h"
#include "game/cleaning/view/StageMarks.h"
#include "game/cleaning/view/TapToStart.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/cleaning/wipe/GlassClean.h"

namespace game {

void RegisterCleaningComponents() {
    // Bound by reference so that the entries go into the shared registry and not into a local
    // copy.
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<Progress>();
    registry.Register<TavrinCameraFit>();
    registry.Register<MaterialMan>();
    registry.Register<DirtyClean>();
    registry.Register<ObstacleGroup>();
    registry.Register<Scraper>();
    registry.Register<TavrinObstacle>();
    // PaintCleaner and GlassClean come from the spray and wipe folders, while the four types
    // before them belong to scrape.
    registry.Register<PaintCleaner>();
    registry.Register<GlassClean>();
    registry.Register<TavrinLevelComponent>();
    registry.Register<TavrinCameraFlow>();
    registry.Register<TavrinCircleFlow>();
    registry.Register<TavrinPlayerFlow>();
    // AutoPlayer works on this view: it picks the tool, plays the stage and presses Next through
    // it. AutoPlayer and Monkey are components as well, but they are not registered in this list.
    registry.Register<TavrinGameView>();
    registry.Register<TapToStart>();
    registry.Register<StageMarks>();
    registry.Register<FullscreenAdHold>();
    // The first-time hint and the feel of a stage's progress, beside the view they watch.
    registry.Register<FirstStrokeHint>();
    registry.Register<MilestoneFeel>();
    registry.Register<NextButtonBounce>();
    registry.Register<KnockOffScatter>();
    registry.Register<FireworksShow>();
    // This type comes from the skins folder and DirtHint from the hint folder, so neither belongs
    // with the feel types above.
    registry.Register<FrameDecoration>();
    registry.Register<DirtHint>();
    // From here to TavrinText the types all come from the obstacles folder. Their order differs
    // from that of the includes, so compare the two lists by name when adding or removing one.
    registry.Register<TavrinFlipComponent>();
    registry.Register<TavrinPendulum>();
    registry.Register<TavrinMoveLeftRight>();
    registry.Register<TavrinRotateAroundComponent>();
    registry.Register<DirtKnocker>();
    registry.Register<TavrinHammerComponent>();
    registry.Register<TavrinDoor>();
    registry.Register<TavrinWheel>();
    registry.Register<TavrinMoveUpDown>();
    registry.Register<TavrinRotateAndWaitComponent>();
    registry.Register<TavrinRotateVelocityComponent>();
    registry.Register<TavrinItemRotate>();
    registry.Register<TavrinCup>();
    registry.Register<TavrinCollect>();
    registry.Register<TavrinWorldText>();
    registry.Register<TavrinChestBox>();
    registry.Register<TavrinText>();
    // Data and markers level templates may carry.
    registry.Register<TavrinGoldRotate>();
    // The types in this last group may be wanted by a level template and not by any code, so
    // finding no use of one in the code is not enough reason to drop its line.
    registry.Register<TavrinBend>();
    registry.Register<TavrinPlayer>();
    registry.Register<TavrinKey>();
    registry.Register<TavrinRoad>();
    registry.Register<TavrinBottom>();
}

}  // namespace game
