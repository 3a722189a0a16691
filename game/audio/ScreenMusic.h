#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// The music loop of a screen: put on any object of the screen's scene with the loop's key.
// It starts the loop (looped, at the music volume) when the screen starts and stops it when the
// screen goes. A screen that comes straight back under the same loop (the level screen reloads
// for every level) carries on the track that is playing rather than starting it over: the stop
// waits one frame, and the next screen's ScreenMusic of the same key takes the track over.
class ScreenMusic : public eng::Component {
    ENG_COMPONENT("ScreenMusic")
  public:
    // The level screen's calm loop and the home screen's brighter one.
    static constexpr const char* LevelMusic = "music_level";
    static constexpr const char* HomeMusic = "music_home";

    std::string key;

    static void Reflect(auto& t) { t.Field("key", &ScreenMusic::key); }

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
