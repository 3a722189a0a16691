#include "app/CommandLine.h"

#include <charconv>

namespace {

bool ParseInt(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: tavrin [flags]\n"
           "  --help              show this help\n"
           "  --headless          render offscreen, no window (SDL offscreen driver)\n"
           "  --frames N          quit after N frames\n"
           "  --window WxH        window size in pixels (default: 9:16 fitting the screen)\n"
           "  --data-dir DIR      where saves, the log and analytics go (default: the user's data folder)\n"
           "  --seed N            seed the random generator (default: from the clock)\n"
           "  --screenshot FILE   write the last frame to a PNG (frame N with --frames N, else frame 1)\n"
           "  --scene NAME        first scene to open (default: Boot)\n"
           "  --level N           start at level N (sets the player's level, as the debug panel does)\n"
           "  --autoplay          the game plays itself, level after level, through injected touches\n"
           "  --fixed-dt S        every frame is S seconds of game time (0 < S <= 1), whatever it takes\n"
           "  --dialog NAME       open the dialog NAME over the level screen once the level has started\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            cl.error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.engine.headless = true;
        } else if (a == "--frames") {
            auto v = value(i, a);
            if (v && (!ParseInt(*v, cl.frames) || cl.frames < 1))
                cl.error = "--frames needs a positive number, not " + *v;
        } else if (a == "--window") {
            auto v = value(i, a);
            if (!v) break;
            auto x = v->find('x');
            int64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                cl.error = "--window needs WIDTHxHEIGHT between 64 and 8192, not " + *v;
            } else {
                cl.engine.width = static_cast<int>(w);
                cl.engine.height = static_cast<int>(h);
            }
        } else if (a == "--data-dir") {
            if (auto v = value(i, a)) cl.engine.dataDir = *v;
        } else if (a == "--seed") {
            auto v = value(i, a);
            int64_t seed = 0;
            if (v && !ParseInt(*v, seed)) {
                cl.error = "--seed needs a whole number, not " + *v;
            } else if (v) {
                cl.engine.seed = static_cast<uint64_t>(seed);
            }
        } else if (a == "--screenshot") {
            if (auto v = value(i, a)) cl.screenshot = *v;
        } else if (a == "--scene") {
            if (auto v = value(i, a)) cl.scene = *v;
        } else if (a == "--level") {
            auto v = value(i, a);
            int64_t level = 0;
            if (v && (!ParseInt(*v, level) || level < 1 || level > 1000000)) {
                cl.error = "--level needs a level from 1 to 1000000, not " + *v;
            } else if (v) {
                cl.level = static_cast<int32_t>(level);
            }
        } else if (a == "--dialog") {
            if (auto v = value(i, a)) cl.dialog = *v;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--fixed-dt") {
            auto v = value(i, a);
            float seconds = 0;
            if (v && (!ParseFloat(*v, seconds) || !(seconds > 0 && seconds <= 1))) {
                cl.error = "--fixed-dt needs seconds above 0 and at most 1, not " + *v;
            } else if (v) {
                cl.engine.fixedFrameTime = seconds;
            }
        } else {
            cl.error = "unknown flag " + a;
        }
    }
    return cl;
}
