#pragma once
#include <string>
#include <vector>

#include "tools/atlas/Image.h"

namespace contactsheet {

// Lays out levels (or dialogs) on one sheet: each is a labelled block of its pictures side by
// side (the start, then the cleaned pane; a dialog in each language), `columns` blocks a row, every picture
// shrunk to `cellWidth` pixels across.
class SheetComposer {
  public:
    static constexpr int Gap = 6;
    static constexpr int LabelHeight = 30;

    SheetComposer(int cellWidth, int columns) : cellWidth_(cellWidth), columns_(columns) {}

    void Add(int level, std::vector<atlas::Image> pictures);
    // A block headed by a caption drawn elsewhere: its alpha is the ink, laid dark on the band.
    void Add(atlas::Image caption, std::vector<atlas::Image> pictures);
    atlas::Image Compose() const;
    size_t Count() const { return blocks_.size(); }

    // The rows from `from` to `to`, as shares of the height from the top.
    static atlas::Image CropRows(const atlas::Image& image, float from, float to);
    // A box-filtered copy `width` pixels across, its height in proportion.
    static atlas::Image Shrink(const atlas::Image& image, int width);

  private:
    struct Block {
        int level;
        atlas::Image caption;
        std::vector<atlas::Image> pictures;
    };

    int cellWidth_;
    int columns_;
    std::vector<Block> blocks_;
};

}  // namespace contactsheet
