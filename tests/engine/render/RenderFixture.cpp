/*
 * Boots one test world for the whole suite and gives the tests small builders for cameras and
 * tinted sprites, plus a pixel comparison. Because the world outlives the single test, TearDown
 * empties the scene, the resources and the named targets and unbinds the render target, so nothing
 * carries over. A test adds objects, draws, then compares pixels of the image read back.
 */
#include "tests/engine/render/RenderFixture.h"

#include <cstdlib>

#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace eng::test {

void RenderFixture::SetUpTestSuite() {
    ::test::TestWorldOptions options;
    options.width = ScreenSize;
    options.height = ScreenSize;
    world_ = std::make_unique<::test::TestWorld>(options);
}

void RenderFixture::TearDownTestSuite() {
    world_.reset();
}

void RenderFixture::SetUp() {
    // System() and Targets() dereference these services unchecked; a fatal failure here keeps the
    // test body from running.
    ASSERT_NE(eng::Services::Get<RenderSystem>(), nullptr) << "the engine installed no render system";
    ASSERT_NE(eng::Services::Get<RenderTargetRegistry>(), nullptr)
        << "the engine installed no render targets";
    ASSERT_TRUE(GfxDevice::IsReady());
}

void RenderFixture::TearDown() {
    GetScene().Clear();
    Resources::Clear();
    Targets().Clear();
    GfxDevice::SetTarget(nullptr);
}

Camera* RenderFixture::AddCamera(const std::string& name, const glm::vec2& at, float orthographicSize) {
    SceneObject* object = GetScene().CreateObject(name);
    object->GetTransform().SetPosition({at, -10.0f});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = Color(0, 0, 1, 1);
    return camera;
}

std::shared_ptr<Sprite> RenderFixture::WhiteSprite(const glm::vec2& pivot) {
    const Image image(4, 4, {255, 255, 255, 255});
    TextureOptions options;
    options.filter = TextureFilter::Nearest;
    return Sprite::FromTexture(Texture::FromImage(image, options, "White4"), pivot, 4.0f);
}

SpriteRenderer* RenderFixture::AddSprite(const std::string& name, const glm::vec3& at, const Color& tint,
                                         int layer) {
    SceneObject* object = GetScene().CreateObject(name);
    object->GetTransform().SetPosition(at);
    object->SetLayer(layer);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    // Builds a fresh texture per call, so two sprites added here do not share one. A test that
    // expects a single draw call must give both renderers the same sprite.
    renderer->sprite = WhiteSprite();
    renderer->color = tint;
    return renderer;
}

Image RenderFixture::DrawScreen() {
    System().RenderCameras();
    return GfxDevice::ReadScreen();
}

::testing::AssertionResult RgbNear(const glm::u8vec4& actual, const glm::u8vec4& expected) {
    for (int i = 0; i < 3; ++i) {
        // A step of one absorbs rounding in blending: an expected 128 accepts 127 to 129.
        if (std::abs(int(actual[i]) - int(expected[i])) > 1) {
            // The int casts make the stream print numbers; 8-bit channels would come out as
            // characters.
            return ::testing::AssertionFailure() << "rgb (" << int(actual.r) << ", " << int(actual.g) << ", "
                                                 << int(actual.b) << ") is not (" << int(expected.r) << ", "
                                                 << int(expected.g) << ", " << int(expected.b) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace eng::test
