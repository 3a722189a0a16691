#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace game {

// Searches of one subtree of the scene, for set-up code (never a per-frame path).
class SceneSearch {
  public:
    // Depth first, each parent before its children; the node itself is not visited.
    static void WalkNode(eng::SceneObject& node, const std::function<void(eng::SceneObject&)>& action);
    // The first node of the subtree (the node included) carrying the tag; none for the empty tag.
    static eng::SceneObject* FindChild(eng::SceneObject& node, const std::string& tagName);
    // The tagged nodes of the subtree; a tagged node's own descendants are not searched. None for
    // the empty tag.
    static std::optional<std::vector<eng::SceneObject*>> FindChilds(eng::SceneObject& node,
                                                                    const std::string& tagName);
};

}  // namespace game
