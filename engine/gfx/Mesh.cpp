/*
 * Keeps triangle data on the CPU and mirrors it into GL buffers on demand. The setters only
 * replace the vectors and raise a dirty flag; Upload later creates the GL objects, sends what is
 * flagged through UploadBuffer and answers the vertex array. Buffer capacities feed two tallies, a
 * static byte count shared by the meshes and GraphicsMemory's record for each mesh, so a change of
 * capacity has to reach both.
 */
#include "engine/gfx/Mesh.h"

#include <algorithm>
#include <cstddef>

#include <glm/common.hpp>

#include "engine/core/DriverTime.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/GraphicsMemory.h"
#include "engine/gfx/Shader.h"

namespace eng {
namespace {

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

Mesh::Mesh(MeshUsage usage) : usage_(usage) {}

// A mesh that was never uploaded has only zero names and capacities, so it deletes no GL object
// and takes nothing off the tally.
Mesh::~Mesh() {
    DriverTime::Scope driver;
    if (vertexArray_ != 0) {
        // GL may hand a deleted name out again, so GlState has to drop it before a new vertex
        // array can turn up under the same number.
        GlState::ForgetVertexArray(vertexArray_);
        glDeleteVertexArrays(1, &vertexArray_);
    }
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
    Account(-static_cast<int64_t>(vertexCapacity_ + indexCapacity_));
    GraphicsMemory::Track(this, GraphicsKind::Mesh, 0);
}

// Takes a change, not a total. A negative one lowers the live count and leaves the peak alone.
void Mesh::Account(int64_t bytes) {
    liveBytes_ += bytes;
    peakLiveBytes_ = std::max(peakLiveBytes_, liveBytes_);
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
    return CreateRect({-0.5f, -0.5f}, {0.5f, 0.5f});
}

std::shared_ptr<Mesh> Mesh::CreateRect(const glm::vec2& min, const glm::vec2& max) {
    auto mesh = std::make_shared<Mesh>();
    const Vertex vertices[4] = {
        {{min.x, min.y, 0.0f}, {0.0f, 0.0f}},
        {{max.x, min.y, 0.0f}, {1.0f, 0.0f}},
        {{max.x, max.y, 0.0f}, {1.0f, 1.0f}},
        {{min.x, max.y, 0.0f}, {0.0f, 1.0f}},
    };
    // Both triangles share the diagonal from corner 0 to corner 2 and run counter-clockwise with x
    // to the right and y up, which matters once a material culls a side.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetIndices(std::span<const uint16_t>(indices));
    return mesh;
}

void Mesh::SetVertices(std::span<const Vertex> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    verticesDirty_ = true;
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // The box starts from a real vertex. Started from zero it would take in the origin: vertices
    // from x = 5 to 7 would give 0 to 7.
    bounds_.min = bounds_.max = vertices_.front().position;
    for (const Vertex& vertex : vertices_) {
        bounds_.min = glm::min(bounds_.min, vertex.position);
        bounds_.max = glm::max(bounds_.max, vertex.position);
    }
}

// One index vector is filled and the other emptied; indexFormat_ says which one counts, and
// IndexCount, Index and Upload go by it.
void Mesh::SetIndices(std::span<const uint16_t> indices) {
    indices16_.assign(indices.begin(), indices.end());
    indices32_.clear();
    indexFormat_ = IndexFormat::UInt16;
    indicesDirty_ = true;
}

void Mesh::SetIndices(std::span<const uint32_t> indices) {
    indices32_.assign(indices.begin(), indices.end());
    indices16_.clear();
    indexFormat_ = IndexFormat::UInt32;
    indicesDirty_ = true;
}

void Mesh::ClearIndices() {
    indices16_.clear();
    indices32_.clear();
    indexFormat_ = IndexFormat::UInt16;
    indicesDirty_ = true;
}

// Out of range answers 0, and so does every call on a mesh without indices.
uint32_t Mesh::Index(size_t i) const {
    if (i >= IndexCount()) return 0;
    return indexFormat_ == IndexFormat::UInt16 ? indices16_[i] : indices32_[i];
}

// capacity is a reference to vertexCapacity_ or indexCapacity_, so writing it updates the mesh
// itself. Leaves the buffer bound to its target.
void Mesh::UploadBuffer(GLenum kind, GLuint buffer, const void* data, size_t bytes, size_t& capacity) const {
    DriverTime::Scope driver;
    glBindBuffer(kind, buffer);
    const GLenum hint = usage_ == MeshUsage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (usage_ == MeshUsage::Static || bytes > capacity) {
        // A dynamic buffer grows by doubling, so a batch that creeps up reallocates rarely.
        const size_t before = capacity;
        // With 1000 bytes held, a request for 1200 makes it 2000 and one for 5000 makes it 5000; a
        // static buffer gets exactly what it asks for.
        capacity = usage_ == MeshUsage::Dynamic ? std::max(bytes, capacity * 2) : bytes;
        // Both sides are cast to signed first because a static buffer can shrink, and an unsigned
        // difference would wrap.
        Account(static_cast<int64_t>(capacity) - static_cast<int64_t>(before));
        // The sum already holds the new size, since capacity aliases one of the two members.
        GraphicsMemory::Track(this, GraphicsKind::Mesh,
                              static_cast<int64_t>(vertexCapacity_ + indexCapacity_));
        glBufferData(kind, static_cast<GLsizeiptr>(capacity), usage_ == MeshUsage::Static ? data : nullptr,
                     hint);
        // A static buffer was filled by glBufferData itself; a dynamic one only got storage and
        // still needs the copy below.
        if (usage_ == MeshUsage::Static) return;
    } else {
        // Orphan the old storage so the driver need not wait for draws that still read it.
        glBufferData(kind, static_cast<GLsizeiptr>(capacity), nullptr, hint);
    }
    if (bytes > 0) glBufferSubData(kind, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Const because only the mutable GL cache changes. An empty mesh returns before anything is
// created and keeps its dirty flags. The vertex array is not necessarily bound on return: a mesh
// with nothing to send leaves the binding alone.
GLuint Mesh::Upload() const {
    DriverTime::Scope driver;
    if (vertices_.empty()) return 0;
    if (vertexArray_ == 0) {
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        GlState::BindVertexArray(vertexArray_);
        // glVertexAttribPointer records the buffer bound here, so this must come before the
        // attribute calls. Later refills keep the same buffer name, so the layout is set up just
        // once.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        constexpr GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(Shader::PositionAttribute);
        glVertexAttribPointer(Shader::PositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(Shader::UvAttribute);
        glVertexAttribPointer(Shader::UvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(Shader::ColorAttribute);
        glVertexAttribPointer(Shader::ColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(Vertex, color)));
        glEnableVertexAttribArray(Shader::NormalAttribute);
        glVertexAttribPointer(Shader::NormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(Vertex, normal)));
        // The element buffer binding is part of the vertex array's state.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    }
    if (verticesDirty_) {
        UploadBuffer(GL_ARRAY_BUFFER, vertexBuffer_, vertices_.data(), vertices_.size() * sizeof(Vertex),
                     vertexCapacity_);
        verticesDirty_ = false;
    }
    if (indicesDirty_) {
        // UploadBuffer binds the element buffer, and that binding is stored in whichever vertex
        // array is current; without this line it could overwrite another mesh's. The vertex buffer
        // binding is not stored that way and needs no such care.
        GlState::BindVertexArray(vertexArray_);
        const void* data = indexFormat_ == IndexFormat::UInt16 ? static_cast<const void*>(indices16_.data())
                                                               : static_cast<const void*>(indices32_.data());
        const size_t bytes = IndexCount() * (indexFormat_ == IndexFormat::UInt16 ? 2 : 4);
        // With the indices cleared nothing is sent, and the old storage stays allocated and
        // counted.
        if (bytes > 0) UploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, data, bytes, indexCapacity_);
        indicesDirty_ = false;
    }
    return vertexArray_;
}

}  // namespace eng
