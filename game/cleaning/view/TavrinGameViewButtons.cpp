// The level screen's buttons: the top bar (back, restart, skip by video, skin store, settings),
// the tap-to-start prompt and the testers' clear button. The level flow itself is in
// TavrinGameView.cpp.
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/cleaning/StageSounds.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/player/PlayerMan.h"
#include "game/data/reset/ClearPlayerPreb.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/debug/TavrinDebugComponent.h"
#include "game/dialog/settings/SettingComponent.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyseManager.h"
#include "game/services/apps/AppsMan.h"

namespace game {
namespace {

// The rewarded video a skip is paid with.
constexpr const char* SkipVideo = "skip";

void PlayButton() {
    StageSounds::Play("button");
}

// A button the template left unbound calls the handler on the live view; one bound there
// already reaches it, and binding it again would run the handler twice a tap.
void Bind(const eng::Ref<eng::SceneObject>& object, TavrinGameView& view, void (TavrinGameView::*handler)()) {
    eng::SceneObject* o = object.Get();
    eng::Button* button = o ? o->GetComponent<eng::Button>() : nullptr;
    if (!button || !button->onClick.bindings.empty()) return;
    const eng::Ref<TavrinGameView> self(&view);
    button->onClick.AddListener([self, handler] {
        if (TavrinGameView* live = self.Get()) (live->*handler)();
    });
}

}  // namespace

void TavrinGameView::BindButtons() {
    Bind(btnSkin, *this, &TavrinGameView::OnSkinClicked);
    Bind(btnBack, *this, &TavrinGameView::OnBackClicked);
    Bind(btnRefresh, *this, &TavrinGameView::OnRefreshClicked);
    Bind(btnSkip, *this, &TavrinGameView::OnSkipClicked);
    Bind(btnSetting, *this, &TavrinGameView::OnSettingClicked);
    Bind(btnClear, *this, &TavrinGameView::OnClearClicked);
    Bind(btnStart, *this, &TavrinGameView::OnStartClicked);
    if (eng::SceneObject* clear = btnClear.Get()) {
        clear->SetActive(AppConstant::DebugTools());
        if (AppConstant::DebugTools()) eng::Log::Info("TavrinGameView testers' clear button shown");
    }
}

void TavrinGameView::OnStartClicked() {
    HideBanner();
}

void TavrinGameView::HideBanner() {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ReleaseBannerForScreen(BannerPlacement, *this);
        ads->RemoveBannerAd(BannerPlacement);
    }
}

void TavrinGameView::OnSettingClicked() {
    PlayButton();
    SettingComponent::CreateAndPop();
}

void TavrinGameView::OnBackClicked() {
    PlayButton();
    if (leaving_) return;
    AppsMan* apps = AppsMan::Instance();
    const std::string next =
        apps && apps->IsUnion() ? "SelectScene" : AppConstant::ScenePrefix() + "MenuScene";
    eng::Log::Info("TavrinGameView back from level " + std::to_string(levelId) + " to " + next);
    leaving_ = true;
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->LoadScene(next);
}

void TavrinGameView::OnClearClicked() {
    PlayButton();
    // The button never shows for a player; nothing else may reach the wipe either.
    if (!AppConstant::DebugTools()) {
        eng::Log::Warning("TavrinGameView clear ignored: the testers' tools are off");
        return;
    }
    ClearPlayerPreb::ClearAll();
    TavrinDebugComponent::CreateAndPop();
}

void TavrinGameView::OnSkinClicked() {
    PlayButton();
    if (PlayerMan* player = PlayerMan::Instance()) player->SetClickedSkin();
    TavrinStoreComponent::CreateAndPop(ItemType::SKIN);
}

void TavrinGameView::OnPauseClicked() {
    PlayButton();
}

void TavrinGameView::OnSkipClicked() {
    // A won level has already moved the counter on: a skip now would pass over the next level
    // unseen. Next and the win dialog lead on.
    if (gameStep == GameStep::Win) {
        PlayButton();
        eng::Log::Info("TavrinGameView skip ignored: level " + std::to_string(levelId) + " is already won");
        return;
    }
    // A lost level is not paused: its fail dialog is on the way.
    if (gameStep != GameStep::End) stopped = true;
    PlayButton();
    const uint32_t request = ++skipRequest_;
    eng::Log::Info("TavrinGameView skip asked at level " + std::to_string(levelId) + ", offering the video");
    const eng::Ref<TavrinGameView> self(this);
    auto result = [self, request](bool rewarded) {
        TavrinGameView* view = self.Get();
        if (!view) return;
        // A newer press asked for its own video; its answer decides.
        if (request != view->skipRequest_) return;
        if (!rewarded) {
            eng::Log::Info("TavrinGameView skip video not watched, level " + std::to_string(view->levelId) +
                           " goes on");
            view->stopped = false;
            return;
        }
        if (view->leaving_) return;
        view->leaving_ = true;
        eng::Log::Info("TavrinGameView skip video watched, level " + std::to_string(view->levelId) +
                       " skipped");
        if (GameMan* rules = GameMan::Instance()) rules->SkipLevel();
    };
    if (StoreMan* store = StoreMan::Instance()) {
        store->CheckAndShowRewardVideo(SkipVideo, result);
    } else {
        result(false);
    }
}

void TavrinGameView::OnRefreshClicked() {
    PlayButton();
    if (leaving_) return;
    leaving_ = true;
    eng::Log::Info("TavrinGameView restart level " + std::to_string(levelId));
    // The counter has not moved: the scene plays this level again.
    if (GameMan* rules = GameMan::Instance()) rules->CheckAndEnterGameScene();
    // The reload is already asked for: an ad that cannot show costs nothing.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(AdsPlace::Pass, nullptr);
    if (AnalyseManager* analytics = AnalyseManager::Instance()) analytics->TrackEvent("Refresh", false);
}

bool TavrinGameView::HasTopUI() const {
    DialogManager* dialogs = DialogManager::Existing();
    return dialogs && dialogs->HasDialog();
}

}  // namespace game
