/*
 * Turns a string into a texture and shows it as a sprite on the object's SpriteRenderer, adding
 * that renderer if there is none. Start and SetText both go through Render, which leaves early
 * when the text on show is already the wanted one.
 */
#include "game/cleaning/obstacles/TavrinWorldText.h"

#include <algorithm>

#include "engine/gfx/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/TextRasterizer.h"

namespace game {

void TavrinWorldText::Start() {
    Render();
}

void TavrinWorldText::SetText(const std::string& value) {
    text = value;
    Render();
}

void TavrinWorldText::Render() {
    // `shown_` starts empty, so `rendered_` is what lets a first call with empty text through to
    // clear the sprite.
    if (rendered_ && shown_ == text) return;
    auto* renderer = GetSceneObject().GetComponent<eng::SpriteRenderer>();
    if (!renderer) renderer = GetSceneObject().AddComponent<eng::SpriteRenderer>();
    shown_ = text;
    rendered_ = true;
    TTF_Font* ttf = text.empty() ? nullptr : eng::FontCache::Get(font, PixelSize);
    eng::TextStyle style;
    style.bold = bold;
    style.align = eng::TextAlign::Center;
    const eng::Image image = eng::TextRasterizer::Render(ttf, text, style);
    if (image.Empty()) {
        renderer->sprite.reset();
        return;
    }
    ++renderCount_;
    if (texture_ && texture_->Width() == image.Width() && texture_->Height() == image.Height()) {
        texture_->Update(image);
    } else {
        texture_ = eng::Texture::FromImage(image, {}, "World text " + GetSceneObject().Name());
    }
    // A line of the picture measures `height` units.
    const int lineStep = std::max(eng::TextRasterizer::LineStep(ttf, 1.0f), 1);
    // A line step of 120 pixels and a height of 0.6 give 200 pixels per unit. The lower bound
    // keeps a zero height from dividing by zero.
    const float pixelsPerUnit = static_cast<float>(lineStep) / std::max(height, 0.01f);
    renderer->sprite = eng::Sprite::FromTexture(texture_, {0.5f, 0.5f}, pixelsPerUnit);
}

}  // namespace game
