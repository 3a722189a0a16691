/*
 * Writes a small set of asset files to a temporary folder and loads them through Resources,
 * checking how paths become textures, atlas frames, render targets, shaders, materials and
 * templates, and what the cache keeps. SetUp puts that folder in front of the existing roots and
 * TearDown puts the old roots back. The assets refer to one another: the material names a shader
 * and a target, and the template names a sprite, a material and a target, so one load can bring in
 * several others. Many checks compare pointers, because a repeated load must answer the same
 * object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/gfx/GraphicsMemory.h"
#include "engine/gfx/PngWriter.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace eng::test {
namespace {

// Test assets in a folder of their own, searched before the engine's shaders.
class RenderAssetsTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Taken after the base SetUp, so that whatever roots it leaves are kept. They stay in the
        // list behind the test folder because Shaders/Color and the other engine shaders are still
        // found through them.
        savedRoots_ = Resources::Roots();
        std::vector<std::string> roots = {folder_.Path()};
        roots.insert(roots.end(), savedRoots_.begin(), savedRoots_.end());
        Resources::SetRoots(roots);

        Image pixels(2, 1);
        pixels.SetPixel(0, 0, {255, 0, 0, 255});
        pixels.SetPixel(1, 0, {0, 0, 255, 255});
        Write("Test/Pixel.png", pixels);
        Write("Test/Atlases/Sheet.png", pixels);
        // The two frames split the picture into its red left pixel and its blue right one. One
        // frame name contains a slash, so the place where the atlas path ends cannot be taken from
        // the last slash.
        Write("Test/Atlases/Sheet.json", R"({"texture": "Sheet.png", "width": 2, "height": 1,
            "frames": {"dot": {"rect": [0, 0, 1, 1]}, "bar/long": {"rect": [1, 0, 1, 1]}}})");
        Write("Test/Mask.rt.json", R"({"name": "Mask", "width": 8, "height": 4, "depth": false})");
        // A width of 0 makes this target invalid; the test of bad files relies on it.
        Write("Test/Broken.rt.json", R"({"name": "Broken", "width": 0, "height": 4})");
        // Names one target in two ways, by its file and by the name that file registers. Both
        // parameters must end up with the same colour texture.
        Write("Test/Red.mat.json", R"({"shader": "Shaders/Color", "blend": "Alpha",
            "params": {"_MainTex": "Test/Mask", "_SecondTex": "RenderTargets/Mask"}})");
    }
    void TearDown() override {
        // The roots outlive a single test, and leaving them would point later ones at a folder
        // that has been removed.
        Resources::SetRoots(savedRoots_);
        RenderFixture::TearDown();
    }

    void Write(const std::string& path, const std::string& text) const {
        // Opening a file for writing does not create its folders, so they are made first.
        std::filesystem::create_directories(std::filesystem::path(folder_.File(path)).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before anything loads it.
        std::ofstream(folder_.File(path)) << text;
    }
    void Write(const std::string& path, const Image& image) const {
        std::filesystem::create_directories(std::filesystem::path(folder_.File(path)).parent_path());
        ASSERT_TRUE(PngWriter::Write(image, folder_.File(path)));
    }

    ::test::TempDir folder_;
    std::vector<std::string> savedRoots_;
};

TEST_F(RenderAssetsTest, TexturesAndSpritesLoadByPath) {
    auto texture = Resources::Load<Texture>("Test/Pixel");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 1);

    // "Test/Sheet" lives in the Atlases folder beside it.
    auto atlas = Resources::Load<SpriteAtlas>("Test/Sheet");
    ASSERT_NE(atlas, nullptr);
    auto dot = Resources::Load<Sprite>("Test/Sheet/dot");
    ASSERT_NE(dot, nullptr);
    // Loading by path answers the atlas's own sprite, not a copy of it.
    EXPECT_EQ(dot, atlas->Find("dot"));
    EXPECT_EQ(dot->GetRect(), (Rect{0, 0, 1, 1}));
    // Resolves to the frame "bar/long" of Test/Sheet, not to a frame "long" of an atlas
    // Test/Sheet/bar.
    auto bar = Resources::Load<Sprite>("Test/Sheet/bar/long");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRect(), (Rect{1, 0, 1, 1}));

    // Not a frame of any atlas: the whole picture.
    auto whole = Resources::Load<Sprite>("Test/Pixel");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetTexture(), texture);
    EXPECT_EQ(whole->GetRect(), (Rect{0, 0, 2, 1}));
}

// A level's clean-up drops every unheld asset while the level's objects still draw: an atlas
// none of them holds goes though they draw its sprites. The next level loads it again, and must
// find the texture still in use rather than upload a second copy of the picture.
TEST_F(RenderAssetsTest, AnAtlasLoadedAgainWhileItsSpritesAreDrawnSharesTheirTexture) {
    // Counts the live graphics allocations whose name contains the picture's path, which shows a
    // second upload that comparing pointers alone would miss.
    auto copiesOfSheet = [] {
        int copies = 0;
        for (const GraphicsAllocation& a : GraphicsMemory::Live())
            copies += a.name.find("Test/Atlases/Sheet.png") != std::string::npos ? 1 : 0;
        return copies;
    };
    auto drawn = Resources::Load<Sprite>("Test/Sheet/bar/long");  // what the level's object holds
    ASSERT_NE(drawn, nullptr);
    // Only the sprite is held here, so the atlas leaves the cache while the sprite keeps the
    // texture alive.
    Resources::UnloadUnused();
    EXPECT_FALSE(Resources::IsCached<SpriteAtlas>("Test/Sheet"));

    auto again = Resources::Load<Sprite>("Test/Sheet/dot");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetTexture(), drawn->GetTexture());
    EXPECT_EQ(copiesOfSheet(), 1);

    // Once nothing draws it, the picture goes; a later load reads it afresh.
    const std::weak_ptr<Texture> texture = drawn->GetTexture();
    // Both sprites hold the texture, so both must be let go before the clean-up. The weak pointer
    // watches it without holding it.
    drawn = nullptr;
    again = nullptr;
    Resources::UnloadUnused();
    EXPECT_TRUE(texture.expired());
    EXPECT_EQ(copiesOfSheet(), 0);
    ASSERT_NE(Resources::Load<Sprite>("Test/Sheet/dot"), nullptr);
    // The loaded sprite was not kept, but the cache still holds what that load brought in, as no
    // clean-up has run since.
    EXPECT_EQ(copiesOfSheet(), 1);
}

// An asset held only by another unheld asset goes in the same clean-up, whichever of the two the
// cache looks at first: a material's shader once the material has gone.
TEST_F(RenderAssetsTest, ACleanUpAlsoDropsWhatOnlyTheDroppedAssetsHeld) {
    // A shader used by this test's material alone. An engine shader might be held elsewhere and
    // would then rightly stay cached.
    Write("Test/Plain.glsl",
          "precision mediump float;\n#pragma vertex\nin vec3 a_Position;\nuniform mat4 u_MVP;\n"
          "void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }\n#pragma fragment\n"
          "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n");
    Write("Test/Plain.mat.json", R"({"shader": "Test/Plain"})");
    // The result is not kept, so the material is unheld at the clean-up, and it is the one thing
    // here that holds the shader.
    ASSERT_NE(Resources::Load<Material>("Test/Plain"), nullptr);
    ASSERT_TRUE(Resources::IsCached<Shader>("Test/Plain"));
    // A single pass that met the shader before its material would find it still held and leave it
    // behind; one call has to drop both.
    Resources::UnloadUnused();
    EXPECT_FALSE(Resources::IsCached<Material>("Test/Plain"));
    EXPECT_FALSE(Resources::IsCached<Shader>("Test/Plain"));
}

TEST_F(RenderAssetsTest, RenderTargetFileRegistersItsTargetByName) {
    auto mask = Resources::Load<RenderTarget>("Test/Mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Width(), 8);
    EXPECT_EQ(mask->Height(), 4);
    EXPECT_FALSE(mask->HasDepth());
    EXPECT_EQ(Targets().Get("Mask"), mask);
    // The RenderTargets/ prefix looks a target up by its registered name, here the one registered
    // by loading the file above.
    EXPECT_EQ(Resources::Load<RenderTarget>("RenderTargets/Mask"), mask);

    // Targets made in code are found under the same prefix, with no file behind them.
    auto runtime = Targets().GetOrCreate("MadeInCode", 4, 4, false);
    EXPECT_EQ(Resources::Load<RenderTarget>("RenderTargets/MadeInCode"), runtime);
}

TEST_F(RenderAssetsTest, MaterialFileResolvesShaderAndTargetsThroughResources) {
    auto material = Resources::Load<Material>("Test/Red");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader(), Resources::Load<Shader>("Shaders/Color"));
    EXPECT_EQ(material->Blend(), BlendMode::Alpha);
    EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1.0f)) << "an unset tint shows the texture as it is";
    auto mask = Targets().Get("Mask");
    ASSERT_NE(mask, nullptr);
    // A target given as a texture parameter is bound through its colour texture.
    EXPECT_EQ(material->GetTexture("_MainTex"), mask->ColorTexture());
    EXPECT_EQ(material->GetTexture("_SecondTex"), mask->ColorTexture());
}

TEST_F(RenderAssetsTest, EngineShadersAndBuiltinsLoad) {
    for (const char* shader : {"Shaders/Sprite", "Shaders/Unlit", "Shaders/Color"}) {
        EXPECT_NE(Resources::Load<Shader>(shader), nullptr) << shader;
    }
    auto quad = Resources::Load<Mesh>("Builtin/Quad");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->VertexCount(), 4u);
    auto sprite = Resources::Load<Material>("Builtin/Sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Blend(), BlendMode::Alpha);
}

TEST_F(RenderAssetsTest, MissingPathsAnswerNoneWithOneLine) {
    ::test::LogCapture log;
    EXPECT_EQ(Resources::Load<Texture>("Test/NoTexture"), nullptr);
    EXPECT_EQ(Resources::Load<SpriteAtlas>("Test/NoAtlas"), nullptr);
    // The atlas exists but the frame does not: the load answers null instead of falling back to
    // the whole sheet.
    EXPECT_EQ(Resources::Load<Sprite>("Test/Sheet/nosuchframe"), nullptr);
    EXPECT_EQ(Resources::Load<Shader>("Shaders/NoShader"), nullptr);
    EXPECT_EQ(Resources::Load<Material>("Test/NoMaterial"), nullptr);
    EXPECT_EQ(Resources::Load<RenderTarget>("RenderTargets/NoTarget"), nullptr);
    EXPECT_EQ(Resources::Load<Mesh>("Builtin/NoMesh"), nullptr);
    // Seven failed loads, seven lines: a path tried in several places or as several kinds of asset
    // is still reported once. The loop below then checks that each line names the path that was
    // asked for.
    EXPECT_EQ(log.Lines().size(), 7u);
    for (const char* path : {"Test/NoTexture", "Test/NoAtlas", "Test/Sheet/nosuchframe", "Shaders/NoShader",
                             "Test/NoMaterial", "RenderTargets/NoTarget", "Builtin/NoMesh"}) {
        EXPECT_EQ(log.Count(path), 1) << path;
    }
}

TEST_F(RenderAssetsTest, TemplatesSetCameraAndRendererFieldsByName) {
    // The asset fields hold paths, which are loaded while the template is instantiated, and
    // clearFlags is given by its enumerator's name. The mask 8 is bit 3, so this camera would see
    // layer 3 alone.
    auto level = Template::FromText(R"({"name": "Level", "children": [
        {"name": "GlassCamera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographic": true,
            "orthographicSize": 4, "clearFlags": "Nothing", "cullingMask": 8, "depth": 2,
            "backgroundColor": [0, 0, 0, 0], "targetTexture": "Test/Mask"}]},
        {"name": "Dirt", "components": [{"type": "SpriteRenderer", "sprite": "Test/Sheet/dot",
            "color": "#FF000080", "flipX": true, "sortingOrder": 3, "material": "Test/Red"}]}]})",
                                    "level template");
    ASSERT_NE(level, nullptr);
    SceneObject* root = Instantiate(*level);
    ASSERT_NE(root, nullptr);
    auto* camera = root->FindChild("GlassCamera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Nothing);
    EXPECT_EQ(camera->cullingMask, 8u);
    // Get does not load anything, so finding Mask here shows that setting the camera's field
    // loaded the file and registered its target.
    EXPECT_EQ(camera->targetTexture, Targets().Get("Mask"));
    EXPECT_EQ(Camera::Main(), camera);
    auto* dirt = root->FindChild("Dirt")->GetComponent<SpriteRenderer>();
    ASSERT_NE(dirt, nullptr);
    EXPECT_EQ(dirt->sprite, Resources::Load<Sprite>("Test/Sheet/dot"));
    EXPECT_TRUE(dirt->flipX);
    EXPECT_EQ(dirt->sortingOrder, 3);
    EXPECT_EQ(dirt->SharedMaterial(), Resources::Load<Material>("Test/Red"));
}

TEST_F(RenderAssetsTest, BadTargetFileNamesTheFileAndTheMember) {
    ::test::LogCapture log;
    EXPECT_EQ(Resources::Load<RenderTarget>("Test/Broken"), nullptr);
    // The line must name both the file and the member at fault, so that whoever wrote the asset
    // can find the value.
    EXPECT_TRUE(log.Contains("Broken.rt.json: width"));
    // A rejected file registers nothing, so a later lookup by name cannot meet a half-made target.
    EXPECT_EQ(Targets().Get("Broken"), nullptr);
}

}  // namespace
}  // namespace eng::test
