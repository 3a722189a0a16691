#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture;

enum class GraphicsKind { Texture, RenderTarget, Depth, Mesh };

// One live allocation of device memory: what it is, whose it is (a texture's name, which for a
// loaded picture is its file; a render target's name; meshes have none) and its size.
struct GraphicsAllocation {
    GraphicsKind kind = GraphicsKind::Texture;
    std::string name;
    int64_t bytes = 0;
};

// The ledger of every allocation of graphics memory we make, by owner, so that a benchmark can
// tell which textures, targets and meshes are alive at a moment and what changed between two
// moments. Textures, render targets and meshes keep it current themselves; main thread only,
// like GL.
class GraphicsMemory {
  public:
    // Sets what `owner` holds now, under `name`; 0 bytes forgets it. A texture given as
    // `texture` is listed under its own name as it stands when the ledger is read.
    static void Track(const void* owner, GraphicsKind kind, int64_t bytes, std::string_view name = {},
                      const Texture* texture = nullptr);
    // A texture that is a render target's colour is listed as the target's.
    static void SetKind(const void* owner, GraphicsKind kind);

    static std::vector<GraphicsAllocation> Live();
    static int64_t LiveBytes(GraphicsKind kind);
    static const char* KindName(GraphicsKind kind);
};

}  // namespace eng
