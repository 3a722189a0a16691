#pragma once

namespace eng {

// Makes the interface components known to templates: "Canvas", "RectTransform", "CanvasGroup",
// "RectMask", "Image", "Label", "Button", "Toggle", "Slider", "ScrollRect".
void RegisterUiComponents();

}  // namespace eng
