#include "game/boot/DialogCatalogEntries.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Loc.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/bonus/TavrinBonusComponent.h"
#include "game/dialog/catalog/DialogCatalog.h"
#include "game/dialog/debug/TavrinDebugComponent.h"
#include "game/dialog/fail/FailComponent.h"
#include "game/dialog/help/HelpComponent.h"
#include "game/dialog/luckyspin/LuckySpinComponent.h"
#include "game/dialog/newbie/NewbieComponent.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "game/dialog/pause/PauseComponent.h"
#include "game/dialog/rate/TavrinRateComponent.h"
#include "game/dialog/revive/ReviveComponent.h"
#include "game/dialog/reward/GetItem3DComponent.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/dialog/reward/LackDiamondsComponent.h"
#include "game/dialog/settings/SettingComponent.h"
#include "game/dialog/tips/TipsComponent.h"
#include "game/rules/GameMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/screens/chest/TavrinBoxItemComponent.h"
#include "game/screens/result/TavrinResultComponent.h"
#include "game/screens/skinreward/TavrinGetSkinComponent.h"
#include "game/screens/store/TavrinStoreComponent.h"

namespace game {
namespace {

// What a sample callback heard, so a tester sees each button reach its opener.
auto Heard(const char* what) {
    // The closure keeps the pointer, not a copy of the text, so pass string literals or text that
    // outlives the dialog.
    return [what] { eng::Log::Info(std::string("DialogCatalog sample callback:") + what); };
}

// A sample level's payout with half a level's skin progress.
void OpenResultSuccess(int32_t level, int32_t reward, float multi) {
    // The first callback receives a bool, which Heard's closure does not accept, so a lambda picks
    // the text and calls the fresh closure at once, hence the second pair of parentheses.
    TavrinResultComponent::CreateAndPop(
        true, level, reward, multi, 0.5f, false, false,
        [](bool revived) { Heard(revived ? "revived" : "closed")(); }, Heard("next level"));
}

// "LEVEL,REWARD,MULTI", for example "10,40,3": a tester's own level, base reward and multiplier.
DialogCatalog::Opener ReadResultSuccess(const std::string& arguments) {
    int32_t level = 0;
    int32_t reward = 0;
    float multi = 0;
    char tail = 0;
    if (std::sscanf(arguments.c_str(), "%d,%d,%f%c", &level, &reward, &multi, &tail) != 3 || level < 1 ||
        reward < 0 || !(multi > 0) || multi > 100) {
        eng::Log::Error(
            "DialogCatalog: ResultSuccess wants LEVEL,REWARD,MULTI (level from 1, reward from 0, "
            "multiplier above 0), not \"" +
            arguments + "\"");
        return nullptr;
    }
    return [level, reward, multi] { OpenResultSuccess(level, reward, multi); };
}

// The chest room with four of its nine chests opened: the first three keys spent, three more
// watched for and one of them spent, as a player sees it halfway through.
void OpenHalfOpenChestRoom() {
    TavrinBoxComponent::CreateAndPop(Heard("chest room closed"));
    TavrinBoxComponent* room = TavrinBoxComponent::instance();
    if (!room) return;
    auto open = [room](size_t cell) {
        if (cell >= room->cells.size()) return;
        if (eng::SceneObject* chest = room->cells[cell].Get()) {
            if (auto* item = chest->GetComponent<TavrinBoxItemComponent>()) item->BoxClicked();
        }
    };
    for (size_t cell : {0u, 4u, 5u}) open(cell);
    GameMan::Instance()->currentKeyCount = TavrinBoxComponent::KEY_COUNT;
    room->UpdateKey();
    open(8);
}

}  // namespace

void RegisterDialogCatalog() {
    // One line per dialog: name, then how to open it with sample arguments.
    DialogCatalog::Register("Settings", [] { SettingComponent::CreateAndPop(); });
    DialogCatalog::Register("Pause", [] { PauseComponent::CreateAndPop(Heard("resume"), Heard("restart")); });
    DialogCatalog::Register("Fail", [] { FailComponent::CreateAndPop(Heard("restart")); });
    DialogCatalog::Register("Revive", [] {
        ReviveComponent::CreateAndPop([](bool revived) { Heard(revived ? "revived" : "not revived")(); });
    });
    DialogCatalog::Register("Notice", [] {
        NoticeComponent::CreateAndPopYesNo(eng::Loc::Text("notice_sample"), eng::Loc::Text("yes_title"),
                                           eng::Loc::Text("no_title"), Heard("yes"), Heard("no"));
    });
    DialogCatalog::Register("Tips", [] { TipsComponent::CreateAndPop(eng::Loc::Text("tips_sample")); });
    DialogCatalog::Register("Newbie", [] { NewbieComponent::CreateAndPop(); });
    DialogCatalog::Register("Help", [] { HelpComponent::CreateAndPop(); });
    DialogCatalog::Register("Debug", [] { TavrinDebugComponent::CreateAndPop(); });
    DialogCatalog::Register("Rate", [] { TavrinRateComponent::CreateAndPop(); });
    DialogCatalog::Register("Store", [] { TavrinStoreComponent::CreateAndPop(ItemType::SKIN); });
    DialogCatalog::Register("GetItem", [] {
        GetItemComponent::CreateAndPop("Tavrin/UI/diamond_2", "+500", [](bool) { Heard("claimed")(); });
    });
    DialogCatalog::Register("BoxView", [] {
        GetItemComponent::CreateAndPopWatchAds(
            "Tavrin/SkinsUI/skin_1_5", "+1", "Claim x2", 1.0f, "watch_get_skins",
            [](bool watched) { Heard(watched ? "watched" : "declined")(); }, "get_items");
    });
    DialogCatalog::Register("GetItem3D",
                            [] { GetItem3DComponent::CreateAndPop(nullptr, 1, Heard("closed")); });
    DialogCatalog::Register("LuckySpin", [] { LuckySpinComponent::CreateAndPop(3, {2, 6}, Heard("spun")); });
    DialogCatalog::Register("Bonus", [] {
        TavrinBonusComponent::CreateAndPop([](int32_t amount) {
            eng::Log::Info("DialogCatalog sample callback:bonus " + std::to_string(amount));
        });
    });
    DialogCatalog::Register("SkinReward", [] {
        // The dialog offers the awaited skin: make sure there is one, as the result view does.
        GameMan::Instance()->GetOrGenerateSkinId();
        TavrinGetSkinComponent::CreateAndPop(Heard("skin reward closed"));
    });
    DialogCatalog::Register("ChestRoom",
                            [] { TavrinBoxComponent::CreateAndPop(Heard("chest room closed")); });
    DialogCatalog::Register("ChestRoomHalfOpen", OpenHalfOpenChestRoom);
    DialogCatalog::Register("LackDiamonds", [] { LackDiamondsComponent::CreateAndPop(Heard("closed")); });
    // The payout face: level 5 passed for the first time, so the chest room follows the claim.
    DialogCatalog::Register(
        "ResultSuccess", [] { OpenResultSuccess(5, 50, 2.0f); }, ReadResultSuccess);
    // A fractional multiplier on a level without a chest room.
    DialogCatalog::Register("ResultX1.5", [] { OpenResultSuccess(11, 20, 1.5f); });
    DialogCatalog::Register("ResultFail", [] {
        TavrinResultComponent::CreateAndPop(
            false, PlayerMan::Instance()->GetLevel(), 0, 0, 0, false, false,
            [](bool revived) { Heard(revived ? "revived" : "not revived")(); }, Heard("restart"));
    });
}

}  // namespace game
