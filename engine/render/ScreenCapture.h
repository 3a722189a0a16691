#pragma once
#include <string>

namespace eng {

// Writes what the screen shows now to a PNG file. Call it before the frame is presented: after
// the swap the back buffer's contents are undefined.
class ScreenCapture {
  public:
    // Answers false with a log line naming the path when there is no screen or no file.
    static bool WritePng(const std::string& path);
};

}  // namespace eng
