// A template's text (a scene, a level, a dialog) built into a scene: an unknown component, a
// field of the wrong kind or a reference that leads nowhere is logged and skipped, never a crash.
#include "engine/app/EngineTypes.h"
#include "engine/core/RunState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBuilder.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const bool registered = [] {
        eng::RegisterEngineTypes();
        return true;
    }();
    (void)registered;
    std::shared_ptr<eng::Template> source = eng::Template::FromText(fuzz::Text(data, size), "fuzz");
    if (!source) return 0;
    // A run with no asset roots: what a template names loads as missing.
    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::TemplateBuilder::Instantiate(scene, *source, nullptr);
    scene.Clear();
    return 0;
}
