#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"

namespace eng {

// PNG files decoded on a second thread while the start does other work (the window and GL
// context, the preferences, the first scene), so that the pictures of the first screen are ready
// when it is built. Image::LoadPng takes a file from here: one already decoded is handed over,
// one being decoded is waited for, and one not yet begun is left to the caller to decode itself,
// so two cores decode side by side and nothing is decoded twice. Where there are no threads (the
// browser) nothing is decoded early and every file loads when it is asked for, as before.
class ImagePrefetch {
  public:
    // Begins decoding the files, in order, on a thread of its own. Files already queued stay.
    static void Start(const std::vector<std::string>& files);
    // The file's image if it was queued here and decoded (waiting for it while it is being
    // decoded); none when it was not queued, is not begun yet (the caller decodes it) or did not
    // decode (the caller's own decode reports why). Each file is handed over once.
    static std::optional<Image> Take(const std::string& file);
    // Drops whatever nobody took, without waiting: the start is over. A file being decoded is
    // dropped when it is done.
    static void Release();
    // Waits for the thread and drops whatever nobody took.
    static void Stop();

    // Whether early decoding can run here at all.
    static bool Available();
    // Files queued and not yet handed over, decoded or not.
    static size_t Pending();
};

}  // namespace eng
