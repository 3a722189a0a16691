#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/gfx/Material.h"

namespace eng {

// Finds the shaders and textures a material file names by path ("Shaders/Sprite",
// "Textures/foo"); the resource layer supplies it. Either may answer none.
struct MaterialResolver {
    std::function<std::shared_ptr<Shader>(const std::string& path)> shader;
    std::function<std::shared_ptr<Texture>(const std::string& path)> texture;
};

// Material files in JSON:
//   {"shader": "Shaders/Sprite", "blend": "Alpha", "depthTest": false, "depthWrite": false,
//    "cull": "Off", "params": {"_Color": [1, 1, 1, 1], "_MainTex": "Textures/foo", "_Cutoff": 0.5}}
// "blend" is None (the default), Alpha, Additive or Max; "cull" is Off (the default), Back or
// Front; depth test and write default to true. A parameter is a number (float; true and false
// read as 1 and 0), an array of 2, 3 or 4 numbers (vector or colour), an array of 16 numbers
// (matrix, column by column) or a string (a texture path).
class MaterialLoader {
  public:
    // Answers none when the text is not a JSON object or its shader cannot be had. A bad member
    // otherwise is skipped with a log line naming the file and the member.
    static std::shared_ptr<Material> Parse(const std::string& text, const std::string& fileName,
                                           const MaterialResolver& resolver);
    static std::shared_ptr<Material> Load(const std::string& path, const MaterialResolver& resolver);
};

}  // namespace eng
