#pragma once
#include <memory>

#include "engine/gfx/Mesh.h"

namespace game {

// Meshes of reward items shown in 3D, built in code.
class ItemMesh {
  public:
    ItemMesh() = delete;

    // The spray bottle of the cleaning tools, about 2 units tall and centred on the origin: a
    // turned body (tinted by the material) under a grey cap and a trigger head with a nozzle.
    static std::shared_ptr<eng::Mesh> SprayBottle();
};

}  // namespace game
