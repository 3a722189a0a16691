/*
 * Turns a sprite and a rect into textured triangles, in the element's own space. Populate reads
 * the local rect and hands it to one helper per image type, and each helper cuts positions and
 * texture coordinates in step so the picture stays in register. Sliced falls back to the simple
 * picture when there are no borders to keep, and Filled passes sweeps on to PopulateRadial.
 * MainTexture and SpriteUv agree on when the white texture stands in for a sprite.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/gfx/GfxDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

const std::vector<std::pair<std::string_view, ImageType>>& EnumNames<ImageType>::Get() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::pair<std::string_view, ImageType>> names = {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
    return names;
}

const std::vector<std::pair<std::string_view, FillMethod>>& EnumNames<FillMethod>::Get() {
    static const std::vector<std::pair<std::string_view, FillMethod>> names = {
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360}};
    return names;
}

namespace {

// Canvas units covered by one sprite pixel: a sprite with half the reference pixels per unit gives
// 2, so it appears twice as large.
float UnitsPerPixel(const Sprite& sprite) {
    return Canvas::ReferencePixelsPerUnit / sprite.PixelsPerUnit();
}

// The point where a ray from the centre at this angle leaves the square [-1, 1]².
glm::vec2 SquarePoint(float degrees) {
    const float radians = glm::radians(degrees);
    const glm::vec2 direction(std::cos(radians), std::sin(radians));
    // Dividing by the larger component puts that one at ±1, and it cannot be zero since sine and
    // cosine never vanish together. At 30° the direction (0.87, 0.5) becomes about (1, 0.58), on
    // the right side.
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

glm::vec2 UiImage::NativeSize() const {
    if (!sprite) return glm::vec2(0.0f);
    return glm::vec2(sprite->GetRect().width, sprite->GetRect().height) * UnitsPerPixel(*sprite);
}

void UiImage::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    // Without a sprite the rect keeps its size instead of collapsing to zero.
    if (rect && sprite) rect->SetSize(NativeSize());
}

std::shared_ptr<Texture> UiImage::MainTexture() const {
    if (sprite && sprite->GetTexture()) return sprite->GetTexture();
    return GfxDevice::WhiteTexture();
}

Rect UiImage::SpriteUv() const {
    // The same test as in MainTexture: a sprite without a texture is drawn with the white one,
    // where its own coordinates would mean nothing.
    if (!sprite || !sprite->GetTexture()) return {0.0f, 0.0f, 1.0f, 1.0f};
    return sprite->UvRect();
}

void UiImage::Populate(UiGeometry& out) {
    const RectTransform* transform = GetRectTransform();
    if (!transform) return;
    const Rect rect = transform->LocalRect();
    switch (type) {
        case ImageType::Simple:
            PopulateSimple(out, rect);
            break;
        case ImageType::Sliced:
            PopulateSliced(out, rect);
            break;
        case ImageType::Filled:
            PopulateFilled(out, rect);
            break;
    }
}

// Relies on Populate having checked the rect transform, since the pivot is read from it without
// another test.
void UiImage::PopulateSimple(UiGeometry& out, const Rect& rect) const {
    Rect placed = rect;
    if (preserveAspect && sprite && sprite->GetRect().width > 0 && sprite->GetRect().height > 0 &&
        rect.height > 0) {
        // The spare room is shared out by the pivot, so the picture stays where the element's
        // origin is.
        const glm::vec2 pivot = GetRectTransform()->Pivot();
        const float spriteRatio = sprite->GetRect().width / sprite->GetRect().height;
        // The sprite is wider in shape than the rect, so the width is kept and the height shrinks.
        // A 200×100 sprite in a 100×100 rect gets height 50, and a pivot of 0.5 moves it up by 25.
        if (spriteRatio > rect.width / rect.height) {
            const float height = rect.width / spriteRatio;
            placed.y += (rect.height - height) * pivot.y;
            placed.height = height;
        } else {
            const float width = rect.height * spriteRatio;
            placed.x += (rect.width - width) * pivot.x;
            placed.width = width;
        }
    }
    out.AddQuad(placed, SpriteUv(), VertexColor());
}

void UiImage::PopulateSliced(UiGeometry& out, const Rect& rect) const {
    // Without borders there is nothing to slice, and preserveAspect then applies as it does for
    // Simple. The size tests also keep the divisions by the sprite's width and height below from
    // dividing by zero.
    if (!sprite || sprite->Border() == glm::vec4(0.0f) || sprite->GetRect().width <= 0 ||
        sprite->GetRect().height <= 0) {
        PopulateSimple(out, rect);
        return;
    }
    const glm::vec4 borderPixels = sprite->Border();  // left, bottom, right, top
    // Positions use the border in canvas units and texture coordinates use it in pixels, so both
    // are kept.
    glm::vec4 border = borderPixels * UnitsPerPixel(*sprite);
    // A rect smaller than its borders shrinks them evenly rather than overlapping them.
    if (border.x + border.z > rect.width && border.x + border.z > 0) {
        // Borders of 30 and 10 in a width of 20 give 0.5, so they become 15 and 5 and the middle
        // column has no width; AddQuad then skips it. The texture cuts stay put, so corners are
        // squeezed rather than cropped.
        const float fit = rect.width / (border.x + border.z);
        border.x *= fit;
        border.z *= fit;
    }
    if (border.y + border.w > rect.height && border.y + border.w > 0) {
        const float fit = rect.height / (border.y + border.w);
        border.y *= fit;
        border.w *= fit;
    }
    const Rect uv = SpriteUv();
    // Texture coordinates per sprite pixel, which turn the pixel borders into cuts within the
    // sprite's part of the texture.
    const float du = uv.width / sprite->GetRect().width;
    const float dv = uv.height / sprite->GetRect().height;
    // Four cut lines each way bound the three columns and three rows; entry i in a position array
    // matches entry i in its texture array.
    const float xs[4] = {rect.x, rect.x + border.x, rect.XMax() - border.z, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + border.y, rect.YMax() - border.w, rect.YMax()};
    const float us[4] = {uv.x, uv.x + borderPixels.x * du, uv.XMax() - borderPixels.z * du, uv.XMax()};
    const float vs[4] = {uv.y, uv.y + borderPixels.y * dv, uv.YMax() - borderPixels.w * dv, uv.YMax()};
    const glm::vec4 colour = VertexColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            out.AddQuad({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                        {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}, colour);
        }
    }
}

void UiImage::PopulateFilled(UiGeometry& out, const Rect& rect) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(out, rect, amount);
        return;
    }
    Rect placed = rect;
    Rect uv = SpriteUv();
    if (fillMethod == FillMethod::Horizontal) {
        // Any origin other than 1 fills from the left. From the right, an amount of 0.25 in a
        // width of 200 moves x by 150 and leaves a width of 50.
        if (fillOrigin == 1) {
            placed.x += rect.width * (1.0f - amount);
            uv.x += uv.width * (1.0f - amount);
        }
        placed.width *= amount;
        // Scaled only after the shift above, which needs the full texture width.
        uv.width *= amount;
    } else {
        if (fillOrigin == 1) {
            placed.y += rect.height * (1.0f - amount);
            uv.y += uv.height * (1.0f - amount);
        }
        placed.height *= amount;
        uv.height *= amount;
    }
    out.AddQuad(placed, uv, VertexColor());
}

void UiImage::PopulateRadial(UiGeometry& out, const Rect& rect, float amount) const {
    const Rect uv = SpriteUv();
    const glm::vec4 colour = VertexColor();
    if (amount >= 1.0f) {
        out.AddQuad(rect, uv, colour);
        return;
    }
    static constexpr float StartAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // Clamping keeps an origin outside 0 to 3 from reading past the table.
    float angle = StartAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, with y pointing up.
    const float direction = fillClockwise ? -1.0f : 1.0f;
    float remaining = amount * 360.0f;

    // The sweep's edge runs along the rect's border; it turns a corner at every 45° + k·90°.
    std::vector<float> angles{angle};
    // The small threshold keeps a rounding leftover from adding a sliver or another turn of the
    // loop.
    while (remaining > 1e-4f) {
        // Adding or taking 1 after rounding gives the next corner even when the angle is already
        // on one, so the step is never zero. A clockwise half from the bottom goes -90, -135,
        // -225, -270: three triangles covering the left half.
        const float corner = direction > 0 ? 45.0f + 90.0f * (std::floor((angle - 45.0f) / 90.0f) + 1.0f)
                                           : 45.0f + 90.0f * (std::ceil((angle - 45.0f) / 90.0f) - 1.0f);
        const float step = std::min(std::abs(corner - angle), remaining);
        angle += direction * step;
        remaining -= step;
        angles.push_back(angle);
    }

    const glm::vec2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    const glm::vec2 half(rect.width * 0.5f, rect.height * 0.5f);
    const glm::vec2 uvCentre(uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f);
    const glm::vec2 uvHalf(uv.width * 0.5f, uv.height * 0.5f);
    // Maps a point of the square to the rect and to the texture with the same weights, so the
    // sweep reveals the picture without moving it. In an oblong rect the angles stretch too, which
    // is why 45° still meets the corner.
    auto at = [&](const glm::vec2& p) {
        return Vertex{{centre + p * half, 0.0f}, uvCentre + p * uvHalf, colour};
    };
    const Vertex middle = at(glm::vec2(0.0f));
    // Neighbouring angles lie on one side of the rect, so each triangle's outer edge follows the
    // border. Clockwise sweeps wind the opposite way, which shows because UiRenderer's material
    // turns culling off.
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vertex triangle[3] = {middle, at(SquarePoint(angles[i])), at(SquarePoint(angles[i + 1]))};
        out.AddPolygon(triangle);
    }
}

}  // namespace eng
