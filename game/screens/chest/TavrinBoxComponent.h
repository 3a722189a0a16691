#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/TTEvent.h"
#include "game/data/config/BoxConfig.h"
#include "game/dialog/DialogComponent.h"

namespace game {

class TavrinBoxItemComponent;

// The chest room: nine closed chests in a 3 x 3 grid and three keys. The reward pool (one top
// reward, shown at the top from the start, and eight diamond rewards) is rolled when the room
// opens; each chest draws from it as it opens. When the keys are gone a video gives three more,
// until every chest is open. Skins are given as their chest opens; the diamonds won are summed
// and paid as the room closes, with a flight of diamond icons from the opened chests.
class TavrinBoxComponent : public DialogComponent {
    ENG_COMPONENT("TavrinBoxComponent")
  public:
    using Action = std::function<void()>;

    static constexpr const char* ViewPath = "Prefabs/ChestRoom";  // under the game prefix
    static constexpr const char* KeyVideoName = "get_new_key";
    static constexpr int32_t COL_COUNT = 3;
    static constexpr int32_t ROW_COUNT = 3;
    static constexpr int32_t KEY_COUNT = 3;
    static constexpr int32_t BoxCount = COL_COUNT * ROW_COUNT;
    // Distance between neighbouring chests, in interface units.
    static constexpr float CellSpacing = 175.0f;
    // The top reward's picture: diamonds are a small icon, a skin a large picture.
    static constexpr float TopDiamondScale = 2.0f;
    static constexpr float TopSkinScale = 0.5f;
    static constexpr int32_t FlightIcons = 10;
    // Seconds from the last icon landing to the room closing.
    static constexpr float CloseDelay = 1.0f;
    // A spent key shows as a dim grey outline of itself.
    static constexpr eng::Color SpentKeyTint{0.42f, 0.36f, 0.34f, 0.45f};

    static void Reflect(auto& t) {
        t.Field("ndContainer", &TavrinBoxComponent::ndContainer);
        t.Field("ndWatchAds", &TavrinBoxComponent::ndWatchAds);
        t.Field("spTopReward", &TavrinBoxComponent::spTopReward);
        t.Field("lbTopCount", &TavrinBoxComponent::lbTopCount);
        t.Field("ndAllCompleted", &TavrinBoxComponent::ndAllCompleted);
        t.Field("endEffect", &TavrinBoxComponent::endEffect);
        t.Field("keyIcons", &TavrinBoxComponent::keyIcons);
        t.Field("ndTopWon", &TavrinBoxComponent::ndTopWon);
        t.Method("WatchAdsClicked", &TavrinBoxComponent::WatchAdsClicked);
        t.Method("CloseClicked", &TavrinBoxComponent::CloseClicked);
        t.Method("AllCompletedClicked", &TavrinBoxComponent::AllCompletedClicked);
    }

    // Makes the room, rolls its pool and puts it on the stack; callback runs after it closes.
    static void CreateAndPop(Action callback);
    void InitWith(Action callback);

    // The open room (the newest on the dialog stack); none while no room is shown.
    static TavrinBoxComponent* instance();

    void WatchAdsClicked();
    void CloseClicked();
    void AllCompletedClicked();

    // Shows the video button or the completed button once the keys are gone, and the keys left.
    void UpdateKey();
    // An opened chest reports where it stands (its world position joins the flight's start
    // point) and what it gave.
    void OnChestOpened(const glm::vec3& world, const BoxConfig& reward);
    // Where the payout flight starts: the mean of the opened chests, or the grid's centre when
    // none was opened.
    glm::vec3 FlightSource() const;

    // Listens to the chests from its creation on, so chests opened in its first frame count.
    void Awake() override;
    // The closing payout is flying.
    bool IsBusy() const override { return isClaiming; }

    // Set in the template.
    eng::Ref<eng::SceneObject> ndContainer;
    eng::Ref<eng::SceneObject> ndWatchAds;
    eng::Ref<eng::UiImage> spTopReward;
    // The top prize's amount, shown when it is diamonds.
    eng::Ref<eng::Label> lbTopCount;
    eng::Ref<eng::SceneObject> ndAllCompleted;
    eng::Ref<eng::SceneObject> endEffect;
    // The keys-left indicator, one icon a key.
    std::vector<eng::Ref<eng::UiImage>> keyIcons;
    // Marks the top reward once a chest has given it.
    eng::Ref<eng::SceneObject> ndTopWon;

    glm::vec3 effectPos{0};
    int32_t effectCount = 0;
    std::vector<eng::Ref<eng::SceneObject>> cells;
    std::vector<BoxConfig> configs;
    bool isClaiming = false;
    bool isWatching = false;

  private:
    void ShowTopReward();
    void ShowTableView();
    void OnOpenKeyBox(const TTEvent& e);
    // Pays amount with a flight of diamond icons, then runs endAction a second after the last
    // icon has landed. A second call while one is under way is ignored.
    void ShowClaimAnim(int32_t amount, Action endAction);

    EventSubscription openKeyBox_;
};

}  // namespace game
