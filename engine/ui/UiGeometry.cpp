/*
 * Collects one element's vertices and triangle indices, along with runs that mark where in both
 * arrays each texture takes over.
 */
#include "engine/ui/UiGeometry.h"

namespace eng {

void UiGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

void UiGeometry::SetTexture(const std::shared_ptr<Texture>& texture) {
    if (!runs_.empty() && runs_.back().texture == texture) return;
    // A run that got no triangles gives way to the new one.
    if (!runs_.empty() && runs_.back().firstIndex == indices_.size()) runs_.pop_back();
    // Dropping the empty run can uncover one with the same texture: A with triangles, B with none,
    // then A again goes on in the first A run.
    if (!runs_.empty() && runs_.back().texture == texture) return;
    runs_.push_back({texture, vertices_.size(), indices_.size()});
}

void UiGeometry::AddQuad(const Rect& rect, const Rect& uv, const glm::vec4& color) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const Vertex corners[4] = {
        {{rect.x, rect.y, 0.0f}, {uv.x, uv.y}, color},
        {{rect.XMax(), rect.y, 0.0f}, {uv.XMax(), uv.y}, color},
        {{rect.XMax(), rect.YMax(), 0.0f}, {uv.XMax(), uv.YMax()}, color},
        {{rect.x, rect.YMax(), 0.0f}, {uv.x, uv.YMax()}, color},
    };
    AddPolygon(corners);
}

void UiGeometry::AddPolygon(std::span<const Vertex> polygon) {
    if (polygon.size() < 3) return;
    const auto first = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), polygon.begin(), polygon.end());
    // Each corner after the second adds a triangle that shares the first corner: four corners give
    // 0,1,2 and 0,2,3. With fewer than three corners nothing is appended.
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        indices_.push_back(first);
        indices_.push_back(first + i);
        indices_.push_back(first + i + 1);
    }
}

}  // namespace eng
