#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"

namespace eng {

class Shader;

// Where a mask leaves a region uncovered, coarsely: the region split into a Size x Size grid,
// each cell holding the covered amount and 255 per region pixel of its part, counted on the GPU
// by the rule of CoverageReducer (a mask value from `cleanFrom` up covers its pixel fully). The
// grid (a few kilobytes) comes back through a pixel buffer behind a fence and is collected in a
// later frame, so the frame never waits for it.
class CoverageGrid {
  public:
    static constexpr int Size = 16;

    struct Cell {
        uint32_t covered = 0;
        uint32_t total = 0;  // 255 per region pixel in the cell
        uint32_t Uncovered() const { return total > covered ? total - covered : 0; }
    };
    // Cells row by row from the bottom left (cell (x, y) at y * Size + x).
    using Cells = std::vector<Cell>;

    static std::unique_ptr<CoverageGrid> Create();
    ~CoverageGrid();
    CoverageGrid(const CoverageGrid&) = delete;
    CoverageGrid& operator=(const CoverageGrid&) = delete;

    // Counts the grid and queues its read; false while one is still on its way. Leaves the
    // active target and viewport as they were.
    bool Request(const Texture& region, const Texture& mask, int cleanFrom);
    bool Pending() const { return fence_ != nullptr; }
    // True once the queued grid has arrived (it is then in `cells`). Never waits.
    bool Poll(Cells& cells);
    // Waits for the queued grid (checks and measurements).
    bool Wait(Cells& cells);

    // The same count on the CPU.
    static Cells CpuCells(const Image& region, const Image& mask, int cleanFrom);

  private:
    CoverageGrid() = default;
    bool Collect(Cells& cells);

    std::shared_ptr<Shader> shader_;
    std::shared_ptr<Texture> target_;
    GLuint framebuffer_ = 0;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLsync fence_ = nullptr;
};

}  // namespace eng
