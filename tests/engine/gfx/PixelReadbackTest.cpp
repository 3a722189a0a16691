/*
 * Reads single pixels back from a render target without waiting in the same frame. A read starts
 * with Request and ends when Poll or Wait hands over the pixel; until then the object is pending
 * and refuses another request. The tests follow two reads in a row and try coordinates outside the
 * target. The last one checks that DriverTime adds up time for graphics calls only while measuring
 * is on.
 */
#include "engine/gfx/PixelReadback.h"

#include "engine/core/DriverTime.h"
#include "engine/gfx/FramePacer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Mesh.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

class PixelReadbackTest : public GfxTest {};

// Polls as a frame loop would, with the pacer between "frames", until the pixel lands.
bool PollForFrames(PixelReadback& readback, glm::u8vec4& pixel, FramePacer& pacer, int frames) {
    // Polls before ending the frame, so a pixel that has landed is returned at once. After the
    // given number of frames it gives up, which keeps a read that does not finish from hanging the
    // test.
    for (int i = 0; i < frames; ++i) {
        if (readback.Poll(pixel)) return true;
        pacer.EndFrame();
    }
    return false;
}

TEST_F(PixelReadbackTest, APixelArrivesInALaterFrameAndAnotherReadCanFollow) {
    auto target = RenderTarget::Create(8, 4, false, "ReadbackTarget");
    ASSERT_TRUE(target);
    target->Clear({0, 0, 1, 1});
    auto quad = Mesh::CreateQuad();
    GfxDevice::SetTarget(target.get());
    // One red pixel at (6, 2) on blue, so a read from any other place shows up as the wrong
    // colour.
    ASSERT_TRUE(
        GfxDevice::DrawMesh(*quad, *SolidMaterial({1, 0, 0, 1}), PixelRect(6, 2, 1, 1), PixelSpace(8, 4)));
    GfxDevice::SetTarget(nullptr);

    PixelReadback readback;
    FramePacer pacer;
    glm::u8vec4 pixel{0};
    EXPECT_FALSE(readback.Poll(pixel)) << "nothing asked for yet";
    ASSERT_TRUE(readback.Request(*target, 6, 2));
    EXPECT_TRUE(readback.Pending());
    // The refused request must not disturb the first one: (0, 0) is blue, but the pixel that
    // arrives below is the red one.
    EXPECT_FALSE(readback.Request(*target, 0, 0)) << "one read at a time";
    ASSERT_TRUE(PollForFrames(readback, pixel, pacer, 100));
    EXPECT_TRUE(PixelNear(pixel, {255, 0, 0, 255}, 0));
    EXPECT_FALSE(readback.Pending());

    // The target changes after the first read; the second sees the change.
    target->Clear({0, 1, 0, 1});
    ASSERT_TRUE(readback.Request(*target, 6, 2));
    // Wait fetches the result without the frame loop that Poll needs.
    ASSERT_TRUE(readback.Wait(pixel));
    EXPECT_TRUE(PixelNear(pixel, {0, 255, 0, 255}, 0));
}

TEST_F(PixelReadbackTest, RefusesPixelsOutsideTheTarget) {
    auto target = RenderTarget::Create(4, 4, false, "ReadbackSmall");
    ASSERT_TRUE(target);
    PixelReadback readback;
    // One step past each edge; in a 4×4 target the valid coordinates are 0 to 3.
    for (glm::ivec2 p : {glm::ivec2(-1, 0), glm::ivec2(0, -1), glm::ivec2(4, 0), glm::ivec2(0, 4)}) {
        EXPECT_FALSE(readback.Request(*target, p.x, p.y)) << p.x << ", " << p.y;
        EXPECT_FALSE(readback.Pending());
    }
}

TEST_F(PixelReadbackTest, DriverTimeCountsGlCallsOnlyWhileMeasuring) {
    auto target = RenderTarget::Create(64, 64, false, "DriverTimed");
    ASSERT_TRUE(target);
    DriverTime::SetMeasuring(false);
    // The total is not reset, so both halves of the test compare against this starting value.
    const int64_t before = DriverTime::TotalNanoseconds();
    for (int i = 0; i < 20; ++i) target->Clear({0, 0, 0, 1});
    (void)target->ReadPixel(0, 0);
    EXPECT_EQ(DriverTime::TotalNanoseconds(), before);

    DriverTime::SetMeasuring(true);
    for (int i = 0; i < 20; ++i) target->Clear({0, 0, 0, 1});
    (void)target->ReadPixel(0, 0);
    // Switched off before the check, so measuring does not stay on for later code.
    DriverTime::SetMeasuring(false);
    EXPECT_GT(DriverTime::TotalNanoseconds(), before);
}

}  // namespace
}  // namespace eng::test
