/*
 * Reads the screen's pixels back from the graphics device and writes them as a PNG, giving up with
 * false at the first step that fails; success is logged only once the file is written.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/PngWriter.h"

namespace eng {

bool ScreenCapture::WritePng(const std::string& path) {
    if (!GfxDevice::IsReady()) {
        Log::Error("screenshot " + path + ": no graphics device");
        return false;
    }
    const Image image = GfxDevice::ReadScreen();
    if (image.Empty()) {
        Log::Error("screenshot " + path + ": the screen has no pixels");
        return false;
    }
    if (!PngWriter::Write(image, path)) return false;
    Log::Info("screenshot written to " + path);
    return true;
}

}  // namespace eng
