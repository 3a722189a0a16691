/*
 * Drives the game with seeded random input and pushes the touches, keys and app events into SDL's
 * queue. Configure starts the clock and takes over the leave hook. From then on each Update checks
 * the time, then sits out a pause, moves the fingers that are down, counts down the idle frames or
 * starts one new action, in that order. Finish puts the hook back, releases what is still held,
 * logs the tallies and asks the engine to quit.
 */
#include "game/bot/Monkey.h"

#include <SDL.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/hooks/GameHooks.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/catalog/DialogCatalog.h"
#include "game/screens/result/WipeResultComponent.h"

namespace game {

ScreenOpeners Monkey::KnownScreens() {
    ScreenOpeners openers;
    const std::string gameScene = AppConstant::ScenePrefix() + "GameScene";
    // The scene name is captured by value because the openers are called long after this function
    // has returned.
    auto reload = [gameScene] {
        if (eng::Engine* engine = eng::Services::Get<eng::Engine>()) engine->GetScene().LoadScene(gameScene);
    };
    openers.Register(gameScene, reload);
    openers.Register("WipeResultView", [reload] {
        WipeResultComponent::CreateAndPop(true, PlayerMan::Instance()->GetLevel(), reload, reload);
    });
    // The other screens, and every dialog of the catalogue, also those no screen opens yet.
    for (const char* scene : {"Tavrin_MenuScene", "SelectScene"}) {
        openers.Register(scene, [name = std::string(scene)] {
            if (eng::Engine* engine = eng::Services::Get<eng::Engine>()) engine->GetScene().LoadScene(name);
        });
    }
    // A catalogue name equal to one registered above takes over that entry, since Register
    // replaces by name.
    for (const std::string& name : DialogCatalog::Names()) {
        openers.Register(name, [name] { DialogCatalog::Open(name); });
    }
    return openers;
}

// Update does nothing until this has run, and the run's time counts from here rather than from the
// first frame.
void Monkey::Configure(double seconds, uint64_t seed) {
    seconds_ = seconds;
    random_.seed(seed);
    startTicks_ = SDL_GetTicks64();
    configured_ = true;
    // A tap on the home screen's "leave" would end the run early: the monkey starts the game
    // again instead, as a player reopening it would. A run without the game's hooks has no home
    // screen to leave.
    if (GameHooks* hooks = eng::Services::Get<GameHooks>()) {
        // The exchange keeps the old hook in leaveGameBefore_, from which Finish restores it.
        leaveGameBefore_ = std::exchange(hooks->leaveGame, [] {
            eng::Log::Info("Monkey: the game was left from the home screen, starting it again");
            if (eng::Engine* engine = eng::Services::Get<eng::Engine>())
                engine->GetScene().LoadScene(AppConstant::ScenePrefix() + "GameScene");
        });
    }
    eng::Log::Info("Monkey: " + std::to_string(seconds) + " s of random input, seed " + std::to_string(seed));
}

// Both ends can come up, so Between(0, 99) has 100 outcomes; lowest must not exceed highest.
int Monkey::Between(int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(random_);
}

// Points are fractions of the window, the range SDL uses for finger events. The braces fix the
// order of the draws, x before y.
glm::vec2 Monkey::RandomPoint() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    return {unit(random_), unit(random_)};
}

void Monkey::Update() {
    if (!configured_ || finished_) return;
    ++frames_;
    // Looks on frames 1, 16, 31 and so on, so a dialog that opens and closes between two looks is
    // not recorded.
    if (eng::Scene* scene = GetSceneObject().GetScene(); scene && frames_ % 15 == 1) {
        scenesSeen_.insert(scene->SceneName());
        // Looked up, never created: the monkey must not bring a manager into being.
        if (DialogManager* dialogs = scene->FindObjectOfType<DialogManager>()) {
            for (const eng::Ref<eng::SceneObject>& view : dialogs->dialogStack) {
                if (const eng::SceneObject* shown = view.Get()) scenesSeen_.insert("dialog " + shown->Name());
            }
        }
    }
    // Tested before the pause branch, so a run can end while the app is in its pretended
    // background.
    if (static_cast<double>(SDL_GetTicks64() - startTicks_) >= seconds_ * 1000.0) {
        Finish();
        return;
    }
    if (paused_) {
        if (--pausedFrames_ <= 0) {
            PushApp(SDL_APP_WILLENTERFOREGROUND);
            PushApp(SDL_APP_DIDENTERFOREGROUND);
            paused_ = false;
        }
        return;
    }
    StepFingers();
    // The next action waits until every finger has lifted, so touches of two actions never
    // overlap.
    if (!fingers_.empty()) return;
    if (idleFrames_ > 0) {
        --idleFrames_;
        return;
    }
    StartAction();
    idleFrames_ = Between(0, 12);
}

void Monkey::StartAction() {
    // The bands give 50% taps, 25% drags, 10% bursts, 6% back presses, 4% pauses and 5% openers. A
    // roll of 87, for example, is a back press.
    const int roll = Between(0, 99);
    if (roll < 50) {
        ++counts_["tap"];
        StartFingers(1, 1, 6, false);
    } else if (roll < 75) {
        ++counts_["drag"];
        StartFingers(1, 8, 60, true);
    } else if (roll < 85) {
        ++counts_["burst"];
        StartFingers(Between(2, 5), 3, 40, Between(0, 1) == 1);
    } else if (roll < 91) {
        ++counts_["back"];
        PushKey(SDLK_ESCAPE);
    } else if (roll < 95) {
        ++counts_["pause"];
        PushApp(SDL_APP_WILLENTERBACKGROUND);
        PushApp(SDL_APP_DIDENTERBACKGROUND);
        paused_ = true;
        pausedFrames_ = Between(2, 60);
    } else {
        const std::vector<ScreenOpeners::Opener>& openers = openers_.All();
        // With no openers the roll passes without an action and nothing is counted.
        if (openers.empty()) return;
        const ScreenOpeners::Opener& opener =
            openers[static_cast<size_t>(Between(0, static_cast<int>(openers.size()) - 1))];
        ++counts_["open"];
        ++counts_["open " + opener.name];
        eng::Log::Info("Monkey: opening " + opener.name);
        opener.open();
    }
}

// Each finger goes down at once and first moves on the next Update. Ids only count up, so a new
// touch never shares one with an earlier touch.
void Monkey::StartFingers(int count, int minFrames, int maxFrames, bool moving) {
    for (int i = 0; i < count; ++i) {
        Finger finger;
        finger.id = nextFingerId_++;
        finger.from = RandomPoint();
        finger.to = moving ? RandomPoint() : finger.from;
        finger.frames = Between(minFrames, maxFrames);
        fingers_.push_back(finger);
        PushFinger(SDL_FINGERDOWN, finger, finger.from);
    }
}

void Monkey::StepFingers() {
    for (Finger& finger : fingers_) {
        ++finger.frame;
        // A finger with 4 frames is at 0.25, 0.5 and 0.75 of its way, then lifts at 1. Callers ask
        // for at least one frame, which keeps the divisor above zero.
        const float t = std::min(1.0f, static_cast<float>(finger.frame) / static_cast<float>(finger.frames));
        const glm::vec2 at = finger.from + (finger.to - finger.from) * t;
        PushFinger(finger.frame >= finger.frames ? SDL_FINGERUP : SDL_FINGERMOTION, finger, at);
    }
    // Erased after the loop, because removing a finger inside it would invalidate the iteration.
    std::erase_if(fingers_, [](const Finger& f) { return f.frame >= f.frames; });
}

void Monkey::Finish() {
    // Set first so that OnDestroy, which also calls Finish, does not end the same run twice.
    finished_ = true;
    if (GameHooks* hooks = eng::Services::Get<GameHooks>()) hooks->leaveGame = std::move(leaveGameBefore_);
    // A finger still on its way is lifted at its goal, not at the point it had reached.
    for (const Finger& finger : fingers_) PushFinger(SDL_FINGERUP, finger, finger.to);
    fingers_.clear();
    if (paused_) {
        PushApp(SDL_APP_WILLENTERFOREGROUND);
        PushApp(SDL_APP_DIDENTERFOREGROUND);
        paused_ = false;
    }
    std::string done;
    for (const auto& [kind, count] : counts_)
        done += (done.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    std::string scenes;
    for (const std::string& name : scenesSeen_) scenes += (scenes.empty() ? "" : ", ") + name;
    eng::Log::Info("Monkey: done after " + std::to_string(frames_) + " frames: " + done +
                   "; screens seen: " + scenes);
    if (eng::Engine* engine = eng::Services::Get<eng::Engine>()) engine->RequestQuit();
}

void Monkey::OnDestroy() {
    // Covers a monkey destroyed before its time is up, so the leave hook is still given back.
    if (configured_ && !finished_) Finish();
}

void Monkey::PushFinger(uint32_t type, const Finger& finger, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = static_cast<Uint32>(SDL_GetTicks64());
    e.tfinger.touchId = TouchDeviceId;
    e.tfinger.fingerId = finger.id;
    e.tfinger.x = std::clamp(at.x, 0.0f, 1.0f);
    e.tfinger.y = std::clamp(at.y, 0.0f, 1.0f);
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
}

void Monkey::PushKey(int32_t key) {
    // Down and up go into the queue in the same frame, so no key is held between updates.
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.timestamp = static_cast<Uint32>(SDL_GetTicks64());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }
}

void Monkey::PushApp(uint32_t type) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = static_cast<Uint32>(SDL_GetTicks64());
    // SDL copies the event into its queue, so a local variable is enough here.
    SDL_PushEvent(&e);
}

}  // namespace game
