#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Random.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/rules/store/StoreMan.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyseManager.h"
#include "game/services/apps/AppsMan.h"
#include "game/services/callback/NativeCallBack.h"
#include "tests/game/screens/ScreenFixture.h"

namespace test {

// A level screen's interface root with the shipped catalogues, a fresh player record, the rules
// wired as at start-up and a rewarded video ready: the screens that pay out rewards open here.
class RewardScreenTest : public ScreenTest {
  protected:
    // A test whose draws were worked out on another seed sets it in its constructor.
    uint32_t fixtureSeed = 11;

    void SetUp() override {
        ScreenTest::SetUp();
        eng::Random::Seed(fixtureSeed);
        Player().InitData();
        game::ConfigMan::Instance()->Reload();
        world->Scene().CreateObject(game::NativeCallBack::ObjectName)->AddComponent<game::NativeCallBack>();
        game::AdsManager::Instance()->Init(30);
        game::AppsMan::Instance()->SelectApp(game::AppName::Tavrin);
        game::StoreMan::Instance()->Init();
        sdk->SetIntResult("isRewardVideoReady", 1);
    }

    static game::PlayerMan& Player() { return *game::PlayerMan::Instance(); }

    // The SDK plays the video asked for, to its reward or skipped, and the rules judge it.
    void FinishVideo(bool rewarded) {
        sdk->Fire("onShowVideoAdBegin");
        sdk->Fire("onVideoAdFinished", rewarded ? R"({"isSkipped":false})" : R"({"isSkipped":true})");
        sdk->Fire("onShowVideoAdEnd");
        world->StepSeconds(game::StoreMan::JudgeDelay + 0.2f);
    }

    // Analytics events whose name or parameters contain part, as "name {parameters}".
    std::vector<std::string> Tracked(const std::string& part) const {
        std::vector<std::string> found;
        for (const plat::SdkCall& call : sdk->CallsTo("trackEvent")) {
            const std::string text = call.args.at(0).Text() + " " + call.args.at(1).Text();
            if (text.find(part) != std::string::npos) found.push_back(text);
        }
        return found;
    }

    static eng::SceneObject* TopDialog() {
        auto& stack = game::DialogManager::Instance()->dialogStack;
        return stack.empty() ? nullptr : stack.back().Get();
    }
    static game::GetItemComponent* TopItemDialog() {
        eng::SceneObject* top = TopDialog();
        return top ? top->GetComponent<game::GetItemComponent>() : nullptr;
    }
    static game::NoticeComponent* TopNotice() {
        eng::SceneObject* top = TopDialog();
        return top ? top->GetComponent<game::NoticeComponent>() : nullptr;
    }
    // Presses the OK of the notice on top, as a player who read it; false when there is none.
    bool DismissNotice() {
        game::NoticeComponent* notice = TopNotice();
        if (!notice) return false;
        world->StepSeconds(0.3f);
        world->Tap(CentreOf(*notice->GetSceneObject().FindChild("Window/Yes/Ok")));
        world->Step();
        return TopNotice() == nullptr;
    }

    // The centre on screen of an interface element.
    static glm::vec2 CentreOf(const eng::SceneObject& object) {
        const eng::Rect rect = object.GetComponent<eng::RectTransform>()->ScreenRect();
        return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    }
};

}  // namespace test
