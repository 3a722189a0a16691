/*
 * Registers the demo's label switcher with the engine's type registry.
 */
#include "app/DemoComponents.h"

#include "app/DemoLabelSwitcher.h"
#include "engine/scene/TypeRegistry.h"

void RegisterDemoComponents() {
    eng::TypeRegistry::Instance().Register<DemoLabelSwitcher>();
}
