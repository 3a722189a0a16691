#pragma once

namespace eng {

// Makes Camera, SpriteRenderer and MeshRenderer known to templates.
void RegisterRenderComponents();

}  // namespace eng
