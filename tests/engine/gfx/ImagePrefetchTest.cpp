#include "engine/gfx/ImagePrefetch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/gfx/PngWriter.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

class ImagePrefetchTest : public GfxTest {
  protected:
    void TearDown() override {
        ImagePrefetch::Stop();
        GfxTest::TearDown();
    }

    // A picture of its own for each file: a gradient that the file's name shifts.
    static std::string Picture(const std::string& name, int shift) {
        Image image(64, 32);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                image.SetPixel(x, y,
                               {static_cast<uint8_t>(x * 4 + shift), static_cast<uint8_t>(y * 8), 77, 255});
        const std::string path = TempPath(name);
        EXPECT_TRUE(PngWriter::Write(image, path));
        return path;
    }
};

bool SamePixels(const Image& a, const Image& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + a.ByteSize(), b.Data());
}

TEST_F(ImagePrefetchTest, EachQueuedFileIsHandedOverOnceAsTheDecodeWouldReadIt) {
    if (!ImagePrefetch::Available()) GTEST_SKIP() << "no second core here";
    const std::string a = Picture("early_a.png", 0), b = Picture("early_b.png", 9);
    const std::optional<Image> aRead = Image::LoadPngQuietly(a), bRead = Image::LoadPngQuietly(b);
    ASSERT_TRUE(aRead && bRead);

    ImagePrefetch::Start({a, b});
    // However far the thread got, each file comes back with its own pixels, once.
    std::optional<Image> bEarly = Image::LoadPng(b);
    ASSERT_TRUE(bEarly);
    EXPECT_TRUE(SamePixels(*bEarly, *bRead));
    // Spelled another way it is still the same file.
    const std::string aSpelled = a.substr(0, a.rfind('/')) + "/./" + a.substr(a.rfind('/') + 1);
    std::optional<Image> aEarly = Image::LoadPng(aSpelled);
    ASSERT_TRUE(aEarly);
    EXPECT_TRUE(SamePixels(*aEarly, *aRead));
    EXPECT_EQ(ImagePrefetch::Pending(), 0u);
    EXPECT_FALSE(ImagePrefetch::Take(a)) << "handed over twice";
    // A file nobody queued is the caller's to decode.
    EXPECT_FALSE(ImagePrefetch::Take(Picture("early_c.png", 3)));
}

TEST_F(ImagePrefetchTest, AFileThatDoesNotDecodeIsReportedByItsCallerAndTheRestAreDropped) {
    if (!ImagePrefetch::Available()) GTEST_SKIP() << "no second core here";
    const std::string broken = TempPath("early_broken.png");
    std::ofstream(broken) << "not a picture";
    const std::string good = Picture("early_good.png", 1);
    ImagePrefetch::Start({broken, good});
    EXPECT_FALSE(Image::LoadPng(broken));
    // The decode that failed on the thread said nothing; the caller's own says why, once.
    size_t said = 0;
    for (const std::string& line : LogLines()) said += line.find("early_broken.png") != std::string::npos;
    EXPECT_EQ(said, 1u);

    // Once the start is over nothing waits for a taker.
    ImagePrefetch::Release();
    ImagePrefetch::Stop();
    EXPECT_EQ(ImagePrefetch::Pending(), 0u);
    EXPECT_FALSE(ImagePrefetch::Take(good));
    EXPECT_TRUE(Image::LoadPng(good)) << "decoded on demand as any other";
}

}  // namespace
}  // namespace eng::test
