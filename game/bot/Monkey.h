#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "game/bot/ScreenOpeners.h"

namespace game {

// A stress run: random touches anywhere on the screen (over the interface too), drags, bursts of
// several fingers, back presses and trips to the background and back, for a given time. Every
// action is an SDL event pushed into the engine's own event queue, so the game sees exactly what
// a device would send. Now and then it opens a screen or dialog from its ScreenOpeners, so
// screens that no tap reaches are stressed too. The run is the same for the same seed; a leave confirmed
// on the home screen starts the game again rather than end the run; when the time is up it lifts
// every finger, comes back to the foreground, logs what it did and quits.
class Monkey : public eng::Component {
    ENG_COMPONENT("Monkey")
  public:
    static constexpr const char* ObjectName = "Monkey";
    // A touch device of its own, so its fingers are never mistaken for the mouse's.
    static constexpr int64_t TouchDeviceId = 4242;

    static void Reflect(auto& /*t*/) {}

    void Configure(double seconds, uint64_t seed);
    // What it opens now and then; none until given.
    void SetOpeners(ScreenOpeners openers) { openers_ = std::move(openers); }
    // Openers of the screens that exist today: the game scene, the level-complete dialog, the
    // home screen, the app selection and every dialog of the catalogue.
    static ScreenOpeners KnownScreens();

    void Update() override;
    void OnDestroy() override;

    // Actions done so far, by kind ("tap", "drag", "burst", "back", "pause", "open").
    const std::map<std::string, int64_t>& Counts() const { return counts_; }

  private:
    struct Finger {
        int64_t id = 0;
        glm::vec2 from{0};
        glm::vec2 to{0};
        int frames = 1;
        int frame = 0;
    };

    void StartAction();
    void StartFingers(int count, int minFrames, int maxFrames, bool moving);
    void StepFingers();
    void Finish();
    void PushFinger(uint32_t type, const Finger& finger, glm::vec2 at);
    void PushKey(int32_t key);
    void PushApp(uint32_t type);
    glm::vec2 RandomPoint();
    int Between(int lowest, int highest);

    double seconds_ = 0;
    uint64_t startTicks_ = 0;
    bool configured_ = false;
    bool finished_ = false;
    std::mt19937_64 random_;
    std::vector<Finger> fingers_;
    int64_t nextFingerId_ = 1;
    int idleFrames_ = 0;
    int pausedFrames_ = 0;
    bool paused_ = false;
    std::map<std::string, int64_t> counts_;
    ScreenOpeners openers_;
    // The home screen's leave, as it was before this run took it over.
    std::function<void()> leaveGameBefore_;
    // Scene names, and "dialog <name>" for every dialog seen on the stack.
    std::set<std::string> scenesSeen_;
    int64_t frames_ = 0;
};

}  // namespace game
