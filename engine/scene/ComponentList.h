#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

// The components a system works on, joined when they are enabled and left when they are
// disabled or destroyed, held in tree order (see TreeOrder). Components may join and leave while
// the list is being walked: the ones that join are walked next time, the ones that leave are
// passed over from then on.
class ComponentList {
  public:
    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    void Add(Component& component);
    void Remove(const Component& component);
    bool Contains(const Component& component) const;
    // How many are in the list now.
    size_t Size() const;
    bool Empty() const { return Size() == 0; }

    // Calls fn(T&) for each component, in tree order. T is the type the list was made for.
    template <class T, class Fn>
    void ForEach(Fn&& fn) {
        Sort();
        ++walking_;
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) {
            if (Component* c = items_[i]) fn(static_cast<T&>(*c));
        }
        if (--walking_ == 0) Settle();
    }
    // A copy of the list in tree order, for callers that sort it further.
    template <class T>
    std::vector<T*> Snapshot() {
        std::vector<T*> out;
        out.reserve(items_.size());
        ForEach<T>([&](T& c) { out.push_back(&c); });
        return out;
    }

  private:
    void Sort();
    void Settle();

    std::vector<Component*> items_;
    int walking_ = 0;
    bool holes_ = false;
    bool sorted_ = true;
    uint64_t sortedAtMoves_ = 0;
};

}  // namespace eng
