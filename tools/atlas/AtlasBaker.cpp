/*
 * Bakes a set of SVG files into one PNG page and a JSON table that says where each frame lies.
 * Sprites are loaded and sorted by name, each is given a padded cell, the cells are packed, and
 * the images are drawn at the packed positions. Sprites, cells and positions share one index
 * order, which must not change after packing. Both outputs are written under temporary names and
 * renamed at the end. Each failing step returns false with a message in the caller's error string.
 */
#include "tools/atlas/AtlasBaker.h"

#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "tools/atlas/Image.h"
#include "tools/atlas/RectPacker.h"
#include "tools/atlas/SvgSprite.h"

namespace atlas {
namespace {

// Enough for bilinear filtering and the first mip levels of the straight-alpha outline.
constexpr int BleedPasses = 4;

// The name becomes a file name, so separators, dots and spaces are refused. The ranges are spelled
// out to keep the answer independent of the locale. The empty check is needed because all_of is
// true for an empty string.
bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// Fills the list in name order. On failure the list may already hold some sprites, so the caller
// has to drop it.
bool LoadSprites(const AtlasOptions& options, std::vector<SvgSprite>& sprites, std::string& error) {
    std::map<std::string, std::filesystem::path> seen;
    for (const auto& source : options.sources) {
        SvgSprite sprite;
        if (!SvgSprite::Load(source, options.scale, sprite, error)) return false;
        // emplace leaves an existing entry alone, so on a clash the iterator still points to the
        // first file with that name, and the message can name both.
        auto [it, fresh] = seen.emplace(sprite.name, source);
        if (!fresh) {
            error = source.string() + ": frame name \"" + sprite.name + "\" is already taken by " +
                    it->second.string();
            return false;
        }
        sprite.image.BleedIntoTransparent(BleedPasses);
        sprites.push_back(std::move(sprite));
    }
    // Names are unique by now, so the order is fully determined and does not depend on how the
    // sources were listed.
    std::sort(sprites.begin(), sprites.end(),
              [](const SvgSprite& a, const SvgSprite& b) { return a.name < b.name; });
    return true;
}

// One frame per line: readable in a diff, and nlohmann's dump keeps every name correctly escaped.
std::string FrameTable(const std::string& texture, const PackLayout& layout,
                       const std::vector<SvgSprite>& sprites) {
    using Json = nlohmann::ordered_json;
    std::string text = "{\n  \"texture\": " + Json(texture).dump() +
                       ",\n  \"width\": " + std::to_string(layout.width) +
                       ",\n  \"height\": " + std::to_string(layout.height) + ",\n  \"frames\": {";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SvgSprite& s = sprites[i];
        const PackPosition& p = layout.positions[i];
        // The rect covers the art alone: a cell packed at (0, 0) has its frame starting at
        // (Padding, Padding). Bake draws with the same offset, and the two must stay in step.
        Json frame = {
            {"rect",
             {p.x + AtlasBaker::Padding, p.y + AtlasBaker::Padding, s.image.Width(), s.image.Height()}},
            {"pivot", {s.pivot[0], s.pivot[1]}},
            {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}},
        };
        // The comma goes in front of every frame but the first, so none trails after the last,
        // which JSON forbids.
        text += (i == 0 ? "\n    " : ",\n    ") + Json(s.name).dump() + ": " + frame.dump();
    }
    text += sprites.empty() ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk shows up in the stream state before it is tested.
    // A failed open ends up there as well.
    out.close();
    return static_cast<bool>(out);
}

// Moves the finished temporary files over the outputs, so a failed or interrupted bake never
// leaves a half-written file that looks newer than its sources.
bool Publish(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) {
        error = to.string() + ": cannot write: " + ec.message();
        // This reuses the error code, so the message has to be built first.
        std::filesystem::remove(from, ec);
        return false;
    }
    return true;
}

}  // namespace

// Everything up to the drawing of the page happens in memory, so bad input is reported before the
// output folder is touched.
bool AtlasBaker::Bake(const AtlasOptions& options, std::string& error) {
    if (!IsPlainName(options.name)) {
        error = "atlas name \"" + options.name + "\" must be made of letters, digits, '_' and '-'";
        return false;
    }
    if (options.sources.empty()) {
        error = "atlas " + options.name + ": no SVG files given";
        return false;
    }
    if (options.maxSize < 32) {
        error = "atlas " + options.name + ": the page size limit must be at least 32 pixels";
        return false;
    }

    std::vector<SvgSprite> sprites;
    if (!LoadSprites(options, sprites, error)) return false;

    std::vector<PackSize> cells;
    for (const SvgSprite& s : sprites) {
        // Padding goes on both sides: with a padding of 2, a 100 by 50 sprite would take a 104 by
        // 54 cell.
        PackSize cell{s.image.Width() + 2 * Padding, s.image.Height() + 2 * Padding};
        // Caught before packing so that the message can name the sprite; the packer's failure only
        // says that the set as a whole does not fit.
        if (cell.width > options.maxSize || cell.height > options.maxSize) {
            error = "atlas " + options.name + ": sprite \"" + s.name + "\" (" +
                    std::to_string(s.image.Width()) + " x " + std::to_string(s.image.Height()) +
                    " px with padding " + std::to_string(Padding) + ") is larger than the " +
                    std::to_string(options.maxSize) + " px page limit";
            return false;
        }
        cells.push_back(cell);
    }
    auto layout = RectPacker::Pack(cells, options.maxSize);
    if (!layout) {
        error = "atlas " + options.name + ": " + std::to_string(sprites.size()) +
                " sprites do not fit on one " + std::to_string(options.maxSize) + " x " +
                std::to_string(options.maxSize) +
                " page; split the art into more atlases or bake at a smaller scale";
        return false;
    }

    Image page(layout->width, layout->height);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const PackPosition& p = layout->positions[i];
        page.BlitExtruded(sprites[i].image, p.x + Padding, p.y + Padding, Padding);
    }

    std::error_code ec;
    std::filesystem::create_directories(options.outputDir, ec);
    // The error code is tested and not the return value, which is also false when the folder
    // already exists.
    if (ec) {
        error = options.outputDir.string() + ": cannot create the folder: " + ec.message();
        return false;
    }
    const std::string texture = options.name + ".png";
    const auto pngPath = options.outputDir / texture;
    const auto jsonPath = options.outputDir / (options.name + ".json");
    // The temporary files sit beside their targets, so the later rename stays within one folder.
    const auto pngTemp = options.outputDir / (texture + ".tmp");
    const auto jsonTemp = options.outputDir / (options.name + ".json.tmp");

    // Four bytes per pixel, with rows following each other without gaps, hence a stride of width *
    // 4. The call returns 0 on failure.
    if (!stbi_write_png(pngTemp.string().c_str(), page.Width(), page.Height(), 4, page.Pixels(),
                        page.Width() * 4)) {
        error = pngPath.string() + ": cannot write the PNG";
        // The code passed here only keeps a failed cleanup from throwing; the error already set is
        // the one to report.
        std::filesystem::remove(pngTemp, ec);
        return false;
    }
    if (!WriteText(jsonTemp, FrameTable(texture, *layout, sprites))) {
        error = jsonPath.string() + ": cannot write the frame table";
        std::filesystem::remove(pngTemp, ec);
        std::filesystem::remove(jsonTemp, ec);
        return false;
    }
    // The PNG goes first and the table last, so a new table never appears before its page. If the
    // PNG cannot be moved, the old table stays and the new temporary one is deleted.
    if (!Publish(pngTemp, pngPath, error)) {
        std::filesystem::remove(jsonTemp, ec);
        return false;
    }
    return Publish(jsonTemp, jsonPath, error);
}

}  // namespace atlas
