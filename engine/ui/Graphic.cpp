/*
 * Enters each graphic in the component lists under Graphic, whatever its concrete class, and works
 * out its vertex colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/ComponentLists.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::JoinLists(ComponentLists& lists) {
    lists.Of<Graphic>().Add(*this);
}

void Graphic::LeaveLists(ComponentLists& lists) {
    lists.Of<Graphic>().Remove(*this);
}

RectTransform* Graphic::GetRectTransform() const {
    return GetSceneObject().GetComponent<RectTransform>();
}

glm::vec4 Graphic::VertexColor() const {
    // Alpha multiplies too: 0.5 in both gives 0.25.
    return color.ToVec4() * tint_.ToVec4();
}

}  // namespace eng
