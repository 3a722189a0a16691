#pragma once
#include <array>
#include <optional>
#include <string>

#include "tools/atlas/Image.h"
#include "tools/levels/PaneShape.h"
#include "tools/levels/SpriteCatalog.h"

namespace levels {

// What a level shows through its glass: the largest part of a view picture with the proportions
// of the pane's box, so a wide screen or a round porthole shows the scene undistorted. `focus`
// places that part inside the picture (0 left or bottom, 1 right or top) where the picture is
// larger. Farther than `reach` outside the pane's outline the picture is transparent (the frame
// covers the band before it), so a ring-shaped frame shows the wall around it, not the corners
// of the view.
class ViewPicture {
  public:
    static std::optional<atlas::Image> Crop(const SpriteCatalog& views, const std::string& frame,
                                            const PaneShape& pane, float reach, std::array<float, 2> focus,
                                            std::string& error);
};

}  // namespace levels
