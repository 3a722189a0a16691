#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Bounds.h"

namespace eng {

// One interleaved vertex. The normal defaults to facing the camera (cameras look along +z).
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
};

enum class MeshUsage {
    Static,   // written once or rarely
    Dynamic,  // rewritten often (sprite batches, UI): buffers grow and are refilled in place
};
enum class IndexFormat { UInt16, UInt32 };

// Triangles: vertices plus optional indices (without indices every three vertices make a
// triangle). The data stays on the CPU (bounds, colliders) and is sent to GL when drawn after
// a change, so a mesh can be built without a GL context.
class Mesh {
  public:
    explicit Mesh(MeshUsage usage = MeshUsage::Static);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Centred on the origin, size 1 in x and y, uv (0,0) at the bottom left to (1,1).
    static std::shared_ptr<Mesh> CreateQuad();
    // The rectangle from min to max in the z = 0 plane, uv 0..1 across it.
    static std::shared_ptr<Mesh> CreateRect(const glm::vec2& min, const glm::vec2& max);

    void SetVertices(std::span<const Vertex> vertices);
    void SetIndices(std::span<const uint16_t> indices);
    void SetIndices(std::span<const uint32_t> indices);
    void ClearIndices();

    MeshUsage Usage() const { return usage_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    size_t VertexCount() const { return vertices_.size(); }
    size_t IndexCount() const {
        return indexFormat_ == IndexFormat::UInt16 ? indices16_.size() : indices32_.size();
    }
    IndexFormat GetIndexFormat() const { return indexFormat_; }
    uint32_t Index(size_t i) const;
    size_t TriangleCount() const { return (IndexCount() > 0 ? IndexCount() : VertexCount()) / 3; }

    // The box around every vertex position; all zero for a mesh without vertices.
    const Bounds& LocalBounds() const { return bounds_; }

    // Sends changed data to GL and answers the vertex array to draw with (0 when empty).
    GLuint Upload() const;

    // Bytes of vertex and index buffers every live mesh holds on the device, now and at most so
    // far (a dynamic buffer counts at its capacity).
    static int64_t LiveBytes() { return liveBytes_; }
    static int64_t PeakLiveBytes() { return peakLiveBytes_; }

  private:
    void UploadBuffer(GLenum kind, GLuint buffer, const void* data, size_t bytes, size_t& capacity) const;
    static void Account(int64_t bytes);
    static inline int64_t liveBytes_ = 0;
    static inline int64_t peakLiveBytes_ = 0;

    MeshUsage usage_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices16_;
    std::vector<uint32_t> indices32_;
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    Bounds bounds_;

    // The GPU side is a cache of the data above.
    mutable GLuint vertexArray_ = 0;
    mutable GLuint vertexBuffer_ = 0;
    mutable GLuint indexBuffer_ = 0;
    mutable size_t vertexCapacity_ = 0;
    mutable size_t indexCapacity_ = 0;
    mutable bool verticesDirty_ = true;
    mutable bool indicesDirty_ = true;
};

}  // namespace eng
