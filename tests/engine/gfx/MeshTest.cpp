/*
 * Checks mesh data on its own and then as drawn pixels. MeshData looks at counts, index format,
 * bounds and quad corners without the graphics fixture. The fixture tests draw into small targets
 * through GfxDevice::DrawMesh: a dynamic mesh refilled with a different number of rectangles each
 * frame, a mesh that has vertices but no indices, and an empty one that is not drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

class MeshTest : public GfxTest {};

// Four vertices and six indices of an axis-aligned pixel rectangle.
void AppendRect(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, float x, float y, float w,
                float h) {
    // Taken before the vertices are added, so the indices point at this rectangle's own corners.
    // For a second rectangle base is 4 and the indices are 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{x, y, 0}});
    vertices.push_back({{x + w, y, 0}});
    vertices.push_back({{x + w, y + h, 0}});
    vertices.push_back({{x, y + h, 0}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

// A plain TEST rather than TEST_F: the GfxTest setup does not run for it.
TEST(MeshData, QuadAndBoundsNeedNoContext) {
    auto quad = Mesh::CreateQuad();
    EXPECT_EQ(quad->VertexCount(), 4u);
    EXPECT_EQ(quad->IndexCount(), 6u);
    EXPECT_EQ(quad->TriangleCount(), 2u);
    EXPECT_EQ(quad->GetIndexFormat(), IndexFormat::UInt16);
    EXPECT_EQ(quad->LocalBounds(), (Bounds{{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}));
    EXPECT_EQ(quad->Vertices()[0].uv, glm::vec2(0, 0));  // bottom left
    EXPECT_EQ(quad->Vertices()[2].uv, glm::vec2(1, 1));  // top right
    EXPECT_EQ(quad->Vertices()[2].position, glm::vec3(0.5f, 0.5f, 0));

    Mesh mesh;
    const Vertex vertices[] = {{{1, -2, 3}}, {{-4, 5, 0.5f}}, {{2, 0, -6}}};
    mesh.SetVertices(vertices);
    // Each axis is searched separately, so the corners mix vertices: the minimum takes -4 from the
    // second, -2 from the first and -6 from the third. The centre is halfway, for x (-4 + 2) / 2 =
    // -1.
    EXPECT_EQ(mesh.LocalBounds(), (Bounds{{-4, -2, -6}, {2, 5, 3}}));
    EXPECT_EQ(mesh.LocalBounds().Center(), glm::vec3(-1, 1.5f, -1.5f));
    EXPECT_EQ(mesh.TriangleCount(), 1u);  // no indices: every three vertices
    // Without vertices the bounds return to the default value instead of keeping the old box.
    mesh.SetVertices({});
    EXPECT_EQ(mesh.LocalBounds(), Bounds{});
}

TEST_F(MeshTest, DynamicMeshIsRewrittenEachFrame) {
    auto target = RenderTarget::Create(16, 4, false, "Batch");
    GfxDevice::SetTarget(target.get());
    auto material = SolidMaterial({1, 1, 1, 1});
    const glm::mat4 viewProj = PixelSpace(16, 4);
    Mesh batch(MeshUsage::Dynamic);

    // Frames of one, three, then one rectangle: the buffers grow, then are refilled in place.
    const std::vector<std::vector<int>> frames = {{0}, {4, 8, 12}, {8}};
    for (const std::vector<int>& frame : frames) {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        for (int x : frame) AppendRect(vertices, indices, static_cast<float>(x), 0, 2, 4);
        batch.SetVertices(vertices);
        // The 32-bit element type decides the index format, which is checked after the loop.
        batch.SetIndices(std::span<const uint32_t>(indices));
        target->Clear({0, 0, 0, 0});
        ASSERT_TRUE(GfxDevice::DrawMesh(batch, *material, glm::mat4(1.0f), viewProj));
        // The counts add up until ResetStats, so each frame is checked and then reset: 2, 6 and 2
        // triangles.
        EXPECT_EQ(GfxDevice::Stats().triangles, static_cast<int64_t>(frame.size() * 2));
        GfxDevice::ResetStats();
        for (int x = 0; x < 16; ++x) {
            // Each rectangle is two pixels wide: left edge 8 covers pixels 8 and 9. Columns used
            // only by an earlier frame must be empty again.
            const bool covered =
                std::any_of(frame.begin(), frame.end(), [x](int left) { return x >= left && x < left + 2; });
            const glm::u8vec4 expected = covered ? glm::u8vec4{255, 255, 255, 255} : glm::u8vec4{0, 0, 0, 0};
            EXPECT_TRUE(PixelNear(target->ReadPixel(x, 1), expected, 0)) << "at " << x;
        }
    }
    EXPECT_EQ(batch.GetIndexFormat(), IndexFormat::UInt32);
    // The last frame holds one rectangle, so index 5 is 3 with a base of 0; nothing remains of the
    // longer list before it.
    EXPECT_EQ(batch.Index(5), 3u);
}

TEST_F(MeshTest, MeshWithoutIndicesDrawsItsVerticesAsTriangles) {
    auto target = RenderTarget::Create(4, 4, false, "Triangles");
    target->Clear({0, 0, 0, 0});
    GfxDevice::SetTarget(target.get());
    Mesh mesh;
    // One triangle over the lower-left half.
    const Vertex vertices[] = {{{0, 0, 0}}, {{4, 0, 0}}, {{0, 4, 0}}};
    mesh.SetVertices(vertices);
    ASSERT_TRUE(GfxDevice::DrawMesh(mesh, *SolidMaterial({1, 0, 0, 1}), glm::mat4(1.0f), PixelSpace(4, 4)));
    // The centre of pixel (0, 0) is (0.5, 0.5), inside the sloping edge x + y = 4; that of (3, 3)
    // is (3.5, 3.5), well outside.
    EXPECT_TRUE(PixelNear(target->ReadPixel(0, 0), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(target->ReadPixel(3, 3), {0, 0, 0, 0}, 0));
    Mesh empty;
    EXPECT_FALSE(GfxDevice::DrawMesh(empty, *SolidMaterial({1, 0, 0, 1}), glm::mat4(1.0f), glm::mat4(1.0f)));
}

}  // namespace
}  // namespace eng::test
