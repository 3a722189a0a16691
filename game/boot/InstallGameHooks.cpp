/*
 * Builds the table of callbacks through which lower layers reach analytics, sound, dialogs, the
 * store and the level view without depending on them. The table is filled locally and then handed
 * to the engine run, which keeps it.
 */
#include "game/boot/InstallGameHooks.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Services.h"
#include "game/audio/AudioPlayer.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/ItemType.h"
#include "game/core/hooks/GameHooks.h"
#include "game/dialog/RewardDialogs.h"
#include "game/rules/store/StoreMan.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "game/services/analytics/AnalyseManager.h"

namespace game {
namespace {

bool LoseRunningLevel() {
    TavrinGameView* view = TavrinGameView::instance.Get();
    // Only a level in play can be lost; with no view, or in any other step, nothing changes and
    // the caller gets false.
    if (!view || view->gameStep != GameStep::Start) return false;
    view->SwitchLose();
    return true;
}

}  // namespace

void InstallGameHooks() {
    eng::Engine* engine =
        eng::Services::Require<eng::Engine>("InstallGameHooks: no engine run to keep the hooks");
    if (!engine) return;
    auto hooks = std::make_unique<GameHooks>();
    hooks->trackEvent = [](const std::string& name, const GameHooks::EventParams& parameters,
                           bool ignorePrefix) {
        // The manager is looked up when the event is sent, not captured here, so the hooks can be
        // bound before the managers start.
        AnalyseManager::Instance()->TrackEvent(name, parameters, ignorePrefix);
    };
    hooks->playEffectByKey = [](const std::string& key, bool loop, float pitch, float volume) {
        AudioPlayer::Instance()->PlayEffectByKey(key, loop, pitch, volume);
    };
    hooks->vibrateShort = [] { AudioPlayer::Instance()->VibrateShort(); };
    hooks->rewardPopup = ShowRewardPopup;
    hooks->noVideoNotice = ShowNoVideoNotice;
    // The shared screens ask for videos through the app selection; the skin rules show them.
    hooks->rewardVideo = [](const std::string& rewardName, GameHooks::ResultAction resultAction) {
        // The callback is this lambda's own copy, so it can be moved on to the store rules.
        StoreMan::Instance()->CheckAndShowRewardVideo(rewardName, std::move(resultAction));
    };
    hooks->openStore = [] { TavrinStoreComponent::CreateAndPop(ItemType::SKIN); };
    hooks->loseLevel = LoseRunningLevel;
    // Ownership passes to the engine and the local pointer is empty afterwards, so every hook must
    // be bound above this line.
    engine->Keep(std::move(hooks));
}

}  // namespace game
