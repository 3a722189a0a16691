#pragma once
#include <array>
#include <string>

namespace levels {

// A moving part in front of the glass, as a level's description gives it. Which of these fields
// a part takes, their defaults and limits, and how it is drawn belong to its kind (MoverKind);
// the fields its kind does not take keep the values here.
struct Mover {
    std::string kind;
    std::string sprite;                      // a frame of the game atlas, for kinds without art of their own
    std::array<float, 2> position = {0, 0};  // on the pane, world units from its centre
    // The larger side of the sprite, world units; of a kind with its own art, the measure its
    // kind gives (the hammer's height, the wheel's diameter).
    float size = 1.0f;
    float speed = 1.0f;
    int minAngle = -90;
    int maxAngle = 90;
    int offset = 0;
    std::array<float, 2> anchor = {0, 3};
    float length = 4.0f;
    float wait = 0.5f;
    bool left = false;
    float upSpeed = 1.0f;
    float tilt = -10.0f;
    // Knocks off the dirt it passes over, as the scraper does.
    bool knocks = false;
};

}  // namespace levels
