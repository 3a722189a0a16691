#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace eng {

// A JSON tree of objects, components and their fields, loaded from "<path>.json".
// Object form:
//   {"name": "Button", "active": true, "tag": "Untagged", "layer": 5, "hidden": false,
//    "transform": {"position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z]},
//    "components": [{"type": "Image", "enabled": true, "<field>": value, ...}],
//    "children": [ object, ... ]}
// A child may instead nest another template: {"template": "Tavrin/Prefabs/LevelItems/Bubble",
// "name": ..., "active": ..., "transform": ...} (the named members override the nested root's).
// A scene file has {"objects": [ object, ... ]}: its roots.
// Reference fields hold a path from the template's root ("" or "." is the root itself,
// "Panel/Button"), with "#Type" to pick a component ("Panel/Button#Button").
class Template {
  public:
    Template(nlohmann::json root, std::string source);

    const nlohmann::json& Root() const { return root_; }
    const std::string& Source() const { return source_; }
    bool IsScene() const { return root_.is_object() && root_.contains("objects"); }
    // Resource paths of the templates this one nests, anywhere in its tree.
    const std::vector<std::string>& NestedTemplates() const { return nested_; }

    static std::shared_ptr<Template> FromText(const std::string& text, const std::string& source);

  private:
    nlohmann::json root_;
    std::string source_;
    std::vector<std::string> nested_;
};

template <>
struct AssetTraits<Template> {
    static std::shared_ptr<Template> Load(const std::string& resourcePath);
};

}  // namespace eng
