#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/effects/frames/DottedLine.h"

namespace game {

// Brings the dots of the DottedLine on its own object to life: they pop in one after another
// from the start of the path, then bright bands of swollen dots keep marching along it towards
// its end, so a still picture of dots reads as a direction to drag in. Each dot's size is the
// line's Size times the march's swell, its tint's alpha the band's brightness.
class DotMarch : public eng::Component {
    ENG_COMPONENT("DotMarch")
  public:
    // World units a second the dots appear at along the path, and the bands march at.
    float revealSpeed = 14.0f;
    float marchSpeed = 1.6f;
    // World distance from one bright band to the next.
    float wavelength = 1.5f;
    // Share of the line's Size a dot has between the bands and in the middle of one, and its
    // alpha between them.
    float restScale = 0.75f;
    float bandScale = 1.3f;
    float restAlpha = 0.6f;

    static void Reflect(auto& t) {
        t.Field("revealSpeed", &DotMarch::revealSpeed);
        t.Field("marchSpeed", &DotMarch::marchSpeed);
        t.Field("wavelength", &DotMarch::wavelength);
    }

    void OnEnable() override { elapsed_ = 0; }
    void Update() override;
    // Sizes and tints the dots for the time reached; a march added right after the dots are
    // made calls it at once, so no frame shows them all at full size.
    void Apply();

    // Seconds since the march began, and a dot's distance along the path (index into the
    // line's dots); answers 0 past the dots.
    float Elapsed() const { return elapsed_; }
    float DistanceAlong(size_t dot) const { return dot < along_.size() ? along_[dot] : 0.0f; }
    // How big (a share of the line's Size) and how bright (0 to 1) the dot at that distance is
    // at a given time.
    float Swell(float along, float time) const;
    float Brightness(float along, float time) const;

  private:
    void Measure(const DottedLine& line);

    float elapsed_ = 0;
    // Distance of each dot from the path's start, following the path through its corners.
    std::vector<float> along_;
};

}  // namespace game
