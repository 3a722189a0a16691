/*
 * Builds the world that the interface tests draw in and reads back what they drew. Boot makes the
 * world, hooks the clear and the grab to its scene and creates the root canvas; the Make helpers
 * hang elements under it, each building on MakeRect. Frame then steps the world once, which fills
 * the grab's image, and LitPixels counts in that stored image without drawing again.
 */
#include "tests/engine/ui/UiFixture.h"

#include <cstdlib>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Canvas.h"

namespace test {

bool Is(const glm::u8vec4& pixel, const glm::u8vec4& colour) {
    // The channels widen to int before subtracting, so a darker pixel does not wrap round. A
    // channel of 248 passes for 255 and 247 does not; alpha is not compared.
    return std::abs(pixel.r - colour.r) < 8 && std::abs(pixel.g - colour.g) < 8 &&
           std::abs(pixel.b - colour.b) < 8;
}

void ScreenClear::Render() {
    eng::GfxDevice::SetTarget(nullptr);
    eng::GfxDevice::Clear(eng::ClearFlags::ColorAndDepth, {0.0f, 0.0f, 0.0f, 1.0f});
}

void ScreenGrab::Render() {
    image = eng::GfxDevice::ReadScreen();
}

void UiTest::Boot(int width, int height) {
    // SetUp has already booted the default screen, so a test that boots another size first drops
    // that world, and with it every element made so far.
    if (world) TearDown();
    TestWorldOptions options;
    options.width = width;
    options.height = height;
    options.portraitColumn = true;
    world = std::make_unique<TestWorld>(options);
    eng::Canvas::RefreshScreen();
    world->Scene().AddHook(&clear, -100000);
    world->Scene().AddHook(&grab, 100000);
    canvas = world->Scene().CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
}

void UiTest::TearDown() {
    if (!world) return;
    // The hooks are members of the fixture and the scene holds their addresses, so they come off
    // while the scene still exists.
    world->Scene().RemoveHook(&clear);
    world->Scene().RemoveHook(&grab);
    world.reset();
    canvas = nullptr;
}

eng::SceneObject* UiTest::MakeRect(eng::SceneObject* parent, const std::string& name, glm::vec2 position,
                                   glm::vec2 size) {
    eng::SceneObject* object = world->Scene().CreateObject(name, parent);
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

eng::UiImage* UiTest::MakeImage(eng::SceneObject* parent, const std::string& name, glm::vec2 position,
                                glm::vec2 size, eng::Color colour) {
    auto* image = MakeRect(parent, name, position, size)->AddComponent<eng::UiImage>();
    image->color = colour;
    return image;
}

eng::Button* UiTest::MakeButton(eng::SceneObject* parent, const std::string& name, glm::vec2 position,
                                glm::vec2 size, int* clicks) {
    eng::UiImage* image = MakeImage(parent, name, position, size);
    auto* button = image->GetSceneObject().AddComponent<eng::Button>();
    // The listener keeps the pointer, so the counter must outlive the button's clicks; null adds
    // no listener.
    if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

glm::vec2 UiTest::Screen(glm::vec2 fromCentre) const {
    // On a 1280 × 720 window the column is 405 wide and the scale 0.5625, so (100, 0) gives
    // (258.75, 360).
    return eng::Canvas::ScreenSize() * 0.5f + fromCentre * eng::Canvas::ScaleFactor();
}

const eng::Image& UiTest::Frame() {
    world->Step();
    return grab.image;
}

int UiTest::LitPixels(int x0, int y0, int x1, int y1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::u8vec4 p = grab.image.Pixel(x, y);
            if (p.r > 0 || p.g > 0 || p.b > 0) ++lit;
        }
    }
    return lit;
}

std::shared_ptr<eng::Sprite> MakeSprite(int width, int height, const std::vector<glm::u8vec4>& pixels,
                                        glm::vec4 border) {
    eng::TextureOptions options;
    options.filter = eng::TextureFilter::Nearest;
    // The vector is passed as raw bytes from its first pixel, so it must hold width × height
    // entries and not be empty.
    auto texture = eng::Texture::FromPixels(width, height, &pixels[0].x, options, "Test sprite");
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    return std::make_shared<eng::Sprite>("test", texture, eng::Rect{0, 0, size.x, size.y}, size,
                                         glm::vec2(0.5f, 0.5f), border);
}

}  // namespace test
