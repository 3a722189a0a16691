/*
 * Enters the interface's component types in the shared TypeRegistry, which has to happen before a
 * template that uses one of them is read.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace eng {

void RegisterUiComponents() {
    TypeRegistry& types = TypeRegistry::Instance();
    types.Register<Canvas>();
    types.Register<RectTransform>();
    types.Register<CanvasGroup>();
    types.Register<RectMask>();
    // Templates know this one as "Image", the name in its ENG_COMPONENT, not by its class name.
    types.Register<UiImage>();
    types.Register<Label>();
    types.Register<Button>();
    types.Register<Toggle>();
    types.Register<Slider>();
    types.Register<ScrollRect>();
}

}  // namespace eng
