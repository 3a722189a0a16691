#pragma once
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "tools/atlas/Image.h"

namespace contactsheet {

// The next frame as the player sees it, through a PNG at `path` that is removed once read.
class ScreenCapture {
  public:
    static std::optional<atlas::Image> Take(eng::Engine& engine, const std::string& path, std::string& error);
};

}  // namespace contactsheet
