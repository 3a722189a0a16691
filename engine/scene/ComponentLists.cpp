/*
 * Finds a kind's list by linear search, making it on first use; held by unique_ptr, a list keeps
 * its address as lists_ grows.
 */
#include "engine/scene/ComponentLists.h"

namespace eng {

ComponentList& ComponentLists::Of(std::type_index kind) {
    for (auto& [k, list] : lists_) {
        if (k == kind) return *list;
    }
    lists_.emplace_back(kind, std::make_unique<ComponentList>());
    return *lists_.back().second;
}

void ComponentLists::Forget(const Component& component) {
    for (auto& entry : lists_) entry.second->Remove(component);
}

}  // namespace eng
