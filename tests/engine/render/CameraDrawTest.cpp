/*
 * Draws small scenes through real cameras and reads pixels back, from the screen or from a render
 * target, to check placement, flips, culling, draw order, clearing and material ownership. The
 * fixture supplies the scene, a 64×64 screen and the Add helpers; its cameras clear to blue unless
 * a test says otherwise, so Blue means that nothing was drawn there. With the fixture's default
 * camera a world unit is 8 pixels, the origin is at pixel (32, 32) and y counts upwards, and the
 * sampled pixels follow from that.
 */
#include <gtest/gtest.h>

#include "engine/gfx/GfxDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

constexpr glm::u8vec4 Red{255, 0, 0, 255};
constexpr glm::u8vec4 Green{0, 255, 0, 255};
constexpr glm::u8vec4 Blue{0, 0, 255, 255};
constexpr glm::u8vec4 Black{0, 0, 0, 255};

using CameraDrawTest = RenderFixture;

struct PlacementCase {
    const char* name;
    glm::vec3 position;
    glm::vec2 pivot;
    glm::vec3 scale;
    // The excluded ends make the width x1 - x0: 36 to 44 is 8 pixels, one world unit.
    glm::ivec4 pixels;  // x0, y0, x1, y1: the covered pixels, ends excluded
};

TEST_F(CameraDrawTest, SpriteCoversThePixelsItsCameraMapsItTo) {
    // The centred sprite at (1, 2) has its middle at 32 + 8 = 40 and 32 + 16 = 48 and reaches 4
    // pixels each way. With the pivot at the bottom left the position is the corner itself, 32 -
    // 16 = 16 and 32 - 8 = 24. Doubling the x scale widens only x, to 8 pixels each side of 32.
    const PlacementCase cases[] = {
        {"centred", {1, 2, 0}, {0.5f, 0.5f}, {1, 1, 1}, {36, 44, 44, 52}},
        {"pivot at bottom left", {-2, -1, 0}, {0, 0}, {1, 1, 1}, {16, 24, 24, 32}},
        {"scaled in x", {0, 0, 0}, {0.5f, 0.5f}, {2, 1, 1}, {24, 28, 40, 36}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        AddCamera("Camera");
        SpriteRenderer* sprite = AddSprite("Sprite", c.position, Color(1, 0, 0, 1));
        sprite->sprite = WhiteSprite(c.pivot);
        sprite->GetTransform().SetLocalScale(c.scale);
        const Image screen = DrawScreen();
        // Wrong pixels are counted and checked once, so a misplaced sprite gives one failure
        // instead of hundreds.
        int wrong = 0;
        for (int y = 0; y < ScreenSize; ++y) {
            for (int x = 0; x < ScreenSize; ++x) {
                const bool inside = x >= c.pixels.x && x < c.pixels.z && y >= c.pixels.y && y < c.pixels.w;
                if (!RgbNear(screen.Pixel(x, y), inside ? Red : Blue)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        // The next case adds its own camera and sprite, and leftovers from this one would be drawn
        // with them.
        GetScene().Clear();
    }
}

TEST_F(CameraDrawTest, FlipsMirrorTheTexture) {
    // Bottom left red, bottom right green, top left blue, top right white; 8×8 world units.
    Image image(2, 2);
    image.SetPixel(0, 0, Red);
    image.SetPixel(1, 0, Green);
    image.SetPixel(0, 1, Blue);
    image.SetPixel(1, 1, {255, 255, 255, 255});
    TextureOptions nearest;
    // Nearest keeps the four texels as flat colours; linear filtering would blend them towards the
    // middle.
    nearest.filter = TextureFilter::Nearest;
    auto texture = Texture::FromImage(image, nearest);
    struct FlipCase {
        bool flipX, flipY;
        glm::u8vec4 bottomLeft;
    };
    for (const FlipCase& c : {FlipCase{false, false, Red}, FlipCase{true, false, Green},
                              FlipCase{false, true, Blue}, FlipCase{true, true, {255, 255, 255, 255}}}) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        AddCamera("Camera");
        SpriteRenderer* sprite = AddSprite("Sprite", {0, 0, 0}, Color::White());
        // At 0.25 pixels a unit the 2-pixel picture is 8 units wide and fills the screen. Each
        // texel covers 32×32 pixels, so (8, 8) lies well inside the bottom-left one.
        sprite->sprite = Sprite::FromTexture(texture, {0.5f, 0.5f}, 0.25f);
        sprite->flipX = c.flipX;
        sprite->flipY = c.flipY;
        EXPECT_TRUE(RgbNear(DrawScreen().Pixel(8, 8), c.bottomLeft));
        GetScene().Clear();
    }
}

TEST_F(CameraDrawTest, CullingMaskLeavesOtherLayersOut) {
    Camera* camera = AddCamera("Camera");
    // Bit n of the mask lets layer n through, so this camera sees layer 0 and not the sprite on
    // layer 5.
    camera->cullingMask = 1u << 0;
    AddSprite("Layer0", {-2, 0, 0}, Color(1, 0, 0, 1), 0);
    AddSprite("Layer5", {2, 0, 0}, Color(0, 1, 0, 1), 5);
    Image screen = DrawScreen();
    EXPECT_TRUE(RgbNear(screen.Pixel(16, 32), Red));
    EXPECT_TRUE(RgbNear(screen.Pixel(48, 32), Blue));

    camera->cullingMask = (1u << 0) | (1u << 5);
    screen = DrawScreen();
    EXPECT_TRUE(RgbNear(screen.Pixel(48, 32), Green));
}

TEST_F(CameraDrawTest, CamerasDrawByDepthAndALaterOneDrawsOver) {
    // Made first, drawn second: order comes from depth, not from the scene.
    Camera* top = AddCamera("Top");
    top->depth = 1;
    // Keeps the colours the bottom camera has drawn. A colour clear here would wipe the red that
    // is checked at (20, 20).
    top->clearFlags = CameraClearFlags::DepthOnly;
    top->cullingMask = 1u << 1;
    Camera* bottom = AddCamera("Bottom");
    bottom->depth = 0;
    bottom->cullingMask = 1u << 0;
    AddSprite("Big", {0, 0, 0}, Color(1, 0, 0, 1), 0)->GetTransform().SetLocalScale({4, 4, 1});
    AddSprite("Small", {0, 0, 0}, Color(0, 1, 0, 1), 1);

    const Image screen = DrawScreen();
    // Big covers pixels 16 to 48 and Small 28 to 36, so the three samples hit both sprites, Big
    // alone and neither.
    EXPECT_TRUE(RgbNear(screen.Pixel(32, 32), Green));
    EXPECT_TRUE(RgbNear(screen.Pixel(20, 20), Red));
    EXPECT_TRUE(RgbNear(screen.Pixel(2, 2), Blue));
}

TEST_F(CameraDrawTest, BlendedSpritesSortBySortingOrderThenFarToNear) {
    AddCamera("Camera");
    SpriteRenderer* nearHigh = AddSprite("NearHigh", {0, 0, -1}, Color(1, 0, 0, 1));
    SpriteRenderer* farLow = AddSprite("FarLow", {0, 0, 1}, Color(0, 1, 0, 1));
    // The camera looks along +z, so z -1 is nearer than z 1. The higher order is given to the far
    // sprite first, to set the two rules against each other.
    nearHigh->sortingOrder = 1;
    farLow->sortingOrder = 2;
    EXPECT_TRUE(RgbNear(DrawScreen().Pixel(32, 32), Green)) << "sortingOrder comes before distance";

    farLow->sortingOrder = 1;
    EXPECT_TRUE(RgbNear(DrawScreen().Pixel(32, 32), Red)) << "the nearer one draws last";
}

TEST_F(CameraDrawTest, NoCameraOnTheScreenLeavesItBlack) {
    Camera* camera = AddCamera("Camera");
    AddSprite("Sprite", {0, 0, 0}, Color(1, 0, 0, 1));
    EXPECT_TRUE(RgbNear(DrawScreen().Pixel(32, 32), Red));

    camera->SetEnabled(false);
    // Blue would come from the camera's own clear, so with the camera disabled the screen is black
    // instead.
    EXPECT_TRUE(RgbNear(DrawScreen().Pixel(32, 32), Black));
}

TEST_F(CameraDrawTest, TargetThatIsNotClearedKeepsEarlierFrames) {
    auto paint = Targets().GetOrCreate("Paint", 16, 16, false);
    ASSERT_NE(paint, nullptr);
    // The camera does not clear this target, so its starting content has to be set here for the
    // untouched pixel to be known.
    paint->Clear(glm::vec4(0.0f));
    Camera* camera = AddCamera("PaintCamera");
    camera->targetTexture = Resources::Load<RenderTarget>("RenderTargets/Paint");
    ASSERT_EQ(camera->targetTexture, paint);
    camera->clearFlags = CameraClearFlags::Nothing;
    SpriteRenderer* stamp = AddSprite("Stamp", {-2, 0, 0}, Color(1, 0, 0, 1));

    // One step draws one frame. The stamp lands around x = 8 - 4 = 4 in the first and 8 + 4 = 12
    // in the second, and red at both places shows that the first frame was kept.
    World().Step();
    stamp->GetTransform().SetPosition({2, 0, 0});
    World().Step();

    // 2 pixels a unit on the 16×16 target.
    EXPECT_TRUE(RgbNear(paint->ReadPixel(4, 8), Red));
    EXPECT_TRUE(RgbNear(paint->ReadPixel(12, 8), Red));
    EXPECT_EQ(paint->ReadPixel(8, 8), glm::u8vec4(0, 0, 0, 0));
}

TEST_F(CameraDrawTest, RenderDrawsADisabledCameraOnDemand) {
    auto mask = Targets().GetOrCreate("Mask", 16, 16, false);
    auto other = Targets().GetOrCreate("Other", 8, 8, false);
    mask->Clear(glm::vec4(0.0f));
    Camera* camera = AddCamera("MaskCamera");
    camera->targetTexture = mask;
    camera->backgroundColor = Color(0, 1, 0, 1);
    camera->SetEnabled(false);
    AddSprite("Stamp", {0, 0, 0}, Color(1, 0, 0, 1));

    World().Step();
    EXPECT_EQ(mask->ReadPixel(8, 8), glm::u8vec4(0, 0, 0, 0)) << "a disabled camera is left out of the frame";

    // An 8×8 target is made active so that Render has something to put back; its size differs from
    // the mask's 16×16, which makes a viewport left behind show up.
    GfxDevice::SetTarget(other.get());
    camera->Render();
    EXPECT_EQ(GfxDevice::Target(), other.get()) << "the active target comes back";
    EXPECT_EQ(GfxDevice::Viewport(), glm::ivec4(0, 0, 8, 8));
    EXPECT_TRUE(RgbNear(mask->ReadPixel(8, 8), Red));
    EXPECT_TRUE(RgbNear(mask->ReadPixel(1, 1), Green));
}

TEST_F(CameraDrawTest, OwnMaterialChangesOneRendererOnly) {
    auto shared = std::make_shared<Material>(Resources::Load<Shader>("Shaders/Color"), "Shared");
    shared->SetColor("_Color", {1, 0, 0, 1});
    auto quad = Resources::Load<Mesh>("Builtin/Quad");
    ASSERT_NE(quad, nullptr);
    MeshRenderer* renderers[2] = {};
    for (int i = 0; i < 2; ++i) {
        SceneObject* object = GetScene().CreateObject("Quad");
        object->GetTransform().SetPosition({i == 0 ? -2.0f : 2.0f, 0, 0});
        renderers[i] = object->AddComponent<MeshRenderer>();
        renderers[i]->mesh = quad;
        renderers[i]->SetSharedMaterial(shared);
    }
    AddCamera("Camera");
    // GetMaterial gives this renderer a material of its own, so the green stays here. Setting the
    // colour on shared would turn both quads green.
    renderers[1]->GetMaterial()->SetColor("_Color", {0, 1, 0, 1});

    const Image screen = DrawScreen();
    EXPECT_TRUE(RgbNear(screen.Pixel(16, 32), Red));
    EXPECT_TRUE(RgbNear(screen.Pixel(48, 32), Green));
    EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_NE(renderers[1]->GetMaterial(), shared);
}

}  // namespace
}  // namespace eng::test
