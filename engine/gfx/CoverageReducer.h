#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"

namespace eng {

class Shader;

// Measures on the GPU how much of a region a mask covers, exactly. The region texture marks
// its pixels with red >= 0.5; the mask's red channel (0..255) says how much of each region
// pixel is covered, sampled at the same place (both textures span the same area, at any two
// sizes). A mask value from `cleanFrom` up covers its pixel fully, a lower one covers
// value * 255 / cleanFrom of it (in integers): a picture that shows a pixel as fully covered
// from some value on is measured the way it looks. The sums are built by a pyramid of RG32UI targets: the
// first pass adds up 4x4 blocks of region pixels (covered amount, 255 per region pixel), every further pass
// adds 4x4 blocks of the level below, until one texel holds both totals. Integer arithmetic keeps the result
// exact whatever the sizes, each fragment reads at most 16 texels, and nothing but the final
// pixel ever leaves the GPU.
class CoverageReducer {
  public:
    static std::unique_ptr<CoverageReducer> Create();
    ~CoverageReducer();
    CoverageReducer(const CoverageReducer&) = delete;
    CoverageReducer& operator=(const CoverageReducer&) = delete;

    // Runs the passes. Leaves the active target and viewport as they were.
    bool Reduce(const Texture& region, const Texture& mask, int cleanFrom = 255);
    // 1x1 RG32UI: r = covered amount, g = 255 per region pixel. Valid after Reduce.
    const std::shared_ptr<Texture>& Sums() const { return levels_.empty() ? empty_ : levels_.back().texture; }

    // Reads the two totals back (one texel); for checks and measurements, the meter itself
    // reads its 8-bit result instead.
    bool ReadSums(uint32_t& covered, uint32_t& total) const;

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
    bool BuildLevels(int regionWidth, int regionHeight);
    void ReleaseLevels();

    std::shared_ptr<Shader> seed_;
    std::shared_ptr<Shader> sum_;
    GLuint vertexArray_ = 0;
    std::vector<Level> levels_;
    int regionWidth_ = 0;
    int regionHeight_ = 0;
    std::shared_ptr<Texture> empty_;
};

}  // namespace eng
