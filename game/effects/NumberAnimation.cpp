#include "game/effects/NumberAnimation.h"

#include <cmath>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/SetText.h"
#include "game/core/utils/NumberText.h"

namespace game {

void NumberAnimation::Init(const std::string& prefixText, const std::string& suffixText) {
    label.Reset(GetSceneObject().GetComponent<eng::Label>());
    prefix = prefixText;
    suffix = suffixText;
}

void NumberAnimation::PlayNumAnim(int32_t from, int32_t to, EndCallback onEnd) {
    startNum = from;
    endNum = to;
    elapsedTime = 0;
    animing = true;
    // The difference is taken in 64 bits: a count across the whole int range must not wrap. A
    // count of no duration jumps to its end on the next frame.
    const auto difference = static_cast<float>(static_cast<int64_t>(to) - static_cast<int64_t>(from));
    step = time > 0 ? difference / time : 0;
    endCallback = std::move(onEnd);
}

void NumberAnimation::Update() {
    if (!animing) return;
    elapsedTime += eng::Time::DeltaTime();
    if (elapsedTime < time) {
        // In double: a balance in the millions is beyond a float's whole numbers.
        Show(static_cast<int64_t>(std::floor(static_cast<double>(elapsedTime) * step + startNum)));
        return;
    }
    Show(endNum);
    animing = false;
    // Taken first: the callback may start the next count, which sets a callback of its own.
    if (EndCallback onEnd = std::exchange(endCallback, nullptr)) onEnd();
}

std::string NumberAnimation::Format(int64_t value) const {
    const std::string number = commaNum
                                   ? NumberText::GetCommaNum(mpz_class(static_cast<signed long>(value)), true)
                                   : std::to_string(value);
    return prefix + number + suffix;
}

void NumberAnimation::Show(int64_t value) {
    eng::SetText(label, Format(value));
}

}  // namespace game
