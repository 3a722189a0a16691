#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace eng {

// Writes a label a template refers to; an unset or destroyed one is passed over. The text is
// only assigned when it differs, so a screen may set its labels every frame.
inline void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* target = label.Get(); target && target->text != text) target->text = text;
}

}  // namespace eng
