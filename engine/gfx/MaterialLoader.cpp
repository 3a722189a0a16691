/*
 * Turns the JSON text of a material into a Material. Load reads the text and hands it to Parse,
 * which fetches the shader first, because the Material is built around it, and then applies the
 * optional members in turn. Faults come in two grades: without a JSON object or a shader the
 * answer is null, while a bad optional member is logged through Problem and leaves the material's
 * setting as it was. Shaders and textures come from the resolver's callbacks, so nothing here
 * opens them itself.
 */
#include "engine/gfx/MaterialLoader.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/core/Log.h"
#include "engine/gfx/TextFile.h"

namespace eng {
namespace {

using Json = nlohmann::json;

void Problem(const std::string& fileName, const std::string& member, const std::string& what) {
    Log::Error("Material " + fileName + ": " + member + ": " + what);
}

// True for an empty array too; ParseValue then turns that away by its size.
bool AllNumbers(const Json& array) {
    for (const Json& item : array) {
        if (!item.is_number()) return false;
    }
    return true;
}

// The JSON type alone picks the kind of value; the shader is not asked what it declares under that
// name. None means the fault is already logged, so the caller just moves on to the next parameter.
std::optional<Material::Value> ParseValue(const Json& value, const std::string& fileName,
                                          const std::string& member, const MaterialResolver& resolver) {
    if (value.is_number()) return Material::Value(value.get<float>());
    if (value.is_boolean()) return Material::Value(value.get<bool>() ? 1.0f : 0.0f);
    if (value.is_string()) {
        const std::string path = value.get<std::string>();
        // Calling an empty std::function throws, so an unset callback is treated as a texture that
        // was not found.
        std::shared_ptr<Texture> texture = resolver.texture ? resolver.texture(path) : nullptr;
        if (!texture) {
            Problem(fileName, member, "texture '" + path + "' not found");
            return std::nullopt;
        }
        return Material::Value(std::move(texture));
    }
    if (value.is_array() && AllNumbers(value)) {
        std::vector<float> n;
        for (const Json& item : value) n.push_back(item.get<float>());
        // Other lengths, such as 0, 1 or 5, leave the switch and share the error below with mixed
        // arrays and objects.
        switch (n.size()) {
            case 2:
                return Material::Value(glm::vec2(n[0], n[1]));
            case 3:
                return Material::Value(glm::vec3(n[0], n[1], n[2]));
            case 4:
                return Material::Value(glm::vec4(n[0], n[1], n[2], n[3]));
            case 16: {
                glm::mat4 m(1.0f);
                for (int column = 0; column < 4; ++column) {
                    // glm indexes the column first: n[4] lands in m[1][0], and n[12] to n[14] go
                    // to the last column, where a translation sits.
                    for (int row = 0; row < 4; ++row)
                        m[column][row] = n[static_cast<size_t>(column * 4 + row)];
                }
                return Material::Value(m);
            }
            default:
                break;
        }
    }
    Problem(fileName, member, "expected a number, a texture path or 2, 3, 4 or 16 numbers");
    return std::nullopt;
}

// Missing and malformed both answer none, so the material keeps its setting; only the malformed
// one is logged. Unlike a parameter, a flag must be a real boolean: 0 and 1 are refused.
std::optional<bool> ReadBool(const Json& root, const char* key, const std::string& fileName) {
    auto it = root.find(key);
    if (it == root.end()) return std::nullopt;
    if (!it->is_boolean()) {
        Problem(fileName, key, "expected true or false");
        return std::nullopt;
    }
    return it->get<bool>();
}

}  // namespace

std::shared_ptr<Material> MaterialLoader::Parse(const std::string& text, const std::string& fileName,
                                                const MaterialResolver& resolver) {
    // The last argument turns exceptions off: bad syntax gives a discarded value, which the next
    // check catches.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Material " + fileName + ": not a JSON object");
        return nullptr;
    }
    auto shaderIt = root.find("shader");
    if (shaderIt == root.end() || !shaderIt->is_string()) {
        Problem(fileName, "shader", "missing, or not a path");
        return nullptr;
    }
    const std::string shaderPath = shaderIt->get<std::string>();
    std::shared_ptr<Shader> shader = resolver.shader ? resolver.shader(shaderPath) : nullptr;
    if (!shader) {
        Problem(fileName, "shader", "shader '" + shaderPath + "' not found");
        return nullptr;
    }
    auto material = std::make_shared<Material>(std::move(shader), fileName);

    if (auto it = root.find("blend"); it != root.end()) {
        // A value that is not a string becomes an empty one, matches no name and ends in the error
        // branch, where a plain get would throw.
        const std::string blend = it->is_string() ? it->get<std::string>() : std::string();
        if (blend == "None") {
            material->SetBlend(BlendMode::None);
        } else if (blend == "Alpha") {
            material->SetBlend(BlendMode::Alpha);
        } else if (blend == "Additive") {
            material->SetBlend(BlendMode::Additive);
        } else if (blend == "Max") {
            material->SetBlend(BlendMode::Max);
        } else {
            Problem(fileName, "blend", "expected None, Alpha, Additive or Max");
        }
    }
    if (auto it = root.find("cull"); it != root.end()) {
        const std::string cull = it->is_string() ? it->get<std::string>() : std::string();
        if (cull == "Off") {
            material->SetCull(CullMode::Off);
        } else if (cull == "Back") {
            material->SetCull(CullMode::Back);
        } else if (cull == "Front") {
            material->SetCull(CullMode::Front);
        } else {
            Problem(fileName, "cull", "expected Off, Back or Front");
        }
    }
    // The condition tests whether a flag was read, not what it says: "depthTest": false enters the
    // branch and switches the test off.
    if (auto depthTest = ReadBool(root, "depthTest", fileName)) material->SetDepthTest(*depthTest);
    if (auto depthWrite = ReadBool(root, "depthWrite", fileName)) material->SetDepthWrite(*depthWrite);

    if (auto params = root.find("params"); params != root.end()) {
        if (!params->is_object()) {
            Problem(fileName, "params", "expected an object");
        } else {
            for (const auto& item : params->items()) {
                // A named variable, not a structured binding: clang before 16 cannot capture those.
                const std::string& name = item.key();
                std::optional<Material::Value> parsed =
                    ParseValue(item.value(), fileName, "params." + name, resolver);
                if (!parsed) continue;
                // The setter is chosen at compile time for each type the variant can hold. vec2,
                // vec3 and vec4 share the last branch, so a type added to Material::Value would
                // land in SetVector unless it gets a branch of its own.
                std::visit(
                    [&](auto&& v) {
                        using T = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<T, float>) {
                            material->SetFloat(name, v);
                        } else if constexpr (std::is_same_v<T, glm::mat4>) {
                            material->SetMatrix(name, v);
                        } else if constexpr (std::is_same_v<T, std::shared_ptr<Texture>>) {
                            material->SetTexture(name, v);
                        } else {
                            material->SetVector(name, v);
                        }
                    },
                    *parsed);
            }
        }
    }
    return material;
}

// The path doubles as the name shown in Parse's log lines. Null when the file cannot be read or
// Parse turns it down.
std::shared_ptr<Material> MaterialLoader::Load(const std::string& path, const MaterialResolver& resolver) {
    std::optional<std::string> text = TextFile::Read(path);
    if (!text) return nullptr;
    return Parse(*text, path, resolver);
}

}  // namespace eng
