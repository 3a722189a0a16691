#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Rect.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/UiShader.h"

namespace eng {

// Turns a frame's interface elements (screen-pixel triangles with one texture each, in drawing
// order) into as few draws as their order allows. A draw samples up to six colour textures and
// two glyph pages (UiShader), each vertex its own, so sprites of a few atlases, text from the
// glyph atlas and plain colour interleave freely in one draw. Only a frame with more textures
// than that needs more draws; then each canvas's elements are regrouped by texture first: an
// element may move past others as long as nothing drawn in between overlaps it with another
// texture, so the order of every overlap is kept and the picture is the same.
class UiBatcher {
  public:
    UiBatcher();
    ~UiBatcher();
    UiBatcher(const UiBatcher&) = delete;
    UiBatcher& operator=(const UiBatcher&) = delete;

    // Forgets the last frame's elements.
    void BeginFrame();
    // Appends an element to the canvas being filled; indices count from its first vertex.
    void Add(const std::shared_ptr<Texture>& texture, std::span<const Vertex> vertices,
             std::span<const uint32_t> indices, const Rect& bounds);
    // The canvas's elements are all in: they join the frame's drawing order after the earlier
    // canvases'.
    void EndCanvas();
    // Draws the frame's elements to the bound target; answers the draws made.
    int Draw(const glm::mat4& viewProj);

    int ElementCount() const { return static_cast<int>(elements_.size()); }
    // Lets go of the textures the last frame drew with (their scene is going).
    void Forget();

  private:
    struct Element {
        std::shared_ptr<Texture> texture;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        Rect bounds;
    };

    bool EnsureMaterial();
    // The material of a draw that fills this many colour and coverage slots, its shader built on
    // first use; none when it does not build.
    Material* MaterialFor(int colourSlots, int coverageSlots);
    // The slot of the element's texture in the pending batch; none when its kind's slots are full.
    std::optional<size_t> SlotFor(const std::shared_ptr<Texture>& texture);
    // Appends the order in which elements [begin, end) draw fewest texture changes.
    void OrderByTexture(size_t begin, size_t end);
    // Draws the pending batch.
    bool Flush(const glm::mat4& viewProj);

    std::unique_ptr<Material> materials_[UiShader::FirstCoverageSlot + 1]
                                        [UiShader::Slots - UiShader::FirstCoverageSlot + 1];
    bool shaderFailed_ = false;
    std::vector<Element> elements_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t canvasStart_ = 0;
    std::vector<size_t> order_;  // the frame's elements in drawing order
    // The batch being built and the meshes kept from frame to frame (their buffers refilled in place).
    std::shared_ptr<Texture> slots_[UiShader::Slots];
    // What plain colour samples: white, filtered as the atlases are, so that every colour slot
    // samples a linear RGBA texture and the driver keeps one variant of each shader.
    std::shared_ptr<Texture> white_;
    std::vector<Vertex> batchVertices_;
    std::vector<uint32_t> batchIndices_;
    std::vector<uint16_t> narrowIndices_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    size_t meshesUsed_ = 0;
};

}  // namespace eng
