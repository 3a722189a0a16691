#include "game/effects/frames/DotMarch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {
namespace {

// A dot grows to its size over this long once the reveal reaches it.
constexpr float PopSeconds = 0.18f;

}  // namespace

void DotMarch::Measure(const DottedLine& line) {
    along_.assign(line.positions.size(), 0.0f);
    for (size_t i = 1; i < line.positions.size(); ++i)
        along_[i] = along_[i - 1] + glm::distance(line.positions[i - 1], line.positions[i]);
}

float DotMarch::Brightness(float along, float time) const {
    if (wavelength <= 0) return 1.0f;
    // Bands move from the start to the end: a dot brightens as a band reaches its distance.
    const float phase = (along - marchSpeed * time) / wavelength;
    const float wave = 0.5f + 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase);
    return wave * wave;
}

float DotMarch::Swell(float along, float time) const {
    const float since = revealSpeed > 0 ? time - along / revealSpeed : time;
    if (since <= 0) return 0.0f;
    // Overshoots a little, as it pops in.
    const float pop = std::min(1.0f, since / PopSeconds);
    const float popped = pop < 1.0f ? pop * (1.0f + 0.35f * std::sin(pop * std::numbers::pi_v<float>)) : 1.0f;
    return popped * (restScale + (bandScale - restScale) * Brightness(along, time));
}

void DotMarch::Update() {
    elapsed_ += eng::Time::DeltaTime();
    Apply();
}

void DotMarch::Apply() {
    auto* line = GetSceneObject().GetComponent<DottedLine>();
    if (!line) {
        SetEnabled(false);
        return;
    }
    if (along_.size() != line->positions.size()) Measure(*line);
    // Render makes the dots in the order of the points; a second Render repeats the order.
    for (size_t i = 0; i < line->dots.size(); ++i) {
        eng::SceneObject* dot = line->dots[i].Get();
        if (!dot || along_.empty()) continue;
        const float along = along_[i % along_.size()];
        const float size = line->Size * Swell(along, elapsed_);
        dot->GetTransform().SetLocalScale({size, size, size});
        if (auto* renderer = dot->GetComponent<eng::SpriteRenderer>()) {
            renderer->color.a = restAlpha + (1.0f - restAlpha) * Brightness(along, elapsed_);
        }
    }
}

}  // namespace game
