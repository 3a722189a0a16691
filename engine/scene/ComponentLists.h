#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/ComponentList.h"

namespace eng {

// The scene's lists of enabled components by kind (cameras, renderers, canvases, graphics...):
// a component joins the lists of its kinds when it is enabled and leaves them when it is
// disabled, so the systems that draw or hit-test them never search the tree for them.
class ComponentLists {
  public:
    template <class T>
    ComponentList& Of() {
        return Of(std::type_index(typeid(T)));
    }
    ComponentList& Of(std::type_index kind);
    // Takes a component out of every list (it is going without having been disabled).
    void Forget(const Component& component);

  private:
    std::vector<std::pair<std::type_index, std::unique_ptr<ComponentList>>> lists_;
};

}  // namespace eng
