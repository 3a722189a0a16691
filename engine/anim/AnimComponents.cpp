/*
 * Adds Animator to the shared TypeRegistry; nothing else is registered here.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

void RegisterAnimComponents() {
    TypeRegistry::Instance().Register<Animator>();
}

}  // namespace eng
