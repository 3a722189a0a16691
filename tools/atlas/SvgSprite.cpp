/*
 * Turns one SVG file into pixels plus frame data. Load reads the file as text for the root
 * attributes and has librsvg parse it separately for size and drawing; cairo renders it, and
 * ToStraightRgba converts the result into an Image. The size is settled first because the border
 * check and the surface both depend on it. Name, pivot and border are written to the output before
 * rendering, so after a failure it may be partly filled.
 */
#include "tools/atlas/SvgSprite.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "tools/atlas/SvgRootAttributes.h"

namespace atlas {
namespace {

// These deleters let unique_ptr release the C objects on every early return. GFile and RsvgHandle
// are both GObjects, so one unref serves them.
struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Takes ownership of the error: the message is copied before the free, and a null error gives
// "unknown error". Trailing newlines and spaces are cut so the text ends cleanly in a log line.
std::string TakeMessage(GError* gerror) {
    std::string message = gerror && gerror->message ? gerror->message : "unknown error";
    if (gerror) g_error_free(gerror);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// Splits "a b c" (spaces or commas) into numbers; false on anything that is not a finite number.
bool ParseNumbers(const std::string& text, std::vector<double>& numbers) {
    // ReadFrameData reuses one vector for pivot and border, so earlier numbers must go first.
    numbers.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') {
            ++p;
            continue;
        }
        double value = 0;
        // Parsing stops at the first character that is not part of the number, and the loop goes
        // on from there: "4,8" gives 4 and 8, while "4px" gives 4 and then fails at "px".
        auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc() || !std::isfinite(value)) return false;
        numbers.push_back(value);
        p = next;
    }
    return true;
}

// Writes only the attributes that are present, so the caller must set the defaults beforehand. The
// pivot has no range check: a point outside the sprite, such as "0.5 -0.2", is accepted.
bool ReadFrameData(const std::string& file, const std::string& text, double width, double height,
                   double scale, SvgSprite& out, std::string& error) {
    auto attributes = SvgRootAttributes::Scan(text);
    if (!attributes) {
        error = file + ": cannot read the attributes of the root <svg> element";
        return false;
    }
    std::vector<double> numbers;
    if (auto pivot = attributes->Get(SvgSprite::PivotAttribute)) {
        if (!ParseNumbers(*pivot, numbers) || numbers.size() != 2) {
            error =
                file + ": " + SvgSprite::PivotAttribute + " needs two numbers (x y), got \"" + *pivot + "\"";
            return false;
        }
        out.pivot = {numbers[0], numbers[1]};
    }
    if (auto border = attributes->Get(SvgSprite::BorderAttribute)) {
        if (!ParseNumbers(*border, numbers) || numbers.size() != 4) {
            error = file + ": " + SvgSprite::BorderAttribute +
                    " needs four numbers (left bottom right top), got \"" + *border + "\"";
            return false;
        }
        for (double n : numbers) {
            if (n < 0) {
                error =
                    file + ": " + SvgSprite::BorderAttribute + " has a negative inset in \"" + *border + "\"";
                return false;
            }
        }
        // Insets are still in SVG units here, so they are compared with the unscaled document. For
        // a width of 100, left 60 and right 40 just pass, and 60 with 41 fails.
        if (numbers[0] + numbers[2] > width || numbers[1] + numbers[3] > height) {
            error = file + ": " + SvgSprite::BorderAttribute + " \"" + *border + "\" is larger than the " +
                    std::to_string(width) + " x " + std::to_string(height) + " document";
            return false;
        }
        // lround takes halves away from zero: an inset of 5 at scale 0.5 is 2.5 and becomes 3.
        for (std::size_t i = 0; i < 4; ++i) out.border[i] = static_cast<int>(std::lround(numbers[i] * scale));
    }
    return true;
}

// Cairo keeps premultiplied native-endian ARGB words; the atlas wants straight RGBA bytes.
Image ToStraightRgba(cairo_surface_t* surface) {
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            // Rows are found through the stride, which may be larger than width * 4. Copying a
            // whole native word lets the shifts below pick the channels on either byte order.
            std::memcpy(&argb, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            std::uint32_t a = argb >> 24;
            std::uint32_t rgb[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
            std::uint8_t* p = image.Pixel(x, y);
            // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255
            // + 64) / 128 = 128. Zero alpha is handled apart to avoid dividing by it, and the cap
            // keeps a channel larger than its alpha from wrapping round in a byte.
            for (int c = 0; c < 3; ++c)
                p[c] =
                    a == 0
                        ? 0
                        : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (rgb[c] * 255 + a / 2) / a));
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

}  // namespace

bool SvgSprite::Load(const std::filesystem::path& path, double scale, SvgSprite& out, std::string& error) {
    const std::string file = path.string();
    // Written as a negated comparison so that NaN is refused too.
    if (!(scale > 0) || !std::isfinite(scale)) {
        error = file + ": scale must be a positive number";
        return false;
    }
    std::string text;
    if (!ReadText(path, text)) {
        error = file + ": cannot read the file";
        return false;
    }

    // GLib expects the error pointer to be null before a call. Rendering can reuse it below
    // because a failed load has already returned.
    GError* gerror = nullptr;
    // From a GFile made for a path, so a name that looks like a URI is still only a file name.
    std::unique_ptr<GFile, GObjectDeleter> gfile(g_file_new_for_path(file.c_str()));
    std::unique_ptr<RsvgHandle, GObjectDeleter> handle(
        rsvg_handle_new_from_gfile_sync(gfile.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror));
    if (!handle) {
        error = file + ": not a valid SVG: " + TakeMessage(gerror);
        return false;
    }
    // Must come before the size query, since physical units are converted with it: 1in becomes 96
    // pixels.
    rsvg_handle_set_dpi(handle.get(), 96.0);

    double width = 0;
    double height = 0;
    // librsvg cannot give a pixel size when width or height is a percentage, for example; the
    // viewBox then supplies it.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength w, h;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &w, &hasHeight, &h, &hasViewBox,
                                             &viewBox);
        if (hasViewBox) {
            width = viewBox.width;
            height = viewBox.height;
        }
    }
    if (!(width > 0) || !(height > 0)) {
        error = file + ": the document has no size (give the root <svg> a width and height or a viewBox)";
        return false;
    }

    // A hair of tolerance so 100 units at scale 0.3 is 30 pixels, not 31.
    int pixelWidth = static_cast<int>(std::ceil(width * scale - 1e-6));
    int pixelHeight = static_cast<int>(std::ceil(height * scale - 1e-6));
    // The tolerance can bring a minute size down to 0, which is caught here. The upper limit also
    // keeps y * width + x within int for a sprite's pixels.
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > 16384 || pixelHeight > 16384) {
        error = file + ": " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) +
                " pixels is not a sprite size";
        return false;
    }

    out.name = path.stem().string();
    // Resets what an earlier load into the same object may have left, as ReadFrameData skips
    // absent attributes.
    out.pivot = {0.5, 0.5};
    out.border = {0, 0, 0, 0};
    if (!ReadFrameData(file, text, width, height, scale, out, error)) return false;

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
    // Cairo reports a failed creation through the surface's status, not a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = file + ": cannot make a " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) +
                " drawing surface";
        return false;
    }
    std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
    // The viewport keeps the unrounded size, so the art is not stretched to whole pixels: 10.5
    // pixels of art on an 11 pixel surface leave the last column half covered.
    RsvgRectangle viewport{0, 0, width * scale, height * scale};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
        error = file + ": cannot render: " + TakeMessage(gerror);
        return false;
    }
    // Cairo requires a flush before the surface's memory is read directly.
    cairo_surface_flush(surface.get());
    out.image = ToStraightRgba(surface.get());
    return true;
}

}  // namespace atlas
