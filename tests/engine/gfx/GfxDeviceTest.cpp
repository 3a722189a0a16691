/*
 * Exercises the drawing layer by drawing into small render targets, then reading back statistics,
 * bindings or pixels. The device remembers what is bound and skips repeated changes, so the tests
 * first bring it to a known state and often reset the counters just before the step they measure.
 * Command lists, depth handling and the removal of cache entries are checked against that same
 * shared state.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/CommandList.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

class GfxDeviceTest : public GfxTest {};

TEST_F(GfxDeviceTest, RepeatedBindsAreSkippedAndCounted) {
    auto target = RenderTarget::Create(8, 8, false, "Stats");
    GfxDevice::SetTarget(target.get());
    auto quad = Mesh::CreateQuad();
    auto shader = TexturedShader();
    Material first(shader, "First");
    first.SetTexture("_MainTex", target->ColorTexture());
    first.SetMatrix("_Placement", glm::mat4(1.0f));
    first.SetBlend(BlendMode::Alpha);
    const glm::mat4 viewProj = PixelSpace(8, 8);
    auto other = RenderTarget::Create(8, 8, false, "Other");
    // The material samples the colour texture of target, so drawing goes to another one: GL leaves
    // the result undefined when a texture is read and drawn to at once.
    GfxDevice::SetTarget(other.get());
    // This draw is not measured. It puts program, texture, mesh, blend and _Placement in place, so
    // the next one has nothing left to change.
    GfxDevice::DrawMesh(*quad, first, PixelRect(0, 0, 4, 4), viewProj);

    GfxDevice::ResetStats();
    // The rectangle moves, so u_Model differs from the first draw, yet uniformUploads is expected
    // to stay 0: the matrices given with each draw are not part of that count.
    GfxDevice::DrawMesh(*quad, first, PixelRect(4, 4, 4, 4), viewProj);
    GfxStats stats = GfxDevice::Stats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 2);
    EXPECT_EQ(stats.stateChanges, 0);
    EXPECT_EQ(stats.uniformUploads, 0);
    EXPECT_GT(stats.skippedChanges, 0);

    // The same shader with other parameters and another blend: uploads, but no program switch.
    Material second(first);
    second.SetBlend(BlendMode::Max);
    GfxDevice::ResetStats();
    GfxDevice::DrawMesh(*quad, second, PixelRect(0, 0, 8, 8), viewProj);
    stats = GfxDevice::Stats();
    EXPECT_EQ(stats.shaderChanges, 0);
    EXPECT_EQ(stats.textureChanges, 0);
    EXPECT_EQ(stats.meshChanges, 0);
    EXPECT_EQ(stats.renderStateChanges, 1);
    EXPECT_EQ(stats.uniformUploads, 1);  // _Placement

    // Another program, another texture and another target each count once.
    GfxDevice::ResetStats();
    GfxDevice::SetTarget(target.get());
    // Blend and quad are those of the previous draw, and the solid shader samples no texture, so
    // program and target are the only changes expected.
    GfxDevice::DrawMesh(*quad, *SolidMaterial({1, 1, 1, 1}, BlendMode::Max), PixelRect(0, 0, 8, 8), viewProj);
    stats = GfxDevice::Stats();
    EXPECT_EQ(stats.targetChanges, 1);
    EXPECT_EQ(stats.shaderChanges, 1);
    EXPECT_EQ(stats.textureChanges, 0);
    EXPECT_EQ(stats.stateChanges, stats.shaderChanges + stats.textureChanges + stats.targetChanges +
                                      stats.meshChanges + stats.renderStateChanges);
}

TEST_F(GfxDeviceTest, CommandListRunsLaterAndPutsBackTargetAndViewport) {
    auto mask = RenderTarget::Create(4, 4, false, "EraseProgress");
    CommandList list("EraseProgress");
    list.SetTarget(mask);
    list.ClearRenderTarget(ClearFlags::Color, {0, 0, 0, 0});
    // A unit square over the whole target, as a meter draws its one measuring pass.
    auto unit = Mesh::CreateRect({0, 0}, {1, 1});
    // The projection maps 0..1 to clip space -1..1, so the unit square covers all 16 pixels
    // whatever the target's size.
    list.DrawMesh(unit, SolidMaterial({1, 0, 0, 1}), glm::mat4(1.0f),
                  glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f));
    // A draw without a mesh is still recorded, which brings the list to 4 commands, but it is
    // passed over when the list runs. Execute returns the draws made, here 1.
    list.DrawMesh(nullptr, SolidMaterial({1, 0, 0, 1}), glm::mat4(1.0f), glm::mat4(1.0f));
    EXPECT_EQ(list.Size(), 4u);

    auto screen = RenderTarget::Create(8, 8, false, "Elsewhere");
    GfxDevice::SetTarget(screen.get());
    // An uneven viewport that differs from the full 8×8 target, so a list that merely reset the
    // viewport to the target's size would be noticed.
    GfxDevice::SetViewport(1, 2, 3, 4);
    EXPECT_EQ(list.Execute(), 1);
    EXPECT_EQ(GfxDevice::Target(), screen.get());
    EXPECT_EQ(GfxDevice::Viewport(), glm::ivec4(1, 2, 3, 4));
    const Image image = mask->ReadPixels();
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(PixelNear(image.Pixel(i % 4, i / 4), {255, 0, 0, 255}, 0));

    // Cleared and recorded again, it starts over.
    list.Clear();
    EXPECT_TRUE(list.Empty());
    list.SetTarget(mask);
    list.ClearRenderTarget(ClearFlags::Color, {0, 0, 1, 1});
    // A clear is no draw, hence 0, but it still has to reach the target.
    EXPECT_EQ(list.Execute(), 0);
    EXPECT_TRUE(PixelNear(mask->ReadPixel(3, 3), {0, 0, 255, 255}, 0));
}

TEST_F(GfxDeviceTest, DepthTestAndWriteFollowTheMaterial) {
    auto target = RenderTarget::Create(4, 4, true, "Depth");
    GfxDevice::SetTarget(target.get());
    GfxDevice::Clear(ClearFlags::ColorAndDepth, {0, 0, 0, 0});
    auto quad = Mesh::CreateQuad();
    // Clip depth is -z here: z = 0.5 is nearer the viewer than z = -0.5.
    const glm::mat4 viewProj = glm::ortho(0.0f, 4.0f, 0.0f, 4.0f, -1.0f, 1.0f);
    auto near = SolidMaterial({1, 0, 0, 1});
    auto far = SolidMaterial({0, 1, 0, 1});
    auto farNoTest = SolidMaterial({0, 0, 1, 1});
    farNoTest->SetDepthTest(false);
    // Red goes first and fills the depth buffer. Its z of 0.5 becomes clip depth -0.5, which is
    // 0.25 in GL's default depth range, while z = -0.5 becomes 0.75. Green therefore fails the
    // test on the left half, and blue shows on the right half only because it does not test.
    GfxDevice::DrawMesh(*quad, *near, glm::translate(PixelRect(0, 0, 4, 4), {0, 0, 0.5f}), viewProj);
    GfxDevice::DrawMesh(*quad, *far, glm::translate(PixelRect(0, 0, 2, 4), {0, 0, -0.5f}), viewProj);
    GfxDevice::DrawMesh(*quad, *farNoTest, glm::translate(PixelRect(2, 0, 2, 4), {0, 0, -0.5f}), viewProj);
    EXPECT_TRUE(PixelNear(target->ReadPixel(0, 0), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(target->ReadPixel(3, 0), {0, 0, 255, 255}, 0));

    // Clearing only depth keeps the colour, even after a material that does not write depth.
    auto noWrite = SolidMaterial({1, 1, 0, 1});
    noWrite->SetDepthWrite(false);
    // z = 0.9 gives depth 0.05, so yellow passes in front of red but leaves 0.25 in the buffer.
    // Green at 0.75 is still rejected after it.
    GfxDevice::DrawMesh(*quad, *noWrite, glm::translate(PixelRect(0, 0, 4, 4), {0, 0, 0.9f}), viewProj);
    GfxDevice::DrawMesh(*quad, *far, glm::translate(PixelRect(0, 0, 4, 4), {0, 0, -0.5f}), viewProj);
    EXPECT_TRUE(PixelNear(target->ReadPixel(1, 1), {255, 255, 0, 255}, 0));  // red's depth still holds
    GfxDevice::Clear(ClearFlags::Depth);
    EXPECT_TRUE(PixelNear(target->ReadPixel(1, 1), {255, 255, 0, 255}, 0));
    // The same green draw that failed before now passes, which shows that the depth was really
    // cleared.
    GfxDevice::DrawMesh(*quad, *far, glm::translate(PixelRect(0, 0, 4, 4), {0, 0, -0.5f}), viewProj);
    EXPECT_TRUE(PixelNear(target->ReadPixel(1, 1), {0, 255, 0, 255}, 0));
}

// GL hands a freed object's name out again (some drivers at once), so the cache must not
// keep claiming a freed texture or program is bound.
TEST_F(GfxDeviceTest, FreedObjectsLeaveTheBindingCache) {
    auto texture = Texture::FromImage(Image(1, 1));
    auto shader = SolidShader();
    ASSERT_TRUE(texture && shader);
    GlState::BindTexture(3, texture->Id());
    GlState::UseProgram(shader->Program());
    // Whether the first two binds changed anything depends on what was bound earlier, so counting
    // starts after them.
    GfxDevice::ResetStats();
    GlState::BindTexture(3, texture->Id());
    GlState::UseProgram(shader->Program());
    EXPECT_EQ(GfxDevice::Stats().stateChanges, 0);

    // Both objects stay alive, so their names are the same as before. Only the forgotten cache
    // entries can make the next two binds count as changes.
    GlState::ForgetTexture(texture->Id());
    GlState::ForgetProgram(shader->Program());
    GlState::BindTexture(3, texture->Id());
    GlState::UseProgram(shader->Program());
    EXPECT_EQ(GfxDevice::Stats().textureChanges, 1);
    EXPECT_EQ(GfxDevice::Stats().shaderChanges, 1);
}

}  // namespace
}  // namespace eng::test
