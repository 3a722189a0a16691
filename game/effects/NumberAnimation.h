#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace game {

// Counts the label on its own object from one whole number to another in a fixed time. A new
// count replaces the one under way, starting from its own start value; when a count ends the
// label keeps the last value.
class NumberAnimation : public eng::Component {
    ENG_COMPONENT("NumberAnimation")
  public:
    using EndCallback = std::function<void()>;

    static constexpr float DefaultTime = 0.8f;

    static void Reflect(auto& t) {
        t.Field("time", &NumberAnimation::time);
        t.Field("label", &NumberAnimation::label);
        t.Field("prefix", &NumberAnimation::prefix);
        t.Field("suffix", &NumberAnimation::suffix);
        t.Field("commaNum", &NumberAnimation::commaNum);
    }

    // Takes the label on this object and the texts written around the number.
    void Init(const std::string& prefixText, const std::string& suffixText);
    void PlayNumAnim(int32_t from, int32_t to, EndCallback onEnd);
    // The text the label shows for a value.
    std::string Format(int64_t value) const;

    void Update() override;

    bool animing = false;
    int32_t startNum = 0;
    int32_t endNum = 0;
    // Values per second.
    float step = 0;
    float time = DefaultTime;
    eng::Ref<eng::Label> label;
    EndCallback endCallback;
    std::string prefix;
    std::string suffix;
    // Thousands commas, and a shortened number from 10,000 up, as the home screen writes counts.
    bool commaNum = false;
    float elapsedTime = 0;

  private:
    void Show(int64_t value);
};

}  // namespace game
