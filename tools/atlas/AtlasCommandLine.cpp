/*
 * Reads the argument list in one left-to-right pass: a known option consumes the argument after
 * it, and whatever does not start with "--" is kept as a source path. Required options and the
 * source list are checked after the loop, so a malformed argument is reported before a missing
 * one.
 */
#include "tools/atlas/AtlasCommandLine.h"

#include <charconv>
#include <cmath>

namespace atlas {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    // from_chars skips no leading blanks, and next must reach the end of the text, so "2x", " 2"
    // and "" are refused instead of being read in part.
    const char* end = text.data() + text.size();
    auto [next, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && next == end;
}

}  // namespace

bool AtlasCommandLine::Parse(const std::vector<std::string>& args, AtlasOptions& options,
                             std::string& error) {
    // Starting from the defaults drops anything a reused options object held, sources included.
    options = AtlasOptions{};
    bool haveName = false;
    bool haveOut = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool takesValue = arg == "--name" || arg == "--out" || arg == "--scale" || arg == "--max-size";
        if (!takesValue) {
            if (arg.starts_with("--")) {
                error = "unknown option " + arg;
                return false;
            }
            options.sources.emplace_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The increment makes the loop step over the value. When an option is repeated, the last
        // one wins.
        const std::string& value = args[++i];
        if (arg == "--name") {
            options.name = value;
            haveName = true;
        } else if (arg == "--out") {
            options.outputDir = value;
            haveOut = true;
        } else if (arg == "--scale") {
            // from_chars also accepts "inf" and "nan"; isfinite is what turns them away.
            if (!ParseNumber(value, options.scale) || !std::isfinite(options.scale) || options.scale <= 0) {
                error = "--scale needs a positive number, got \"" + value + "\"";
                return false;
            }
        } else if (!ParseNumber(value, options.maxSize) || options.maxSize <= 0) {
            error = "--max-size needs a positive whole number of pixels, got \"" + value + "\"";
            return false;
        }
    }
    if (!haveName || !haveOut) {
        error = "--name and --out are required";
        return false;
    }
    if (options.sources.empty()) {
        error = "no SVG files given";
        return false;
    }
    return true;
}

}  // namespace atlas
