/*
 * Checks that images keep their orientation and bytes on the way between PNG files, CPU images,
 * textures and render targets, and that the count of live texture bytes follows creation, resizing
 * and release. Files are also read back through SDL_image as a second opinion, so a flip made
 * equally in writing and loading would still show. The memory test measures against a baseline
 * taken at its start, because the counter is static and may already hold other textures.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/PngWriter.h"
#include "engine/gfx/RenderTarget.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

class TextureTest : public GfxTest {};

// The file's first row as SDL_image sees it, independent of Image's own row order.
glm::u8vec4 FileTopLeft(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {0, 0, 0, 0};
    // RGBA32 is SDL's byte-order alias, so p[0] to p[3] are red, green, blue and alpha on any
    // endianness, whatever format the PNG loaded as.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels);
    const glm::u8vec4 pixel{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return pixel;
}

bool SamePixels(const Image& a, const Image& b) {
    // The sizes are compared first, so std::equal, which takes its length from a alone, does not
    // run past the end of b.
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + a.ByteSize(), b.Data());
}

TEST_F(TextureTest, PngRowsFlipSoThatTheBottomRowIsVZero) {
    Image image(2, 3, {0, 0, 255, 255});
    // Row 0 is the bottom, so y = 2 is the top of three rows. Two different corners over a blue
    // fill expose a horizontal flip as well as a vertical one.
    image.SetPixel(0, 2, {255, 0, 0, 255});  // top left: red
    image.SetPixel(1, 0, {0, 255, 0, 128});  // bottom right: half-transparent green
    const std::string path = TempPath("rows.png");
    ASSERT_TRUE(PngWriter::Write(image, path));
    EXPECT_TRUE(PixelNear(FileTopLeft(path), {255, 0, 0, 255}, 0));  // the file is upright

    TextureOptions options;
    options.filter = TextureFilter::Nearest;
    options.keepCpuCopy = true;
    auto texture = Texture::LoadPng(path, options);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 3);
    ASSERT_NE(texture->CpuCopy(), nullptr);
    EXPECT_TRUE(SamePixels(*texture->CpuCopy(), image));

    // Drawn across a target of the same size, texel (x, y) lands on pixel (x, y).
    auto target = RenderTarget::Create(2, 3, false, "Rows");
    DrawTextureOver(texture, *target);
    EXPECT_TRUE(SamePixels(target->ReadPixels(), image));
}

TEST_F(TextureTest, ScreenshotSurvivesAPngRoundTrip) {
    GfxDevice::Clear(ClearFlags::ColorAndDepth, {0.2f, 0.4f, 0.6f, 1.0f});
    auto quad = Mesh::CreateQuad();
    const glm::mat4 viewProj = PixelSpace(ScreenSize, ScreenSize);
    // With y counted upwards, the 8 by 8 red square starting at ScreenSize - 8 fills the top left
    // corner, which FileTopLeft later expects to be red.
    GfxDevice::DrawMesh(*quad, *SolidMaterial({1, 0, 0, 1}), PixelRect(0, ScreenSize - 8, 8, 8), viewProj);
    GfxDevice::DrawMesh(*quad, *SolidMaterial({0, 1, 0, 1}), PixelRect(30, 10, 5, 20), viewProj);
    const Image shot = GfxDevice::ReadScreen();
    ASSERT_EQ(shot.Width(), ScreenSize);
    ASSERT_EQ(shot.Height(), ScreenSize);
    // The green rectangle spans x 30 to 35 and y 10 to 30, so (32, 15) lies inside it.
    EXPECT_TRUE(PixelNear(shot.Pixel(32, 15), {0, 255, 0, 255}, 0));

    const std::string path = TempPath("screenshot.png");
    ASSERT_TRUE(PngWriter::Write(shot, path));
    EXPECT_TRUE(PixelNear(FileTopLeft(path), {255, 0, 0, 255}, 0));
    std::optional<Image> back = Image::LoadPng(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(*back, shot));

    const std::vector<uint8_t> bytes = PngWriter::Encode(shot);
    std::optional<Image> decoded = Image::DecodePng(bytes.data(), bytes.size(), "memory");
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(SamePixels(*decoded, shot));
}

TEST_F(TextureTest, UnusableSourcesAnswerNoneWithALogLine) {
    EXPECT_EQ(Texture::LoadPng(TempPath("absent.png")), nullptr);
    EXPECT_TRUE(Logged("absent.png"));
    const std::string notPng = TempPath("text.png");
    SDL_RWops* file = SDL_RWFromFile(notPng.c_str(), "wb");
    // Five bytes of text under a .png name make a file that exists but cannot be decoded, a
    // different failure from the absent one above.
    SDL_RWwrite(file, "hello", 1, 5);
    SDL_RWclose(file);
    EXPECT_EQ(Texture::LoadPng(notPng), nullptr);
    EXPECT_TRUE(Logged("cannot decode " + notPng));
    EXPECT_EQ(Texture::FromPixels(0, 4, nullptr, {}, "Flat"), nullptr);
    EXPECT_TRUE(Logged("'Flat'"));
    EXPECT_FALSE(PngWriter::Write(Image(), TempPath("empty.png")));
    EXPECT_FALSE(PngWriter::Write(Image(1, 1), TempPath("no-such-folder/x.png")));
}

TEST_F(TextureTest, UpdateReplacesTexelsAndTheCpuCopy) {
    TextureOptions options;
    options.keepCpuCopy = true;
    options.filter = TextureFilter::Nearest;
    options.wrap = TextureWrap::Repeat;
    options.mipmaps = true;
    auto texture = Texture::FromImage(Image(1, 1, {255, 0, 0, 255}), options, "Changing");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->HasMipmaps());
    EXPECT_EQ(texture->Wrap(), TextureWrap::Repeat);
    const Image bigger(3, 2, {0, 0, 255, 255});
    // The update also changes the size, from 1 by 1 to 3 by 2, so both the texture and its CPU
    // copy have to follow.
    ASSERT_TRUE(texture->Update(bigger));
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_TRUE(SamePixels(*texture->CpuCopy(), bigger));

    auto target = RenderTarget::Create(3, 2, false, "Updated");
    DrawTextureOver(texture, *target);
    EXPECT_TRUE(PixelNear(target->ReadPixel(2, 1), {0, 0, 255, 255}, 0));
    EXPECT_FALSE(texture->Update(Image()));
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

class TextureMemoryTest : public GfxTest {};

TEST_F(TextureMemoryTest, LiveBytesFollowTexturesTargetsAndMipmapsAndKeepThePeak) {
    const int64_t before = Texture::LiveBytes();
    {
        Image image(64, 32);
        auto plain = Texture::FromImage(image, {});
        ASSERT_TRUE(plain);
        EXPECT_EQ(Texture::LiveBytes() - before, 64 * 32 * 4);
        auto sums = Texture::CreateStorage(8, 8, GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT, "Sums");
        auto target = RenderTarget::Create(16, 16, false, "Counted");
        ASSERT_TRUE(sums && target);
        // RG32UI takes 8 bytes a texel: 8192 for the plain texture, 512 for the sums and 1024 for
        // the target make 9728.
        EXPECT_EQ(Texture::LiveBytes() - before, 64 * 32 * 4 + 8 * 8 * 8 + 16 * 16 * 4);
        plain->GenerateMipmaps();
        // Evaluated left to right in integers, 8192 * 4 / 3 gives 10922. Summing the levels down
        // to 1 by 1 would give 10924, so the expected count is the four-thirds estimate.
        EXPECT_EQ(Texture::LiveBytes() - before, 64 * 32 * 4 * 4 / 3 + 8 * 8 * 8 + 16 * 16 * 4);
        // A resize counts the new size only.
        ASSERT_TRUE(target->Resize(32, 32));
        EXPECT_EQ(Texture::LiveBytes() - before, 64 * 32 * 4 * 4 / 3 + 8 * 8 * 8 + 32 * 32 * 4);
    }
    EXPECT_EQ(Texture::LiveBytes(), before);
    // The peak must outlast the release above. An earlier test in the process may have pushed it
    // higher, hence at least and not equal.
    EXPECT_GE(Texture::PeakLiveBytes() - before, 64 * 32 * 4 * 4 / 3 + 8 * 8 * 8 + 32 * 32 * 4);
}

}  // namespace
}  // namespace eng::test
