#pragma once
#include <memory>

#include "engine/app/Engine.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRenderer.h"

namespace eng {

// Adds the interface to an engine run: the component types, the event system (EarlyUpdate,
// right after Input) and the canvas renderer (late in Render, after the cameras). Kept in the
// header so that eng_ui does not depend on the engine that boots it.
inline void InstallUi(Engine& engine) {
    RegisterUiComponents();
    // The canvases draw through the GL layer, which must be up before the first frame renders.
    if (!GfxDevice::IsReady()) GfxDevice::Init();
    engine.AddService(std::make_shared<EventSystem>(), EventSystem::HookOrder);
    engine.AddService(std::make_shared<UiRenderer>(), UiRenderer::HookOrder);
}

}  // namespace eng
