/*
 * Shrinks pictures to the cell width as they are added, then pastes them all on one sheet sized to
 * fit. Compose first finds the largest picture count and the tallest picture over all blocks,
 * which gives every block the same size, then draws the blocks in the order they were added. It
 * spaces pictures by the cell width and so relies on Add having shrunk them. The helpers write
 * RGBA bytes straight into the sheet.
 */
#include "tools/contactsheet/SheetComposer.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "tools/contactsheet/DigitFont.h"

namespace contactsheet {
namespace {

// Overwrites the rectangle, alpha included, clipped to the image on all four sides; a width or
// height of zero draws nothing.
void Fill(atlas::Image& image, int x0, int y0, int w, int h, glm::u8vec4 colour) {
    for (int y = std::max(y0, 0); y < std::min(y0 + h, image.Height()); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x0 + w, image.Width()); ++x) {
            uint8_t* p = image.Pixel(x, y);
            for (int c = 0; c < 4; ++c) p[c] = colour[c];
        }
    }
}

// Copies rows as they are, without blending. Only the right and bottom edges are clipped, so x0
// and y0 must not be negative and x0 must not pass the sheet's width; Compose's layout keeps to
// that.
void Paste(atlas::Image& sheet, const atlas::Image& picture, int x0, int y0) {
    for (int y = 0; y < picture.Height() && y0 + y < sheet.Height(); ++y) {
        const uint8_t* row = picture.Pixel(0, y);
        std::copy(row, row + static_cast<size_t>(std::min(picture.Width(), sheet.Width() - x0)) * 4,
                  sheet.Pixel(x0, y0 + y));
    }
}

// Blends the colour into the sheet by the picture's alpha.
void Ink(atlas::Image& sheet, const atlas::Image& alpha, int x0, int y0, glm::u8vec3 colour) {
    for (int y = 0; y < alpha.Height(); ++y) {
        for (int x = 0; x < alpha.Width(); ++x) {
            const int sx = x0 + x;
            const int sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= sheet.Width() || sy >= sheet.Height()) continue;
            const unsigned a = alpha.Pixel(x, y)[3];
            uint8_t* p = sheet.Pixel(sx, sy);
            // A whole-number mix that leaves the sheet's own alpha alone. Ink 40 on a band of 232
            // gives 40 at alpha 255, 232 at alpha 0, and (232 * 127 + 40 * 128) / 255 = 135 at
            // alpha 128.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * (255 - a) + colour[c] * a) / 255);
        }
    }
}

}  // namespace

void SheetComposer::Add(int level, std::vector<atlas::Image> pictures) {
    for (auto& picture : pictures) picture = Shrink(picture, cellWidth_);
    // The empty caption is what tells Compose to draw the level number instead.
    blocks_.push_back({level, {}, std::move(pictures)});
}

void SheetComposer::Add(atlas::Image caption, std::vector<atlas::Image> pictures) {
    for (auto& picture : pictures) picture = Shrink(picture, cellWidth_);
    blocks_.push_back({0, std::move(caption), std::move(pictures)});
}

atlas::Image SheetComposer::CropRows(const atlas::Image& image, float from, float to) {
    const int h = image.Height();
    // Both shares are clamped to the picture, and last cannot fall before first, so a reversed
    // pair gives no rows. From 0.09 to 0.87 of 640 rows, first is 57 and last, which is left out,
    // is 556: 499 rows.
    const int first = std::clamp(static_cast<int>(static_cast<float>(h) * from), 0, h);
    const int last = std::clamp(static_cast<int>(static_cast<float>(h) * to), first, h);
    atlas::Image out(image.Width(), last - first);
    for (int y = first; y < last; ++y) {
        const uint8_t* row = image.Pixel(0, y);
        std::copy(row, row + static_cast<size_t>(image.Width()) * 4, out.Pixel(0, y - first));
    }
    return out;
}

atlas::Image SheetComposer::Shrink(const atlas::Image& image, int width) {
    // Also keeps the divisions below from dividing by zero.
    if (image.Width() <= 0 || image.Height() <= 0 || width <= 0) return {};
    // Rounded down but at least one row: 720 x 1280 at width 320 becomes 568 high.
    const int height = std::max(1, image.Height() * width / image.Width());
    atlas::Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const int sy0 = y * image.Height() / height;
        const int sy1 = std::max(sy0 + 1, (y + 1) * image.Height() / height);
        for (int x = 0; x < width; ++x) {
            const int sx0 = x * image.Width() / width;
            // The source columns averaged into column x, the end left out. From 720 to 320, x = 0
            // takes columns 0 and 1, and x = 3 takes 6 to 8. At least one is always taken, so n is
            // never zero and a picture narrower than the cell is widened by repeating pixels.
            const int sx1 = std::max(sx0 + 1, (x + 1) * image.Width() / width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* p = image.Pixel(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            }
            const unsigned n = static_cast<unsigned>((sy1 - sy0) * (sx1 - sx0));
            uint8_t* q = out.Pixel(x, y);
            // Adding half of n rounds to the nearest value: a sum of 10 over 4 pixels gives 3, not
            // 2.
            for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

atlas::Image SheetComposer::Compose() const {
    if (blocks_.empty()) return {};
    size_t perBlock = 1;
    int cellHeight = 1;
    for (const Block& b : blocks_) {
        perBlock = std::max(perBlock, b.pictures.size());
        for (const auto& p : b.pictures) cellHeight = std::max(cellHeight, p.Height());
    }
    // The gap lies only between pictures, so the last one is taken off: two 320 cells make 646.
    const int blockWidth = static_cast<int>(perBlock) * (cellWidth_ + Gap) - Gap;
    const int blockHeight = LabelHeight + cellHeight;
    // Fewer blocks than columns narrow the sheet instead of leaving empty places.
    const int columns = std::max(1, std::min(columns_, static_cast<int>(blocks_.size())));
    // Rounds up, so a part-filled row counts: 6 blocks in 3 columns make 2 rows, 7 make 3.
    const int rows = (static_cast<int>(blocks_.size()) + columns - 1) / columns;
    const int pad = Gap * 3;
    // One pad before the first block and one after each: three blocks of 646 with a pad of 18 make
    // 18 + 3 * 664 = 2010 across.
    atlas::Image sheet(pad + columns * (blockWidth + pad), pad + rows * (blockHeight + pad));
    Fill(sheet, 0, 0, sheet.Width(), sheet.Height(), {38, 40, 46, 255});

    for (size_t i = 0; i < blocks_.size(); ++i) {
        const Block& b = blocks_[i];
        // The remainder is taken before the product: in 3 columns, block index 4 lands in column 1
        // of row 1.
        const int x0 = pad + static_cast<int>(i) % columns * (blockWidth + pad);
        const int y0 = pad + static_cast<int>(i) / columns * (blockHeight + pad);
        // The band stops 4 pixels short of the label height, which leaves a strip of background
        // above the pictures.
        Fill(sheet, x0, y0, blockWidth, LabelHeight - 4, {232, 226, 214, 255});
        if (b.caption.Width() > 0) {
            Ink(sheet, b.caption, x0 + (blockWidth - b.caption.Width()) / 2,
                y0 + (LabelHeight - 4 - b.caption.Height()) / 2, {40, 40, 48});
        } else {
            const std::string text = std::to_string(b.level);
            const int scale = 3;
            // Centred on the band: at scale 3 the digits are 21 high in a band of 26, so they
            // start 2 pixels down.
            DigitFont::Draw(sheet, x0 + (blockWidth - DigitFont::TextWidth(text, scale)) / 2,
                            y0 + (LabelHeight - 4 - DigitFont::GlyphHeight * scale) / 2, text, scale,
                            {40, 40, 48, 255});
        }
        for (size_t k = 0; k < b.pictures.size(); ++k) {
            // Pictures hang from the top of their cells, and a shorter one leaves background below
            // it.
            Paste(sheet, b.pictures[k], x0 + static_cast<int>(k) * (cellWidth_ + Gap), y0 + LabelHeight);
        }
    }
    return sheet;
}

}  // namespace contactsheet
