#include "engine/gfx/GraphicsMemory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

class GraphicsMemoryTest : public GfxTest {};

// The live allocations of one kind under one name, and their bytes.
std::pair<int, int64_t> Listed(GraphicsKind kind, const std::string& name) {
    std::pair<int, int64_t> found{0, 0};
    for (const GraphicsAllocation& a : GraphicsMemory::Live()) {
        if (a.kind != kind || a.name != name) continue;
        ++found.first;
        found.second += a.bytes;
    }
    return found;
}

int64_t LedgerTotal() {
    int64_t total = 0;
    for (GraphicsKind kind :
         {GraphicsKind::Texture, GraphicsKind::RenderTarget, GraphicsKind::Depth, GraphicsKind::Mesh})
        total += GraphicsMemory::LiveBytes(kind);
    return total;
}

// The ledger is what the bot run compares between two visits of a level: every allocation must
// be listed by what it is and whose, follow resizes and renames, and go with its owner.
TEST_F(GraphicsMemoryTest, ListsEachAllocationByKindAndNameUntilItsOwnerGoes) {
    const size_t before = GraphicsMemory::Live().size();
    {
        auto picture = Texture::FromImage(Image(8, 4), {}, "Textures/Glass.png");
        auto target = RenderTarget::Create(16, 16, true, "GlassMask");
        auto mesh = Mesh::CreateQuad();
        ASSERT_TRUE(picture && target && mesh);
        ASSERT_NE(mesh->Upload(), 0u);
        EXPECT_EQ(Listed(GraphicsKind::Texture, "Textures/Glass.png"), std::make_pair(1, int64_t{8 * 4 * 4}));
        EXPECT_EQ(Listed(GraphicsKind::RenderTarget, "GlassMask"), std::make_pair(1, int64_t{16 * 16 * 4}));
        EXPECT_EQ(Listed(GraphicsKind::Depth, "GlassMask"), std::make_pair(1, int64_t{16 * 16 * 4}));
        EXPECT_EQ(Listed(GraphicsKind::Mesh, "").first, 1);
        EXPECT_EQ(GraphicsMemory::Live().size(), before + 4);

        // A resized target stays a target, at its new size; a renamed texture is listed anew.
        ASSERT_TRUE(target->Resize(32, 8));
        EXPECT_EQ(Listed(GraphicsKind::RenderTarget, "GlassMask"), std::make_pair(1, int64_t{32 * 8 * 4}));
        EXPECT_EQ(Listed(GraphicsKind::Depth, "GlassMask"), std::make_pair(1, int64_t{32 * 8 * 4}));
        picture->SetName("Textures/Pane.png");
        EXPECT_EQ(Listed(GraphicsKind::Texture, "Textures/Glass.png").first, 0);
        EXPECT_EQ(Listed(GraphicsKind::Texture, "Textures/Pane.png").first, 1);

        // The ledger's sums are the counters the memory budgets read.
        EXPECT_EQ(LedgerTotal(), Texture::LiveBytes() + RenderTarget::DepthLiveBytes() + Mesh::LiveBytes());
    }
    EXPECT_EQ(GraphicsMemory::Live().size(), before);
    EXPECT_EQ(Listed(GraphicsKind::RenderTarget, "GlassMask").first, 0);
    EXPECT_EQ(Listed(GraphicsKind::Depth, "GlassMask").first, 0);
    EXPECT_EQ(LedgerTotal(), Texture::LiveBytes() + RenderTarget::DepthLiveBytes() + Mesh::LiveBytes());
}

}  // namespace
}  // namespace eng::test
