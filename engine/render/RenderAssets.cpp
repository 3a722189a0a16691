/*
 * Loads each asset type from a resource path: Resources::Resolve finds the file by its extension,
 * and the type's own loader or the JSON code here builds the object. Assets that depend on others,
 * such as a material on its shader and textures or a sprite on its atlas, fetch them through
 * Resources::Load. A few paths bypass the files: built-in materials and meshes, and render targets
 * already registered by name. A load that fails answers null, and the JSON checks here first log
 * the file and the member at fault.
 */
#include "engine/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/gfx/MaterialLoader.h"
#include "engine/gfx/RenderTargetRegistry.h"
#include "engine/gfx/TextFile.h"

namespace eng {
namespace {

// The closing slash belongs to the prefix, so cutting it off leaves the bare name:
// "RenderTargets/Map" looks up "Map".
constexpr const char* RegisteredTargetPrefix = "RenderTargets/";
constexpr const char* SpriteMaterialPath = "Builtin/Sprite";

// The frame table of an atlas path, either beside it or in the "Atlases" folder next to its
// last part (where the baker writes them).
std::optional<std::string> FindAtlasFile(const std::string& resourcePath) {
    if (auto file = Resources::Resolve(resourcePath, {".json"})) return file;
    // The folder keeps its slash so the parts can simply be joined: "UI/Icons" becomes
    // "UI/Atlases/Icons", and "Icons" alone becomes "Atlases/Icons".
    const size_t slash = resourcePath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : resourcePath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    return Resources::Resolve(folder + "Atlases/" + name, {".json"});
}

std::shared_ptr<RenderTarget> RegisteredTarget(const std::string& resourcePath) {
    const std::string prefix = RegisteredTargetPrefix;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that does not scan the rest of the path.
    if (resourcePath.rfind(prefix, 0) != 0) return nullptr;
    return RenderTarget::GetNamed(resourcePath.substr(prefix.size()));
}

// A texture path in a material may name a render target instead; looking it up must not log,
// since most texture paths are plain PNGs.
std::shared_ptr<RenderTarget> FindTargetQuietly(const std::string& resourcePath) {
    if (auto target = RegisteredTarget(resourcePath)) return target;
    // Load is called only once the file is known to exist, which is what keeps the lookup quiet
    // for plain textures.
    if (Resources::Resolve(resourcePath, {".rt.json"})) return Resources::Load<RenderTarget>(resourcePath);
    return nullptr;
}

// Made in code, so only the shader has to exist as a resource. With depth test and depth write
// off, overlapping sprites are layered by the order they are drawn in, which alpha blending
// depends on.
std::shared_ptr<Material> BuiltinSpriteMaterial() {
    auto shader = Resources::Load<Shader>("Shaders/Sprite");
    if (!shader) return nullptr;
    auto material = std::make_shared<Material>(shader, SpriteMaterialPath);
    material->SetBlend(BlendMode::Alpha);
    material->SetDepthTest(false);
    material->SetDepthWrite(false);
    material->SetColor("_Color", glm::vec4(1.0f));
    return material;
}

void TargetProblem(const std::string& file, const std::string& member, const std::string& what) {
    Log::Error("RenderTarget " + file + ": " + member + ": " + what);
}

}  // namespace

std::shared_ptr<Texture> AssetTraits<Texture>::Load(const std::string& resourcePath) {
    auto file = Resources::Resolve(resourcePath, {".png"});
    if (!file) return nullptr;
    auto texture = Texture::LoadPng(*file);
    if (texture) texture->SetName(resourcePath);
    return texture;
}

std::shared_ptr<SpriteAtlas> AssetTraits<SpriteAtlas>::Load(const std::string& resourcePath) {
    auto file = FindAtlasFile(resourcePath);
    if (!file) return nullptr;
    return SpriteAtlas::Load(*file);
}

std::shared_ptr<Sprite> AssetTraits<Sprite>::Load(const std::string& resourcePath) {
    // Frame names may hold slashes themselves, so every split from the right is tried.
    for (size_t slash = resourcePath.find_last_of('/'); slash != std::string::npos && slash > 0;
         slash = resourcePath.find_last_of('/', slash - 1)) {
        const std::string atlasPath = resourcePath.substr(0, slash);
        // For "UI/Icons/arrows/left" the atlas "UI/Icons/arrows" is tried with frame "left", then
        // "UI/Icons" with "arrows/left", then "UI" with "Icons/arrows/left". A split without a
        // frame table is passed over before anything is loaded.
        if (!FindAtlasFile(atlasPath)) continue;
        auto atlas = Resources::Load<SpriteAtlas>(atlasPath);
        if (!atlas) continue;
        if (auto sprite = atlas->Find(resourcePath.substr(slash + 1))) return sprite;
    }
    // No atlas holds the frame, so the whole path is taken as a single PNG and the sprite is made
    // from that texture.
    if (!Resources::Resolve(resourcePath, {".png"})) return nullptr;
    return Sprite::FromTexture(Resources::Load<Texture>(resourcePath));
}

std::shared_ptr<Shader> AssetTraits<Shader>::Load(const std::string& resourcePath) {
    auto file = Resources::Resolve(resourcePath, {".glsl"});
    if (!file) return nullptr;
    auto text = TextFile::Read(*file);
    if (!text) return nullptr;
    return Shader::FromCombined(resourcePath, *text);
}

std::shared_ptr<Material> AssetTraits<Material>::Load(const std::string& resourcePath) {
    // Tested before the files, so a file of the same path cannot replace the built-in material.
    if (resourcePath == SpriteMaterialPath) return BuiltinSpriteMaterial();
    auto file = Resources::Resolve(resourcePath, {".mat.json"});
    if (!file) return nullptr;
    MaterialResolver resolver;
    resolver.shader = [](const std::string& path) { return Resources::Load<Shader>(path); };
    // A render target wins over a PNG of the same path; the material then samples the target's
    // color texture, so it shows what is drawn there.
    resolver.texture = [](const std::string& path) -> std::shared_ptr<Texture> {
        if (auto target = FindTargetQuietly(path)) return target->ColorTexture();
        return Resources::Load<Texture>(path);
    };
    auto material = MaterialLoader::Load(*file, resolver);
    if (!material) return nullptr;
    // A name given by the file is kept; the path only fills in for a missing one.
    if (material->Name().empty()) material->SetName(resourcePath);
    // An unset uniform reads as zero, which would make a tint of nothing; a file that leaves
    // the tint out means the texture as it is.
    const auto& shader = material->GetShader();
    if (shader && shader->FindUniform("_Color") && !material->HasParameter("_Color")) {
        material->SetColor("_Color", glm::vec4(1.0f));
    }
    return material;
}

std::shared_ptr<RenderTarget> AssetTraits<RenderTarget>::Load(const std::string& resourcePath) {
    // A target registered under the name is used before any description file is looked for.
    if (auto target = RegisteredTarget(resourcePath)) return target;
    auto file = Resources::Resolve(resourcePath, {".rt.json"});
    if (!file) return nullptr;
    auto text = TextFile::Read(*file);
    if (!text) return nullptr;
    // The last argument turns exceptions off: broken text gives a discarded value, which the next
    // test catches along with valid JSON that is not an object.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("RenderTarget " + *file + ": not a JSON object");
        return nullptr;
    }
    // The default name is the last part of the path: "UI/Map" gives "Map". Without a slash, npos +
    // 1 wraps to 0 and the whole path is used.
    std::string name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    if (auto it = root.find("name"); it != root.end()) {
        if (it->is_string() && !it->get<std::string>().empty()) {
            name = it->get<std::string>();
        } else {
            TargetProblem(*file, "name", "expected a non-empty string");
            return nullptr;
        }
    }
    int size[2] = {0, 0};
    const char* keys[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        auto it = root.find(keys[i]);
        // The range is checked at 64 bits, before the value is narrowed to int below, so a huge
        // number is refused rather than cut down to one that seems to fit.
        if (it == root.end() || !it->is_number_integer() || it->get<int64_t>() <= 0 ||
            it->get<int64_t>() > 16384) {
            TargetProblem(*file, keys[i], "expected a whole number of pixels from 1 to 16384");
            return nullptr;
        }
        size[i] = it->get<int>();
    }
    bool depth = false;
    if (auto it = root.find("depth"); it != root.end()) {
        if (it->is_boolean()) {
            depth = it->get<bool>();
        } else {
            TargetProblem(*file, "depth", "expected true or false");
        }
    }
    RenderTargetRegistry* registry = Services::Require<RenderTargetRegistry>(
        "RenderAssets: no render target registry for " + resourcePath);
    return registry ? registry->GetOrCreate(name, size[0], size[1], depth) : nullptr;
}

std::shared_ptr<Mesh> AssetTraits<Mesh>::Load(const std::string& resourcePath) {
    if (resourcePath == "Builtin/Quad") return Mesh::CreateQuad();
    auto file = Resources::Resolve(resourcePath, {".mesh.json"});
    if (!file) return nullptr;
    auto text = TextFile::Read(*file);
    if (!text) return nullptr;
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    // Logs and answers null in one call, so each check below can report and leave with a single
    // return.
    auto problem = [&](const std::string& member, const std::string& what) {
        Log::Error("Mesh " + *file + ": " + member + ": " + what);
        return nullptr;
    };
    if (root.is_discarded() || !root.is_object()) return problem("(root)", "not a JSON object");
    // Has to pass before any get<float>(), which throws on a value that is not a number. It checks
    // the length too, so the fixed indices used afterwards exist.
    auto numbers = [](const nlohmann::json& j, size_t lo, size_t hi) {
        if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
        for (const auto& n : j) {
            if (!n.is_number()) return false;
        }
        return true;
    };
    const auto vertices = root.find("vertices");
    if (vertices == root.end() || !vertices->is_array() || vertices->empty()) {
        return problem("vertices", "expected a list of [x, y] or [x, y, z]");
    }
    const auto uvs = root.find("uv");
    // The uv list is optional, but when present it must match the vertices one to one, since both
    // are read with the same index.
    if (uvs != root.end() && (!uvs->is_array() || uvs->size() != vertices->size())) {
        return problem("uv", "expected one [u, v] per vertex");
    }
    std::vector<Vertex> out(vertices->size());
    for (size_t i = 0; i < out.size(); ++i) {
        const auto& v = (*vertices)[i];
        if (!numbers(v, 2, 3))
            return problem("vertices[" + std::to_string(i) + "]", "expected [x, y] or [x, y, z]");
        // Two numbers make a flat vertex: [1, 2] is placed at (1, 2, 0).
        out[i].position = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
        if (uvs != root.end()) {
            const auto& uv = (*uvs)[i];
            if (!numbers(uv, 2, 2)) return problem("uv[" + std::to_string(i) + "]", "expected [u, v]");
            out[i].uv = {uv[0].get<float>(), uv[1].get<float>()};
        }
    }
    // Indices let triangles share corners: a quad takes 4 vertices with the 6 indices 0, 1, 2, 0,
    // 2, 3, or 6 vertices and no indices member.
    std::vector<uint32_t> indices;
    if (auto it = root.find("indices"); it != root.end()) {
        if (!it->is_array() || it->size() % 3 != 0) return problem("indices", "expected three per triangle");
        for (const auto& index : *it) {
            // The unsigned test refuses negative and fractional numbers. The bound is compared at
            // 64 bits before narrowing; with 4 vertices, 3 is the highest index accepted.
            if (!index.is_number_unsigned() || index.get<uint64_t>() >= out.size()) {
                return problem("indices", "expected vertex numbers below " + std::to_string(out.size()));
            }
            indices.push_back(index.get<uint32_t>());
        }
    } else if (out.size() % 3 != 0) {
        return problem("vertices", "without indices, expected three vertices per triangle");
    }
    // The mesh is created only after every check has passed, so a faulty file never yields a
    // half-filled one.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(out);
    if (!indices.empty()) mesh->SetIndices(std::span<const uint32_t>(indices));
    return mesh;
}

}  // namespace eng
