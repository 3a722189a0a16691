/*
 * Saves an image by creating the target's folders, writing a .tmp file beside it and renaming that
 * over the target.
 */
#include "tools/levels/PngFile.h"

#include <filesystem>
#include <system_error>

#include <stb_image_write.h>

namespace levels {

bool PngFile::Write(const atlas::Image& image, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = target.parent_path().string() + ": " + ec.message();
        return false;
    }
    const fs::path temp = target.string() + ".tmp";
    // The final argument is the row stride in bytes: four per pixel, without padding.
    if (!stbi_write_png(temp.string().c_str(), image.Width(), image.Height(), 4, image.Pixels(),
                        image.Width() * 4)) {
        error = path + ": cannot be written";
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        error = path + ": " + ec.message();
        // The message is taken from ec first, because this removal overwrites it.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace levels
