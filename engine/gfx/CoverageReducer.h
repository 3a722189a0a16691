#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <vector>

#include "engine/gfx/CoverageStepQueries.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PackBuffer.h"
#include "engine/gfx/PixelReadback.h"
#include "engine/gfx/Texture.h"

namespace eng {

class Shader;

// Measures on the GPU how much of a region a mask covers, exactly. The region texture marks
// its pixels with red >= 0.5; the mask's red channel (0..255) says how much of each region
// pixel is covered, sampled at the same place (both textures span the same area, at any two
// sizes). A mask value from `cleanFrom` up covers its pixel fully, a lower one covers
// value * 255 / cleanFrom of it (in integers): a picture that shows a pixel as fully covered
// from some value on is measured the way it looks. A reading is one draw into an RGBA32UI grid of at
// most 16 x 16 cells, each the sums of a square block of region pixels (covered amount, 255 per
// region pixel); the grid (4 KB at most) comes back through a fenced pixel buffer without a stall
// and its cells are added up on the CPU. Where that read waits after all (a browser), a meter's
// reading comes back as its step instead, worked out from the grid on the GPU and answered through
// queries (CoverageStepQueries). Integer arithmetic keeps the result exact whatever the sizes, and
// no uniform is sent twice for the same masks. The grid's storage, the largest grid, is made with
// the reducer. (A pyramid of 4x4 passes down to one texel cost the main thread a target switch and
// a draw per level, five for a 512 x 512 pane; on a software renderer a draw is most of a
// reading's cost.)
class CoverageReducer {
  public:
    static std::unique_ptr<CoverageReducer> Create();
    ~CoverageReducer();
    CoverageReducer(const CoverageReducer&) = delete;
    CoverageReducer& operator=(const CoverageReducer&) = delete;

    // Draws the sums of the masks into the grid. Leaves the active target and viewport as they were.
    bool Reduce(const Texture& region, const Texture& mask, int cleanFrom = 255);
    // The same draw at the end of the frame, right behind the frame's own drawing and before
    // the present (PresentQueue), with the masks as the frame left them: there it wakes none of
    // the software renderer's threads for itself. RequestTotals may follow at once; false while
    // one is already queued.
    bool ReduceAtFrameEnd(std::shared_ptr<Texture> region, std::shared_ptr<Texture> mask,
                          int cleanFrom = 255);

    // Asks for the grid the last Reduce drew; false while one is still on its way or nothing was
    // drawn. The read itself is queued once the GPU has drawn the grid (by PollTotals, a frame or
    // so later), so that it never waits for the draw.
    bool RequestTotals();
    bool TotalsPending() const { return wanted_ || readback_.Pending(); }
    // True once the asked-for grid has arrived; then covered = covered amount, total = 255 per
    // region pixel. Never waits.
    bool PollTotals(uint64_t& covered, uint64_t& total);
    // Waits for the queued grid (for readings that need the value now).
    bool WaitTotals(uint64_t& covered, uint64_t& total);
    // Reads the grid of the last Reduce at once and adds it up; for checks and measurements.
    bool ReadSums(uint64_t& covered, uint64_t& total);

    // Asks for the reading step (ReadingStep of the sums) of the grid the last Reduce drew, or of
    // the one queued for the end of the frame, drawn right behind it; false while one is on its way
    // or nothing was drawn.
    bool RequestStep();
    bool StepPending() const { return stepWanted_ || (steps_ && steps_->Pending()); }
    // True once the asked-for step has arrived. Never waits.
    bool PollStep(int& step);
    // Waits for it (checks and measurements on a GLES driver).
    bool WaitStep(int& step);

    // A meter's reading by the way that never waits on this platform: the step through queries
    // where a pack-buffer read waits, else the grid's sums through the fenced buffer.
    static constexpr bool StepsByQuery = PackReadsWait;
    bool RequestReading() { return StepsByQuery ? RequestStep() : RequestTotals(); }
    bool ReadingPending() const { return StepsByQuery ? StepPending() : TotalsPending(); }
    bool PollReading(int& step);

    // The same count on the CPU: covered / (255 * region pixels), 0 for an empty region.
    static double CpuFraction(const Image& region, const Image& mask, int cleanFrom = 255);
    // How much of its pixel (0..255) a mask value covers.
    static int Covered(int maskValue, int cleanFrom);
    // The reading the meter's 8-bit target holds for a covered/total pair: 255 only when all
    // of the region is covered, otherwise the fraction rounded down to a step of 1/255.
    static int ReadingStep(uint64_t covered, uint64_t total);

  private:
    CoverageReducer() = default;
    struct Level {
        std::shared_ptr<Texture> texture;
        GLuint framebuffer = 0;
        int width = 0;
        int height = 0;
    };
    struct Uniforms {
        int regionWidth = 0, regionHeight = 0, maskWidth = 0, maskHeight = 0, block = 0, cleanFrom = 0;
        bool operator==(const Uniforms&) const = default;
    };
    // Fits the grid's cells to a region's size.
    bool BuildLevels(int regionWidth, int regionHeight);
    bool AddLevel(int width, int height);
    bool AddUp(uint64_t& covered, uint64_t& total) const;
    // Queues the grid's read once the draw is done (waiting for it only when `wait`).
    void Advance(bool wait);
    void ForgetDraw();
    bool Draw(const Texture& region, const Texture& mask, int cleanFrom);
    // Draws the queued reduction now, keeping a request for its grid or its step.
    void RunQueued();
    bool QueueStep();
    static size_t GridBytes(const Level& grid);
    void ReleaseLevels();

    std::shared_ptr<Shader> seed_;
    GLint regionSizeAt_ = -1, maskSizeAt_ = -1, blockAt_ = -1, cleanFromAt_ = -1;
    Uniforms uniforms_;
    int block_ = 0;
    GLuint vertexArray_ = 0;
    std::vector<Level> levels_;
    int regionWidth_ = 0;
    int regionHeight_ = 0;
    PixelReadback readback_;
    GLsync drawn_ = nullptr;   // the last Reduce's draw
    bool wanted_ = false;      // the grid is asked for, its read not yet queued
    bool stepWanted_ = false;  // the step of the queued reduction is asked for
    bool drewGrid_ = false;    // the grid holds the last Reduce's sums
    std::unique_ptr<CoverageStepQueries> steps_;
    bool queued_ = false;  // a reduction waits for the end of the frame (PresentQueue)
    std::shared_ptr<Texture> queuedRegion_, queuedMask_;
    int queuedCleanFrom_ = 255;
    std::vector<uint8_t> gridBytes_;
};

}  // namespace eng
