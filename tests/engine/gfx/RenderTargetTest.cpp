/*
 * Exercises render targets as surfaces that are drawn to, read back, resized and sampled. Most
 * tests create a small target, make it active on GfxDevice, draw solid rectangles in pixel
 * coordinates and compare what they read. Others check the device state around a target: clearing
 * one must not change the active one, and destroying the active one must release it. The registry
 * tests look targets up by name, which works through RenderTarget::GetNamed only while a
 * ServiceScope has the registry installed.
 */
#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "engine/gfx/CommandList.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RenderTargetRegistry.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

// The 8-bit pixels the tests expect; the clear and material colours passed in are floats from 0 to
// 1.
constexpr glm::u8vec4 Clear{0, 0, 0, 0};
constexpr glm::u8vec4 Red{255, 0, 0, 255};
constexpr glm::u8vec4 Green{0, 255, 0, 255};

class RenderTargetTest : public GfxTest {};

TEST_F(RenderTargetTest, KeepsEarlierDrawsUntilCleared) {
    auto target = RenderTarget::Create(16, 16, false, "Accumulate");
    ASSERT_TRUE(target);
    target->Clear({0, 0, 0, 0});
    auto quad = Mesh::CreateQuad();
    const glm::mat4 viewProj = PixelSpace(16, 16);

    GfxDevice::SetTarget(target.get());
    ASSERT_TRUE(GfxDevice::DrawMesh(*quad, *SolidMaterial({1, 0, 0, 1}), PixelRect(0, 0, 8, 8), viewProj));
    // Drawing elsewhere in between must not disturb the target.
    GfxDevice::SetTarget(nullptr);
    GfxDevice::Clear(ClearFlags::ColorAndDepth, {0, 0, 1, 1});
    // The second stamp arrives the way the wipe stage renders: a command list run later.
    CommandList stamp("Stamp");
    stamp.SetTarget(target);
    // The list takes shared pointers where the immediate DrawMesh takes references, because the
    // draw happens later, in Execute.
    stamp.DrawMesh(quad, SolidMaterial({0, 1, 0, 1}), PixelRect(8, 8, 8, 8), viewProj);
    // The list sets its own target, so it draws there although the screen is active at this point.
    EXPECT_EQ(stamp.Execute(), 1);

    const Image image = target->ReadPixels();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Red must survive in the lower-left quarter and green appear in the upper right. The
            // other two quarters stay clear, which also shows that the blue clear went to the
            // screen.
            const glm::u8vec4 expected = (x < 8 && y < 8) ? Red : (x >= 8 && y >= 8) ? Green : Clear;
            ASSERT_TRUE(PixelNear(image.Pixel(x, y), expected, 0)) << "at " << x << ", " << y;
        }
    }
    target->Clear({0, 0, 0, 0});
    EXPECT_TRUE(PixelNear(target->ReadPixel(2, 2), Clear, 0));
}

TEST_F(RenderTargetTest, ReadsBackOnePixelAndTheWholeOfAnOddSizedTarget) {
    // Not a power of two, not square: rows are read bottom first.
    auto target = RenderTarget::Create(37, 19, true, "Odd");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 37);
    EXPECT_EQ(target->Height(), 19);
    EXPECT_TRUE(target->HasDepth());
    target->Clear({0.0f, 0.0f, 1.0f, 1.0f});
    GfxDevice::SetTarget(target.get());
    auto quad = Mesh::CreateQuad();
    // Row 18 is the top row of 19, so this marks the top-left pixel.
    GfxDevice::DrawMesh(*quad, *SolidMaterial({1, 0, 0, 1}), PixelRect(0, 18, 1, 1), PixelSpace(37, 19));

    const Image image = target->ReadPixels();
    ASSERT_EQ(image.Width(), 37);
    ASSERT_EQ(image.Height(), 19);
    int red = 0;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 37; ++x) {
            const glm::u8vec4 pixel = image.Pixel(x, y);
            // Every pixel is read both ways; a single read must agree with the same place in the
            // whole image.
            EXPECT_TRUE(PixelNear(target->ReadPixel(x, y), pixel, 0));
            if (pixel == Red) ++red;
        }
    }
    // Exactly one red pixel: a row read with the wrong length or order would move it.
    EXPECT_EQ(red, 1);
    EXPECT_TRUE(PixelNear(image.Pixel(0, 18), Red, 0));  // top left
    EXPECT_TRUE(PixelNear(image.Pixel(0, 0), {0, 0, 255, 255}, 0));

    // Columns run from 0 to 36, so 37 is one past the end. The read answers zeros and logs the
    // target's name.
    EXPECT_TRUE(PixelNear(target->ReadPixel(37, 0), Clear, 0));
    EXPECT_TRUE(Logged("outside 'Odd'"));
}

TEST_F(RenderTargetTest, ClearingATargetLeavesTheActiveOneActive) {
    auto active = RenderTarget::Create(4, 4, false, "Active");
    auto other = RenderTarget::Create(4, 4, false, "Other");
    ASSERT_TRUE(active && other);
    active->Clear({0, 0, 0, 0});
    GfxDevice::SetTarget(active.get());
    // Smaller than the target, so that a clear of the other target which reset the viewport would
    // be noticed.
    GfxDevice::SetViewport(0, 0, 2, 2);
    other->Clear({0, 1, 0, 1});
    EXPECT_EQ(GfxDevice::Target(), active.get());
    EXPECT_EQ(GfxDevice::Viewport(), glm::ivec4(0, 0, 2, 2));
    GfxDevice::Clear(ClearFlags::Color, {1, 0, 0, 1});
    // Pixel (3, 3) lies outside the 2×2 viewport and still turns red, since a clear is not limited
    // by the viewport.
    EXPECT_TRUE(PixelNear(active->ReadPixel(3, 3), Red, 0));
    EXPECT_TRUE(PixelNear(other->ReadPixel(3, 3), Green, 0));
}

TEST_F(RenderTargetTest, RefusesBadSizesAndLetsGoOfTheDeviceWhenDestroyed) {
    EXPECT_FALSE(RenderTarget::Create(0, 8, false, "Empty"));
    EXPECT_FALSE(RenderTarget::Create(8, -1, false, "Negative"));
    EXPECT_TRUE(Logged("'Empty'"));

    auto target = RenderTarget::Create(8, 8, false, "Gone");
    GfxDevice::SetTarget(target.get());
    // The device was given only a raw pointer, so the target has to take itself off the device as
    // it goes. The viewport then returns to the whole screen.
    target.reset();
    EXPECT_EQ(GfxDevice::Target(), nullptr);
    EXPECT_EQ(GfxDevice::Viewport(), glm::ivec4(0, 0, ScreenSize, ScreenSize));
}

TEST_F(RenderTargetTest, NamedTargetsAreSharedAndKeepTheirTextureAcrossResize) {
    // Without an engine the test owns the registry a run would install.
    RenderTargetRegistry registry;
    ServiceScope<RenderTargetRegistry> installed(registry);
    auto glass = registry.GetOrCreate("GlassMask", 8, 8, false);
    ASSERT_TRUE(glass);
    EXPECT_EQ(RenderTarget::GetNamed("GlassMask"), glass);
    EXPECT_EQ(RenderTarget::GetNamed("CleanerMask"), nullptr);

    // A material bound to the texture before a resize still samples the target after it.
    const std::shared_ptr<Texture> texture = glass->ColorTexture();
    auto resized = registry.GetOrCreate("GlassMask", 24, 12, false);
    // A new size alone resizes the registered target in place, so both the target and its texture
    // object stay the same.
    EXPECT_EQ(resized, glass);
    EXPECT_EQ(glass->ColorTexture(), texture);
    EXPECT_EQ(texture->Width(), 24);
    EXPECT_EQ(texture->Height(), 12);
    glass->Clear({0, 1, 0, 1});
    // The last pixel of the 24×12 size; it did not exist at 8×8.
    EXPECT_TRUE(PixelNear(glass->ReadPixel(23, 11), Green, 0));

    // Asking for depth that the registered target lacks makes a new one.
    auto withDepth = registry.GetOrCreate("GlassMask", 24, 12, true);
    ASSERT_TRUE(withDepth);
    // The old target lives on through the pointer held here, but the name now leads to the new
    // one.
    EXPECT_NE(withDepth, glass);
    EXPECT_TRUE(withDepth->HasDepth());
    EXPECT_EQ(RenderTarget::GetNamed("GlassMask"), withDepth);

    // A target needs both a name and an object to be registered.
    EXPECT_FALSE(registry.Register("", withDepth));
    EXPECT_FALSE(registry.Register("Nothing", nullptr));
    EXPECT_TRUE(registry.Remove("GlassMask"));
    EXPECT_EQ(RenderTarget::GetNamed("GlassMask"), nullptr);
}

TEST_F(RenderTargetTest, NoNamedTargetIsFoundWithoutAnInstalledRegistry) {
    RenderTargetRegistry registry;
    auto glass = registry.GetOrCreate("GlassMask", 8, 8, false);
    ASSERT_TRUE(glass);
    EXPECT_EQ(RenderTarget::GetNamed("GlassMask"), nullptr) << "a registry nobody installed is nobody's";
    {
        // The scope installs the registry until the closing brace; after that the lookup finds
        // nothing again, although the registry still holds the target.
        ServiceScope<RenderTargetRegistry> installed(registry);
        EXPECT_EQ(RenderTarget::GetNamed("GlassMask"), glass);
    }
    EXPECT_EQ(RenderTarget::GetNamed("GlassMask"), nullptr);
}

TEST_F(RenderTargetTest, ASizeLimitShrinksNamedTargetsKeepingTheirShapeUntilCleared) {
    RenderTargetRegistry registry;
    // The longer side is brought down to the limit and the other follows by the same factor: 64×32
    // is scaled by 16 / 64 to 16×8.
    registry.SetMaxSize(16);
    auto square = registry.GetOrCreate("GlassMask", 64, 64, false);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->ColorTexture()->Width(), 16);
    EXPECT_EQ(square->ColorTexture()->Height(), 16);
    auto wide = registry.GetOrCreate("CleanerMask", 64, 32, false);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->ColorTexture()->Width(), 16);
    EXPECT_EQ(wide->ColorTexture()->Height(), 8);
    auto small = registry.GetOrCreate("Small", 8, 4, false);
    EXPECT_EQ(small->ColorTexture()->Width(), 8) << "a target under the limit keeps its size";
    registry.Clear();
    // Clear drops the limit along with the targets. 0 means no limit, so the next 64×64 request
    // keeps its full size.
    EXPECT_EQ(registry.MaxSize(), 0);
    EXPECT_EQ(registry.GetOrCreate("GlassMask", 64, 64, false)->ColorTexture()->Width(), 64);
    registry.Clear();
}

TEST_F(RenderTargetTest, ItsTextureFeedsAMaterial) {
    auto mask = RenderTarget::Create(4, 4, false, "Mask");
    ASSERT_TRUE(mask);
    mask->Clear({0, 0, 0, 0});
    GfxDevice::SetTarget(mask.get());
    auto quad = Mesh::CreateQuad();
    GfxDevice::DrawMesh(*quad, *SolidMaterial({1, 0, 0, 1}), PixelRect(0, 0, 2, 4), PixelSpace(4, 4));

    // Each mask texel covers 2×2 screen pixels, and nearest filtering keeps the edge between red
    // and clear sharp. Screen pixel (1, 6) falls in texel (0, 3), which is red, and (6, 1) in
    // texel (3, 0), which is clear.
    mask->ColorTexture()->SetFilter(TextureFilter::Nearest);
    auto screen = RenderTarget::Create(8, 8, false, "Screen");
    DrawTextureOver(mask->ColorTexture(), *screen);
    EXPECT_TRUE(PixelNear(screen->ReadPixel(1, 6), Red, 0));
    EXPECT_TRUE(PixelNear(screen->ReadPixel(6, 1), Clear, 0));
}

}  // namespace
}  // namespace eng::test
