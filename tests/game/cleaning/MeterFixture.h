#pragma once
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cmath>

#include "engine/gfx/CoverageReducer.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"
#include "game/cleaning/meter/Progress.h"
#include "tests/support/TestWorld.h"

namespace test {

// A pane that is not a rectangle: an ellipse in a w×h mask.
inline eng::Image EllipseGlass(int w, int h) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float dx = (static_cast<float>(x) + 0.5f - w * 0.5f) / (w * 0.45f);
            float dy = (static_cast<float>(y) + 0.5f - h * 0.5f) / (h * 0.4f);
            uint8_t v = dx * dx + dy * dy <= 1.0f ? 255 : 0;
            img.SetPixel(x, y, {v, v, v, 255});
        }
    }
    return img;
}

// Paints whole mask texels over the first share of glass pixels, so the covered fraction is
// known exactly; answers the mask.
inline eng::Image PaintShare(const eng::Image& glass, double share, int maskW, int maskH) {
    eng::Image mask(maskW, maskH, {0, 0, 0, 0});
    int glassPixels = 0;
    for (int y = 0; y < glass.Height(); ++y) {
        for (int x = 0; x < glass.Width(); ++x) glassPixels += glass.Pixel(x, y).r >= 128;
    }
    int wanted = static_cast<int>(std::llround(share * glassPixels)), done = 0;
    for (int y = 0; y < glass.Height() && done < wanted; ++y) {
        for (int x = 0; x < glass.Width() && done < wanted; ++x) {
            if (glass.Pixel(x, y).r < 128) continue;
            mask.SetPixel(((2 * x + 1) * maskW) / (2 * glass.Width()),
                          ((2 * y + 1) * maskH) / (2 * glass.Height()), {255, 255, 255, 255});
            ++done;
        }
    }
    return mask;
}

// Copies an image into a render target, the way the mask cameras' drawing would leave it.
inline void Upload(eng::RenderTarget& target, const eng::Image& image) {
    auto tex = eng::Texture::FromImage(image, {eng::TextureFilter::Nearest});
    GLuint read = 0;
    glGenFramebuffers(1, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->Id(), 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.Framebuffer());
    glBlitFramebuffer(0, 0, image.Width(), image.Height(), 0, 0, target.Width(), target.Height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &read);
    eng::GlState::Invalidate();
}

}  // namespace test
