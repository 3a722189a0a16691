/*
 * Produces the named images used for the glass: frames cut out of an atlas page, plus a foam
 * pattern and a soft round stamp computed here. All gathers them in a fixed order and gives up at
 * the first frame that cannot be cut, leaving the reason in error. Foam and Stamp read no files
 * and use no outside randomness, so a given size always gives the same picture.
 */
#include "tools/levels/GlassTextures.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "tools/levels/LevelDescription.h"
#include "tools/levels/Noise.h"
#include "tools/levels/PixelOps.h"

namespace levels {

std::optional<std::vector<GlassTextures::Named>> GlassTextures::All(const SpriteCatalog& glassAtlas,
                                                                    std::string& error) {
    std::vector<Named> all;
    std::vector<std::string> frames = LevelDescription::GrimeKinds();
    frames.emplace_back(ShineFrame);
    for (const auto& name : frames) {
        // The page is loaded and decoded again for each name, which keeps CutFrame free of shared
        // state at the price of repeated work.
        auto image = CutFrame(glassAtlas, name, error);
        if (!image) return std::nullopt;
        all.push_back({name, std::move(*image)});
    }
    all.push_back({"foam_cells", Foam()});
    all.push_back({"stamp_soft", Stamp()});
    return all;
}

std::optional<atlas::Image> GlassTextures::CutFrame(const SpriteCatalog& catalog, const std::string& name,
                                                    std::string& error) {
    const SpriteCatalog::Frame* frame = catalog.Find(name);
    if (!frame) {
        error = "no frame \"" + name + "\" in " + catalog.ResourcePath();
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes the buffer four bytes per pixel whatever the file holds;
    // channels reports the file's own count and is not used. The buffer belongs to this function,
    // so each way out after this point has to free it.
    stbi_uc* pixels = stbi_load(catalog.TextureFile().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = catalog.TextureFile() + ": cannot be read as a PNG";
        return std::nullopt;
    }
    const glm::ivec4 r = frame->rect;
    // The rect holds its corner in x and y and its size in z and w. This check must come before
    // the copy, which would otherwise read past the buffer: x 200 with width 64 on a page 256 wide
    // ends at 264 and is refused.
    if (r.x < 0 || r.y < 0 || r.x + r.z > width || r.y + r.w > height) {
        stbi_image_free(pixels);
        error = catalog.TextureFile() + ": frame \"" + name + "\" lies outside the page";
        return std::nullopt;
    }
    atlas::Image image(r.z, r.w);
    for (int y = 0; y < r.w; ++y) {
        // Page rows are longer than frame rows, so the start is worked out anew for each row. The
        // casts to size_t come before the multiplication, which keeps large pages from overflowing
        // an int.
        const stbi_uc* row =
            pixels +
            (static_cast<size_t>(r.y + y) * static_cast<size_t>(width) + static_cast<size_t>(r.x)) * 4;
        std::copy(row, row + static_cast<size_t>(r.z) * 4, image.Pixel(0, y));
    }
    stbi_image_free(pixels);
    return image;
}

atlas::Image GlassTextures::Foam(int size) {
    atlas::Image image(size, size);
    const Noise noise(23u);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            // Two sizes of bubbles: big ones with small ones in the gaps.
            const glm::vec2 big = noise.Cells(uv * 16.0f, 16);
            const glm::vec2 small = noise.Cells(uv * 38.0f + glm::vec2(5.3f), 38);
            // A rim appears where the two values from Cells are close: equal values give 1, a gap
            // of 0.16 or more gives 0. Small bubbles have thinner rims, and these are held to 0.7
            // so the big ones dominate.
            const float bigRim = 1.0f - PixelOps::Smoothstep(0.0f, 0.16f, big.y - big.x);
            const float smallRim = 1.0f - PixelOps::Smoothstep(0.0f, 0.12f, small.y - small.x);
            const float rim = std::max(bigRim, smallRim * 0.7f);
            // A highlight up and to the left of each big bubble's centre.
            const glm::vec2 offset = uv * 16.0f + glm::vec2(0.18f, -0.18f);
            const float spot = 1.0f - PixelOps::Smoothstep(0.05f, 0.2f, noise.Cells(offset, 16).x);
            const float fill = 0.75f + 0.25f * noise.Fractal(uv * 6.0f, 3, 6);
            // Each channel carries a separate mask, not a colour: rim in red, highlight in green,
            // uneven fill in blue. The highlight is weakened by the rim so the two do not pile up.
            PixelOps::Put(image, x, y, glm::vec4(rim, spot * (1.0f - rim), fill, 1.0f));
        }
    }
    return image;
}

atlas::Image GlassTextures::Stamp(int size) {
    atlas::Image image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the centre in half sizes, so the image's sides lie at 1 and its
            // corners at about 1.41.
            const glm::vec2 d((static_cast<float>(x) + 0.5f - half) / half,
                              (static_cast<float>(y) + 0.5f - half) / half);
            // Solid up to 0.7 of the half size, then a smooth fall to zero at 1, halfway at 0.85.
            // The corners are therefore empty and the stamp is a disc that does not show the
            // square image's border.
            const float a = 1.0f - PixelOps::Smoothstep(0.7f, 1.0f, glm::length(d));
            PixelOps::Put(image, x, y, glm::vec4(a, a, a, a));
        }
    }
    return image;
}

}  // namespace levels
