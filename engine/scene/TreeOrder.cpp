#include "engine/scene/TreeOrder.h"

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace eng {
namespace {

// Deeper trees than this compare by their top levels only; no scene of ours comes near it.
constexpr size_t MaxDepth = 64;

struct TreePath {
    std::array<int, MaxDepth> index{};
    size_t depth = 0;
};

TreePath PathOf(const SceneObject& object) {
    std::array<const SceneObject*, MaxDepth> chain{};
    size_t depth = 0;
    for (const SceneObject* o = &object; o && depth < MaxDepth; o = o->Parent()) chain[depth++] = o;
    TreePath path;
    path.depth = depth;
    for (size_t i = 0; i < depth; ++i) path.index[i] = chain[depth - 1 - i]->CachedSiblingIndex();
    return path;
}

int ComponentIndex(const Component& component) {
    const auto& list = component.GetSceneObject().Components();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &component) return static_cast<int>(i);
    }
    return static_cast<int>(list.size());
}

}  // namespace

bool TreeOrder::Before(const Component& a, const Component& b) {
    const SceneObject& objectA = a.GetSceneObject();
    const SceneObject& objectB = b.GetSceneObject();
    if (&objectA == &objectB) return ComponentIndex(a) < ComponentIndex(b);
    const TreePath pathA = PathOf(objectA);
    const TreePath pathB = PathOf(objectB);
    const size_t common = std::min(pathA.depth, pathB.depth);
    for (size_t i = 0; i < common; ++i) {
        if (pathA.index[i] != pathB.index[i]) return pathA.index[i] < pathB.index[i];
    }
    // One is an ancestor of the other: the ancestor comes first.
    return pathA.depth < pathB.depth;
}

}  // namespace eng
