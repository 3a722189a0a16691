/*
 * Takes one picture of a dialog by choosing the language, loading the game scene, running frames
 * until the level is up, opening the dialog, letting it settle and capturing the screen. Each
 * stage depends on the one before it, and a failure ends the shot with a message.
 */
#include "tools/contactsheet/DialogShooter.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/text/Loc.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/catalog/DialogCatalog.h"
#include "tools/contactsheet/ScreenCapture.h"

namespace contactsheet {

void DialogShooter::StepSeconds(float seconds) {
    // Rounds to the nearest frame and runs at least one: 0.5 seconds is 15 frames, 0.8 is 24.
    const int frames = std::max(1, static_cast<int>(seconds / FrameTime + 0.5f));
    for (int i = 0; i < frames; ++i) engine_.Frame();
}

std::optional<atlas::Image> DialogShooter::Shoot(const std::string& dialog, const std::string& language,
                                                 std::string& error) {
    if (!eng::Loc::SetLanguage(language)) {
        error = "no texts in " + language;
        return std::nullopt;
    }
    eng::Scene& scene = engine_.GetScene();
    if (!scene.LoadSceneNow(GameScene)) {
        error = std::string("the scene ") + GameScene + " cannot be opened";
        return std::nullopt;
    }
    // The level's first tool slides in; the dialog then opens over the level as a player meets it.
    StepSeconds(0.5f);
    const game::TavrinGameView* view = game::TavrinGameView::instance.Get();
    if (!view || !view->levelComp) {
        error = "the level did not start under " + dialog;
        return std::nullopt;
    }
    if (!game::DialogCatalog::Open(dialog)) {
        error = "no dialog named " + dialog;
        return std::nullopt;
    }
    StepSeconds(SettleSeconds);
    auto shot =
        ScreenCapture::Take(engine_, scratchDir_ + "/dialog_" + dialog + "_" + language + ".png", error);
    // Runs before the result is returned, so the dialogs are closed even when the capture failed.
    if (game::DialogManager* dialogs = game::DialogManager::Instance()) dialogs->CloseAll();
    return shot;
}

}  // namespace contactsheet
