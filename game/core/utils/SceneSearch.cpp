/*
 * Walks a scene subtree recursively, either to run an action on each descendant or to collect
 * nodes by tag. Results are bare pointers, which do not keep the nodes alive.
 */
#include "game/core/utils/SceneSearch.h"

namespace game {
namespace {

void CollectTagged(eng::SceneObject& node, const std::string& tagName, std::vector<eng::SceneObject*>& out) {
    if (node.Tag() == tagName) {
        out.push_back(&node);
        return;
    }
    for (const auto& child : node.Children()) CollectTagged(*child, tagName, out);
}

}  // namespace

void SceneSearch::WalkNode(eng::SceneObject& node, const std::function<void(eng::SceneObject&)>& action) {
    for (const auto& child : node.Children()) {
        action(*child);
        // Checked after the action, so children the action has just given this node are walked
        // too.
        if (child->ChildCount() > 0) WalkNode(*child, action);
    }
}

eng::SceneObject* SceneSearch::FindChild(eng::SceneObject& node, const std::string& tagName) {
    if (tagName.empty()) return nullptr;
    if (node.Tag() == tagName) return &node;
    for (const auto& child : node.Children()) {
        // A match deep under the first child wins over a tagged second child.
        if (eng::SceneObject* found = FindChild(*child, tagName)) return found;
    }
    return nullptr;
}

std::optional<std::vector<eng::SceneObject*>> SceneSearch::FindChilds(eng::SceneObject& node,
                                                                      const std::string& tagName) {
    // An empty tag gives nullopt; a tag that matches nothing gives an empty vector.
    if (tagName.empty()) return std::nullopt;
    std::vector<eng::SceneObject*> found;
    CollectTagged(node, tagName, found);
    return found;
}

}  // namespace game
