#pragma once
#include <memory>
#include <vector>

#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace game {

// Hands the two mask targets and the glass camera's view-projection to every material that
// draws the glass, and flips them into their wipe look when the wipe stage begins.
//   "_Start"        0 at level start, 1 once the wipe brush has arrived
//   "_BlitTex"      the glass camera's target (wipe stamps)
//   "_CleanerTex"   the cleaner camera's target (spray foam)
//   "paintCameraVP" P·V of the glass camera as framed on the pane
class MaterialMan : public eng::Component {
    ENG_COMPONENT("MaterialMan")
  public:
    std::vector<std::shared_ptr<eng::Material>> materials;

    static void Reflect(auto& t) { t.Field("materials", &MaterialMan::materials); }

    // Clears the targets of the glass and cleaner cameras and binds them, with the glass
    // camera's view-projection; call after the cameras are framed.
    void Init(const eng::Camera* glassCamera, const eng::Camera* cleanerCamera);
    void StartWork();

  private:
    static void ClearTexture(eng::RenderTarget* curRt);
};

}  // namespace game
