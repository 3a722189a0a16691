#include "engine/scene/ComponentList.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/TreeOrder.h"

namespace eng {

void ComponentList::Add(Component& component) {
    // Most components join behind everything already listed (new objects go to the end of the
    // tree), which keeps the list in order without sorting it.
    if (sorted_ && !items_.empty()) {
        const Component* last = nullptr;
        for (auto it = items_.rbegin(); it != items_.rend() && !last; ++it) last = *it;
        if (last && !TreeOrder::Before(*last, component)) sorted_ = false;
    }
    items_.push_back(&component);
}

void ComponentList::Remove(const Component& component) {
    auto it = std::find(items_.begin(), items_.end(), &component);
    if (it == items_.end()) return;
    if (walking_ > 0) {
        *it = nullptr;
        holes_ = true;
    } else {
        items_.erase(it);
    }
}

bool ComponentList::Contains(const Component& component) const {
    return std::find(items_.begin(), items_.end(), &component) != items_.end();
}

size_t ComponentList::Size() const {
    return static_cast<size_t>(
        std::count_if(items_.begin(), items_.end(), [](const Component* c) { return c; }));
}

void ComponentList::Sort() {
    if (walking_ > 0) return;  // a walk in progress keeps the order it started with
    if (sortedAtMoves_ != TreeOrder::Moves()) {
        sorted_ = false;
        sortedAtMoves_ = TreeOrder::Moves();
    }
    if (sorted_) return;
    const auto before = [](const Component* a, const Component* b) { return TreeOrder::Before(*a, *b); };
    if (!std::is_sorted(items_.begin(), items_.end(), before))
        std::stable_sort(items_.begin(), items_.end(), before);
    sorted_ = true;
}

void ComponentList::Settle() {
    if (!holes_) return;
    std::erase(items_, nullptr);
    holes_ = false;
}

}  // namespace eng
