#pragma once
#include <memory>
#include <string>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"
#include "engine/resources/Resources.h"

namespace eng {

// How the rendering assets are found by resource path. Each answers none when there is
// nothing to load; Resources writes the one log line that names the path.

// "<path>.png".
template <>
struct AssetTraits<Texture> {
    static std::shared_ptr<Texture> Load(const std::string& resourcePath);
};

// "<path>.json" (a frame table and the PNG it names), or the same name in an "Atlases" folder
// next to the last part: "Tavrin/UI" is also "Tavrin/Atlases/UI.json".
template <>
struct AssetTraits<SpriteAtlas> {
    static std::shared_ptr<SpriteAtlas> Load(const std::string& resourcePath);
};

// "Tavrin/UI/panel" is the frame "panel" of the atlas "Tavrin/UI"; without such a frame, the
// whole of "Tavrin/UI/panel.png" as one sprite.
template <>
struct AssetTraits<Sprite> {
    static std::shared_ptr<Sprite> Load(const std::string& resourcePath);
};

// "<path>.glsl", one file with "#pragma vertex" and "#pragma fragment" sections.
template <>
struct AssetTraits<Shader> {
    static std::shared_ptr<Shader> Load(const std::string& resourcePath);
};

// "<path>.mat.json" (see MaterialLoader); shaders and textures it names load through
// Resources, and a texture path that names a render target samples that target. Also the
// built-in "Builtin/Sprite" (the Sprite shader with straight alpha, no depth).
template <>
struct AssetTraits<Material> {
    static std::shared_ptr<Material> Load(const std::string& resourcePath);
};

// "<path>.rt.json": {"name": "GlassMask", "width": 512, "height": 512, "depth": false}. The
// target is registered by name in the run's RenderTargetRegistry, so every camera and material
// that names it shares one target. "RenderTargets/<name>" finds any registered target.
template <>
struct AssetTraits<RenderTarget> {
    static std::shared_ptr<RenderTarget> Load(const std::string& resourcePath);
};

// Meshes made in code: "Builtin/Quad" (unit quad centred on the origin); otherwise
// "<path>.mesh.json": {"vertices": [[x, y, z], ...], "uv": [[u, v], ...], "indices": [0, 1, 2, ...]}
// ("uv" and "indices" optional; without indices every three vertices make a triangle).
template <>
struct AssetTraits<Mesh> {
    static std::shared_ptr<Mesh> Load(const std::string& resourcePath);
};

}  // namespace eng
