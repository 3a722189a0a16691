#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <memory>

#include "engine/gfx/Texture.h"

namespace eng {

class Shader;

// Brings a meter's reading back from a CoverageReducer grid without reading any memory of the GPU:
// the GPU adds the grid's sums up and works out the reading step (CoverageReducer::ReadingStep, in
// the same integers), and eight one-pixel draws, each inside an occlusion query, pass only where
// their bit of the step is set. A browser answers a query's result from memory it shares with the
// page; a read of a pixel buffer, fenced or not, is a round trip to its GPU process (chromium makes
// one for every getBufferSubData) that waits behind whatever that process is busy with, on a
// software renderer the rest of a compositor frame. The draws go to a target of their own: the grid
// they read is never attached to it.
class CoverageStepQueries {
  public:
    static constexpr int Bits = 8;

    static std::unique_ptr<CoverageStepQueries> Create();
    ~CoverageStepQueries();
    CoverageStepQueries(const CoverageStepQueries&) = delete;
    CoverageStepQueries& operator=(const CoverageStepQueries&) = delete;

    // Queues the draws for the step of the grid's first width x height cells (RGBA32UI: covered
    // amount, 255 per region pixel); false while a step is still on its way. Leaves the active
    // target and viewport as they were.
    bool Request(const Texture& grid, int width, int height);
    bool Pending() const { return pending_; }
    // True once every bit has come back: the step is then in `step`. Never waits.
    bool Poll(int& step);
    // Waits for the step (checks and measurements); false where a wait cannot block (a browser).
    bool Wait(int& step);
    // Forgets the step on its way (a newer grid supersedes it).
    void Cancel();

  private:
    CoverageStepQueries() = default;
    bool Collect(bool wait, int& step);

    std::shared_ptr<Shader> shader_;
    GLint gridSizeAt_ = -1, bitAt_ = -1;
    std::shared_ptr<Texture> target_;
    GLuint framebuffer_ = 0;
    GLuint vertexArray_ = 0;
    std::array<GLuint, Bits> queries_{};
    bool pending_ = false;
};

}  // namespace eng
