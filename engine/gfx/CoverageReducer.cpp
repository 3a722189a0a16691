#include "engine/gfx/CoverageReducer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/gfx/CoverageShaders.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/OwnPass.h"
#include "engine/gfx/PackBuffer.h"
#include "engine/gfx/PresentQueue.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/TextureFramebuffer.h"

namespace eng {
namespace {

// One fragment per cell of the grid: sums a block of u_Block x u_Block region pixels.
const std::string SeedFragment = CoverageShaders::CountingFragmentHead() + R"(uniform int u_Block;
void main() {
    ivec2 base = ivec2(gl_FragCoord.xy) * u_Block;
    ivec2 end = min(base + ivec2(u_Block), u_RegionSize);
    uint covered = 0u;
    uint total = 0u;
    for (int y = base.y; y < end.y; ++y) {
        for (int x = base.x; x < end.x; ++x) {
            CountTexel(ivec2(x, y), covered, total);
        }
    }
    o_Sums = uvec4(covered, total, 0u, 1u);
}
)";

// The grid is at most GridCells x GridCells, and a cell at least MinBlock pixels wide: one draw
// for any size of glass, each fragment reading at most (size / GridCells)^2 texels of the masks
// (1,024 for a 512 x 512 pane), and at most 4 KB to read back.
constexpr int GridCells = 16;
constexpr int MinBlock = 4;

int BlockFor(int width, int height) {
    const int longest = std::max(width, height);
    return std::max(MinBlock, (longest + GridCells - 1) / GridCells);
}

int Cells(int size, int block) {
    return (size + block - 1) / block;
}

}  // namespace

std::unique_ptr<CoverageReducer> CoverageReducer::Create() {
    DriverTime::Scope driver;
    std::unique_ptr<CoverageReducer> r(new CoverageReducer());
    r->seed_ = Shader::Create("CoverageSeed", CoverageShaders::FullScreenVertex, SeedFragment);
    if (!r->seed_) return nullptr;
    // The locations and the samplers' units never change: looked up and set once.
    r->regionSizeAt_ = r->seed_->Location("u_RegionSize");
    r->maskSizeAt_ = r->seed_->Location("u_MaskSize");
    r->blockAt_ = r->seed_->Location("u_Block");
    r->cleanFromAt_ = r->seed_->Location("u_CleanFrom");
    GlState::UseProgram(r->seed_->Program());
    glUniform1i(r->seed_->Location("u_Region"), 0);
    glUniform1i(r->seed_->Location("u_Mask"), 1);
    glGenVertexArrays(1, &r->vertexArray_);
    // The grid and the step's draws are made here, with the meter (as a level loads), so that a
    // stage's first reading allocates nothing and asks nothing of the driver: in a browser both are
    // round trips to the GPU process.
    const GLuint previous = GlState::DrawFramebuffer();
    const bool made = r->AddLevel(GridCells, GridCells);
    GlState::BindFramebuffer(previous);
    if (!made) return nullptr;
    if (StepsByQuery) {
        r->steps_ = CoverageStepQueries::Create();
        if (!r->steps_) return nullptr;
    }
    return r;
}

CoverageReducer::~CoverageReducer() {
    DriverTime::Scope driver;
    PresentQueue::Cancel(this);
    ReleaseLevels();
    if (GfxDevice::IsReady()) ForgetDraw();
    steps_.reset();
    readback_.Release();
    if (vertexArray_) {
        GlState::ForgetVertexArray(vertexArray_);
        glDeleteVertexArrays(1, &vertexArray_);
    }
}

void CoverageReducer::ReleaseLevels() {
    DriverTime::Scope driver;
    for (Level& level : levels_) {
        DeleteTextureFramebuffer(level.framebuffer);
    }
    levels_.clear();
    regionWidth_ = regionHeight_ = 0;
}

bool CoverageReducer::AddLevel(int width, int height) {
    Level level;
    level.width = width;
    level.height = height;
    // Four channels though two are used: RGBA_INTEGER is the one way every GLES 3 device reads an
    // integer target back, and a target in another format is converted on the way by a draw of
    // the driver's own (on the software renderer a pass that wakes all its threads, twice the
    // cost of the reading's own draw). 4 KB for the largest grid.
    level.texture = Texture::CreateStorage(width, height, GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT,
                                           "CoverageSums" + std::to_string(levels_.size()));
    if (!level.texture) return false;
    const bool complete = MakeTextureFramebuffer(*level.texture, level.framebuffer);
    levels_.push_back(std::move(level));
    if (!complete) Log::Error("CoverageReducer: the sums target is not renderable on this device");
    return complete;
}

bool CoverageReducer::BuildLevels(int regionWidth, int regionHeight) {
    if (levels_.empty() || regionWidth < 1 || regionHeight < 1) return false;
    if (regionWidth == regionWidth_ && regionHeight == regionHeight_) return true;
    // The grid's storage is the largest grid; a region uses the cells its blocks need.
    block_ = BlockFor(regionWidth, regionHeight);
    Level& grid = levels_.front();
    grid.width = Cells(regionWidth, block_);
    grid.height = Cells(regionHeight, block_);
    regionWidth_ = regionWidth;
    regionHeight_ = regionHeight;
    return true;
}

bool CoverageReducer::Reduce(const Texture& region, const Texture& mask, int cleanFrom) {
    // A draw now supersedes one waiting for the end of the frame, and its grid is read when asked.
    PresentQueue::Cancel(this);
    queued_ = false;
    queuedRegion_.reset();
    queuedMask_.reset();
    return Draw(region, mask, cleanFrom);
}

bool CoverageReducer::Draw(const Texture& region, const Texture& mask, int cleanFrom) {
    DriverTime::Scope driver;
    const bool ok = BuildLevels(region.Width(), region.Height());
    if (ok) {
        const Level& grid = levels_.front();
        const OwnPass pass(grid.framebuffer, grid.width, grid.height, seed_->Program(), vertexArray_);
        GlState::BindTexture(0, region.Id());
        GlState::BindTexture(1, mask.Id());
        const Uniforms now{region.Width(), region.Height(), mask.Width(),
                           mask.Height(),  block_,          std::clamp(cleanFrom, 1, 255)};
        // The program keeps its uniforms: they are sent again only when the masks change.
        if (now != uniforms_) {
            glUniform2i(regionSizeAt_, now.regionWidth, now.regionHeight);
            glUniform2i(maskSizeAt_, now.maskWidth, now.maskHeight);
            glUniform1i(blockAt_, now.block);
            glUniform1ui(cleanFromAt_, static_cast<GLuint>(now.cleanFrom));
            uniforms_ = now;
        }
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++GlState::Stats().drawCalls;
        ForgetDraw();
        drawn_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        drewGrid_ = true;
    }
    return ok;
}

bool CoverageReducer::ReduceAtFrameEnd(std::shared_ptr<Texture> region, std::shared_ptr<Texture> mask,
                                       int cleanFrom) {
    if (queued_ || !region || !mask) return false;
    // The grid about to be drawn supersedes the last one.
    PresentQueue::Cancel(this);
    ForgetDraw();
    queued_ = true;
    queuedRegion_ = std::move(region);
    queuedMask_ = std::move(mask);
    queuedCleanFrom_ = cleanFrom;
    PresentQueue::Add(this, [this] { RunQueued(); });
    return true;
}

void CoverageReducer::RunQueued() {
    if (!queued_) return;
    PresentQueue::Cancel(this);
    queued_ = false;
    const bool wanted = wanted_;
    const bool stepWanted = stepWanted_;
    const bool drew = Draw(*queuedRegion_, *queuedMask_, queuedCleanFrom_);
    queuedRegion_.reset();
    queuedMask_.reset();
    // Drawing forgets any request for the grid before; the one for this grid stands, unless
    // there is no grid to read.
    wanted_ = wanted && drew;
    if (stepWanted && drew) QueueStep();
}

bool CoverageReducer::RequestStep() {
    if (StepPending() || (!queued_ && !drewGrid_)) return false;
    if (!steps_) steps_ = CoverageStepQueries::Create();
    if (!steps_) return false;
    // A reduction waiting for the end of the frame gets its step's draws right behind it.
    if (queued_) {
        stepWanted_ = true;
        return true;
    }
    return QueueStep();
}

bool CoverageReducer::QueueStep() {
    const Level& grid = levels_.front();
    return steps_ && steps_->Request(*grid.texture, grid.width, grid.height);
}

bool CoverageReducer::PollStep(int& step) {
    return steps_ && steps_->Poll(step);
}

bool CoverageReducer::WaitStep(int& step) {
    if (stepWanted_ && queued_) RunQueued();
    return steps_ && steps_->Wait(step);
}

bool CoverageReducer::PollReading(int& step) {
    if (StepsByQuery) return PollStep(step);
    uint64_t covered = 0, total = 0;
    if (!PollTotals(covered, total)) return false;
    step = ReadingStep(covered, total);
    return true;
}

bool CoverageReducer::RequestTotals() {
    if (TotalsPending() || (!queued_ && (levels_.empty() || !drawn_))) return false;
    wanted_ = true;
    Advance(false);
    return true;
}

void CoverageReducer::Advance(bool wait) {
    DriverTime::Scope driver;
    if (!wanted_ || readback_.Pending()) return;
    if (queued_) {
        // Still waiting for the end of the frame; a reading that needs its value now draws it here.
        if (!wait) return;
        RunQueued();
        if (!wanted_) return;
    }
    if (drawn_) {
        // Reading the grid before the GPU has drawn it would make the read wait for the draw,
        // which on a software renderer costs the main thread more than the draw itself.
        const GLenum state = glClientWaitSync(drawn_, GL_SYNC_FLUSH_COMMANDS_BIT, wait ? HungGpuWaitNs : 0);
        if (state == GL_TIMEOUT_EXPIRED && (!wait || FencesBlock)) return;
        glDeleteSync(drawn_);
        drawn_ = nullptr;
    }
    wanted_ = false;
    const Level& grid = levels_.front();
    readback_.RequestBlock(grid.framebuffer, grid.width, grid.height, GL_RGBA_INTEGER, GL_UNSIGNED_INT,
                           GridBytes(grid));
}

bool CoverageReducer::PollTotals(uint64_t& covered, uint64_t& total) {
    Advance(false);
    return readback_.Pending() && readback_.PollBytes(gridBytes_) && AddUp(covered, total);
}

bool CoverageReducer::WaitTotals(uint64_t& covered, uint64_t& total) {
    Advance(true);
    return readback_.Pending() && readback_.WaitBytes(gridBytes_) && AddUp(covered, total);
}

bool CoverageReducer::AddUp(uint64_t& covered, uint64_t& total) const {
    covered = total = 0;
    const size_t cells = gridBytes_.size() / (4 * sizeof(uint32_t));
    for (size_t i = 0; i < cells; ++i) {
        uint32_t texel[2];
        std::memcpy(texel, gridBytes_.data() + i * 4 * sizeof(uint32_t), sizeof texel);
        covered += texel[0];
        total += texel[1];
    }
    return true;
}

size_t CoverageReducer::GridBytes(const Level& grid) {
    return static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height) * 4 * sizeof(uint32_t);
}

void CoverageReducer::ForgetDraw() {
    if (drawn_) glDeleteSync(drawn_);
    drawn_ = nullptr;
    wanted_ = false;
    // A step on its way belongs to the grid this draw replaces.
    stepWanted_ = false;
    drewGrid_ = false;
    if (steps_) steps_->Cancel();
}

bool CoverageReducer::ReadSums(uint64_t& covered, uint64_t& total) {
    DriverTime::Scope driver;
    if (levels_.empty()) return false;
    if (readback_.Pending()) readback_.WaitBytes(gridBytes_);
    const Level& grid = levels_.front();
    gridBytes_.resize(GridBytes(grid));
    GLuint previous = GlState::ReadFramebuffer();
    GlState::BindReadFramebuffer(grid.framebuffer);
    glReadPixels(0, 0, grid.width, grid.height, GL_RGBA_INTEGER, GL_UNSIGNED_INT, gridBytes_.data());
    GlState::BindReadFramebuffer(previous);
    return glGetError() == GL_NO_ERROR && AddUp(covered, total);
}

int CoverageReducer::Covered(int maskValue, int cleanFrom) {
    cleanFrom = std::clamp(cleanFrom, 1, 255);
    return maskValue >= cleanFrom ? 255 : maskValue * 255 / cleanFrom;
}

double CoverageReducer::CpuFraction(const Image& region, const Image& mask, int cleanFrom) {
    uint64_t covered = 0, total = 0;
    const int rw = region.Width(), rh = region.Height(), mw = mask.Width(), mh = mask.Height();
    for (int y = 0; y < rh; ++y) {
        for (int x = 0; x < rw; ++x) {
            if (region.Pixel(x, y)[0] < 128) continue;
            int mx = ((2 * x + 1) * mw) / (2 * rw);
            int my = ((2 * y + 1) * mh) / (2 * rh);
            covered += static_cast<uint64_t>(Covered(mask.Pixel(mx, my)[0], cleanFrom));
            total += 255;
        }
    }
    return total ? static_cast<double>(covered) / static_cast<double>(total) : 0.0;
}

int CoverageReducer::ReadingStep(uint64_t covered, uint64_t total) {
    if (total == 0) return 0;
    if (covered >= total) return 255;
    uint64_t step = covered * 255 / total;
    return static_cast<int>(step > 254 ? 254 : step);
}

}  // namespace eng
