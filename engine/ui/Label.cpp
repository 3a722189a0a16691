/*
 * Turns a label's text into a texture and places it as quads. Populate and TextSize both go
 * through Refresh, which compares a key of the layout settings with the last one and rasterises
 * only when they differ. Sizes are in pixels while rasterising and are divided by the canvas scale
 * for the geometry.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/gfx/GfxDevice.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

const std::vector<std::pair<std::string_view, TextAnchor>>& EnumNames<TextAnchor>::Get() {
    static const std::vector<std::pair<std::string_view, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
}

const std::vector<std::pair<std::string_view, TextOverflow>>& EnumNames<TextOverflow>::Get() {
    static const std::vector<std::pair<std::string_view, TextOverflow>> names = {
        {"Overflow", TextOverflow::Overflow}, {"Truncate", TextOverflow::Truncate}};
    return names;
}

std::shared_ptr<Texture> Label::MainTexture() const {
    // This does not refresh: it answers the picture of the last Populate or TextSize, so call it
    // after Populate to get the current one.
    return texture_ ? texture_ : GfxDevice::WhiteTexture();
}

bool Label::Refresh() {
    const RectTransform* transform = GetRectTransform();
    if (!transform) return false;
    const Rect rect = transform->LocalRect();
    const float scale = Canvas::ScaleFactor();
    Key key;
    key.text = text;
    key.font = font;
    // Font size 32 at scale 1.5 gives 48 pixels.
    key.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // Zero stands for no limit here and in maxHeight, so a real limit is kept at 1 or more.
    key.wrapWidth = wrapping ? std::max(1, static_cast<int>(std::floor(rect.width * scale + 0.5f))) : 0;
    key.maxHeight = overflow == TextOverflow::Truncate
                        ? std::max(1, static_cast<int>(std::floor(rect.height * scale + 0.5f)))
                        : 0;
    key.bold = bold;
    key.lineSpacing = lineSpacing;
    // The anchors run left, centre, right within each row: MiddleRight is 5, so 5 % 3 = 2 is the
    // column and 5 / 3 = 1 the row. The row stays out of the key because it only moves the quad.
    key.align = static_cast<int>(alignment) % 3;
    // An empty result is remembered as well and is not tried again until the key changes.
    if (rendered_ && key == key_) return texture_ != nullptr;

    key_ = key;
    rendered_ = true;
    ++renderCount_;
    // The font is used at once below, since the next Get may switch its size.
    TTF_Font* ttf = text.empty() ? nullptr : FontCache::Get(font, key.pixelSize);
    TextStyle style;
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    style.align = static_cast<TextAlign>(key.align);
    style.wrapWidth = key.wrapWidth;
    style.maxHeight = key.maxHeight;
    const Image image = TextRasterizer::Render(ttf, text, style);
    if (image.Empty()) {
        texture_.reset();
        pixels_ = {0, 0};
        return false;
    }
    pixels_ = {image.Width(), image.Height()};
    if (texture_) {
        texture_->Update(image);
    } else {
        texture_ = Texture::FromImage(image, {}, "Label " + GetSceneObject().Name());
    }
    return texture_ != nullptr;
}

glm::vec2 Label::TextSize() {
    if (!Refresh()) return glm::vec2(0.0f);
    return glm::vec2(pixels_) / Canvas::ScaleFactor();
}

void Label::Populate(UiGeometry& out) {
    if (!Refresh()) return;
    // Refresh answers false without a rect transform, so this one is not null.
    const RectTransform* transform = GetRectTransform();
    const Rect rect = transform->LocalRect();
    const float scale = Canvas::ScaleFactor();
    const glm::vec2 size = glm::vec2(pixels_) / scale;
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // Column 0 and row 2 keep this lower left corner, as y grows upward. Text 120 wide centred in
    // a rect 200 wide starts 40 in.
    glm::vec2 origin(rect.x, rect.y);
    if (column == 1) origin.x = rect.x + (rect.width - size.x) * 0.5f;
    if (column == 2) origin.x = rect.XMax() - size.x;
    if (row == 0) origin.y = rect.YMax() - size.y;
    if (row == 1) origin.y = rect.y + (rect.height - size.y) * 0.5f;

    // When a texel lands on exactly one pixel, put it on the pixel grid so glyphs stay sharp.
    const glm::mat4& world = transform->GetTransform().LocalToWorld();
    const bool pixelAligned = std::abs(world[0][1]) < 1e-4f && std::abs(world[1][0]) < 1e-4f &&
                              std::abs(world[0][0] - scale) < 1e-3f * scale &&
                              std::abs(world[1][1] - scale) < 1e-3f * scale;
    // The shift is found in pixels and divided by the scale: a corner at 100.4 moves by -0.4
    // pixels, which is -0.2 units at scale 2.
    if (pixelAligned) {
        const glm::vec2 onScreen(world * glm::vec4(origin, 0.0f, 1.0f));
        origin += (glm::round(onScreen) - onScreen) / scale;
    }

    Rect quad{origin.x, origin.y, size.x, size.y};
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Only the sides are cut here; the height was limited when the picture was made. A quad from
    // -10 to 110 in a rect from 0 to 100 keeps 100 of its 120 units, with uv.x = 10/120 and
    // uv.width = 100/120. Both uv values need the uncut quad, so they come before it is changed.
    if (overflow == TextOverflow::Truncate) {
        const float left = std::max(quad.x, rect.x);
        const float right = std::min(quad.XMax(), rect.XMax());
        if (right <= left) return;
        uv.x = (left - quad.x) / quad.width;
        uv.width = (right - left) / quad.width;
        quad.x = left;
        quad.width = right - left;
    }
    const glm::vec4 colour = VertexColor();
    auto shifted = [&](glm::vec2 by) { return Rect{quad.x + by.x, quad.y + by.y, quad.width, quad.height}; };
    if (shadowOffset != glm::vec2(0.0f) && shadowColor.a > 0.0f) {
        // Only the alpha of the label's own colour is taken, so the shadow and the outline fade
        // with the text but keep their hue.
        glm::vec4 shade = shadowColor.ToVec4() * Tint().ToVec4();
        shade.a *= color.a;
        out.AddQuad(shifted(shadowOffset), uv, shade);
    }
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        glm::vec4 edge = outlineColor.ToVec4() * Tint().ToVec4();
        edge.a *= color.a;
        const float w = outlineWidth;
        const glm::vec2 offsets[8] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (const glm::vec2& offset : offsets) out.AddQuad(shifted(offset), uv, edge);
    }
    // Added last so that the text lies over its shadow and outline when quads are drawn in order.
    out.AddQuad(quad, uv, colour);
}

}  // namespace eng
