/*
 * Counts how much of a region a mask covers in each cell of a small square grid, on the GPU or, by
 * the same split, on the CPU. Request draws one fragment per cell into an integer texture, queues
 * its copy into a pixel buffer and sets a fence. Poll or Wait then hands over to Collect, which
 * copies the buffer out. The fence doubles as the pending flag, so one request is in flight at a
 * time.
 */
#include "engine/gfx/CoverageGrid.h"

#include <algorithm>
#include <cstring>

#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/gfx/CoverageReducer.h"
#include "engine/gfx/CoverageShaders.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/OwnPass.h"
#include "engine/gfx/PackBuffer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/TextureFramebuffer.h"

namespace eng {
namespace {

// Four 32-bit values per cell: 16 * 16 * 4 * 4 = 4096 bytes.
constexpr GLsizeiptr GridBytes = CoverageGrid::Size * CoverageGrid::Size * 4 * sizeof(GLuint);

// One fragment per cell; the cell is the region pixels whose index times Size falls in it, the
// same split as CpuCells.
const std::string CellFragment = CoverageShaders::CountingFragmentHead() + R"(uniform int u_Cells;
void main() {
    ivec2 cell = ivec2(gl_FragCoord.xy);
    ivec2 low = (cell * u_RegionSize + u_Cells - 1) / u_Cells;
    ivec2 high = ((cell + 1) * u_RegionSize + u_Cells - 1) / u_Cells;
    uint covered = 0u;
    uint total = 0u;
    for (int y = low.y; y < high.y; ++y) {
        for (int x = low.x; x < high.x; ++x) {
            CountTexel(ivec2(x, y), covered, total);
        }
    }
    o_Sums = uvec4(covered, total, 0u, 1u);
}
)";

}  // namespace

std::unique_ptr<CoverageGrid> CoverageGrid::Create() {
    DriverTime::Scope driver;
    std::unique_ptr<CoverageGrid> grid(new CoverageGrid());
    grid->shader_ = Shader::Create("CoverageGrid", CoverageShaders::FullScreenVertex, CellFragment);
    grid->target_ =
        Texture::CreateStorage(Size, Size, GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT, "CoverageGrid");
    // Returning early is fine here: the destructor skips names that are still 0.
    if (!grid->shader_ || !grid->target_) return nullptr;
    const bool complete = MakeTextureFramebuffer(*grid->target_, grid->framebuffer_);
    glGenVertexArrays(1, &grid->vertexArray_);
    glGenBuffers(1, &grid->buffer_);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, grid->buffer_);
    glBufferData(GL_PIXEL_PACK_BUFFER, GridBytes, nullptr, GL_STREAM_READ);
    // While a pack buffer is bound, glReadPixels writes into it instead of client memory, so it
    // must not stay bound for other code.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (!complete) {
        Log::Error("CoverageGrid: the grid target is not renderable on this device");
        return nullptr;
    }
    return grid;
}

CoverageGrid::~CoverageGrid() {
    DriverTime::Scope driver;
    // Without a context the names are gone with it.
    if (!GfxDevice::IsReady()) return;
    if (fence_) glDeleteSync(fence_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    DeleteTextureFramebuffer(framebuffer_);
    if (vertexArray_) {
        // GL may hand out a deleted name again, so GlState drops it before the delete.
        GlState::ForgetVertexArray(vertexArray_);
        glDeleteVertexArrays(1, &vertexArray_);
    }
}

bool CoverageGrid::Request(const Texture& region, const Texture& mask, int cleanFrom) {
    DriverTime::Scope driver;
    // A second request would overwrite the buffer before the first result was read.
    if (Pending()) return false;
    const OwnPass pass(framebuffer_, Size, Size, shader_->Program(), vertexArray_);
    GlState::BindTexture(0, region.Id());
    GlState::BindTexture(1, mask.Id());
    glUniform1i(shader_->Location("u_Region"), 0);
    glUniform1i(shader_->Location("u_Mask"), 1);
    glUniform2i(shader_->Location("u_RegionSize"), region.Width(), region.Height());
    glUniform2i(shader_->Location("u_MaskSize"), mask.Width(), mask.Height());
    // At 0 even an untouched mask pixel would reach the threshold, so the lowest value is 1.
    glUniform1ui(shader_->Location("u_CleanFrom"), static_cast<GLuint>(std::clamp(cleanFrom, 1, 255)));
    glUniform1i(shader_->Location("u_Cells"), Size);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++GlState::Stats().drawCalls;

    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
    GlState::BindReadFramebuffer(framebuffer_);
    // With a pack buffer bound the last argument is an offset, here 0, and the call queues the
    // copy instead of waiting for the pixels.
    glReadPixels(0, 0, Size, Size, GL_RGBA_INTEGER, GL_UNSIGNED_INT, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return fence_ != nullptr;
}

bool CoverageGrid::Poll(Cells& cells) {
    DriverTime::Scope driver;
    if (!Pending()) return false;
    // A timeout of 0 only asks for the state. The flush bit makes sure the fence reaches the GPU;
    // without it, repeated polling might never see it signalled.
    if (glClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED) return false;
    return Collect(cells);
}

bool CoverageGrid::Wait(Cells& cells) {
    DriverTime::Scope driver;
    if (!Pending()) return false;
    // Blocks for HungGpuWaitNs at most.
    glClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, HungGpuWaitNs);
    return Collect(cells);
}

// The fence is cleared first, so a new Request is possible even when the read fails. In that case
// the answer is false and cells keeps its old content.
bool CoverageGrid::Collect(Cells& cells) {
    glDeleteSync(fence_);
    fence_ = nullptr;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
    std::vector<GLuint> grid(static_cast<size_t>(GridBytes) / sizeof(GLuint));
    const bool ok = ReadPackBuffer(grid.data(), static_cast<size_t>(GridBytes));
    if (ok) {
        cells.assign(Size * Size, {});
        // Each texel holds covered, total and two filler values: cell 5 takes entries 20 and 21.
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = {grid[4 * i], grid[4 * i + 1]};
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return ok;
}

CoverageGrid::Cells CoverageGrid::CpuCells(const Image& region, const Image& mask, int cleanFrom) {
    Cells cells(Size * Size);
    const int rw = region.Width(), rh = region.Height(), mw = mask.Width(), mh = mask.Height();
    for (int y = 0; y < rh; ++y) {
        for (int x = 0; x < rw; ++x) {
            // Pixels below half in the first channel are outside the region and count in neither
            // sum.
            if (region.Pixel(x, y)[0] < 128) continue;
            // Maps the pixel's centre into the mask, which may differ in size: for x = 1, a region
            // 4 wide and a mask 8 wide, 3 * 8 / 8 gives 3. The result stays below mw.
            const int mx = ((2 * x + 1) * mw) / (2 * rw);
            const int my = ((2 * y + 1) * mh) / (2 * rh);
            // Rounding down here matches the shader's rounded-up bounds. In a region 20 wide,
            // pixels 0 and 1 fall in cell 0 and pixel 2 in cell 1 (2 * 16 / 20). A region narrower
            // than the grid leaves some cells with a total of 0.
            Cell& cell = cells[static_cast<size_t>((y * Size / rh) * Size + x * Size / rw)];
            cell.covered += static_cast<uint32_t>(CoverageReducer::Covered(mask.Pixel(mx, my)[0], cleanFrom));
            cell.total += 255;
        }
    }
    return cells;
}

}  // namespace eng
