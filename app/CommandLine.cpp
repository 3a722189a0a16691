/*
 * Reads the arguments in one pass, left to right, into a CommandLine record, where an absent flag
 * leaves its field's default. A flag with a value pulls it through one shared lambda that moves
 * the loop index past it, and numbers go through two strict helpers and a range check. The first
 * problem is put into error as text and ends the pass, so a caller must look at error before it
 * uses the other fields. Scene and dialog names are stored unchecked.
 */
#include "app/CommandLine.h"

#include <algorithm>

#include "engine/core/CharConv.h"

namespace {

// Accepts the text only as a whole: from_chars stops at the first character that does not fit, so
// the test against end refuses "12abc". Empty text, a leading space and a plus sign fail too,
// while a minus sign passes, which leaves lower bounds to the caller. A number too large for
// int64_t fails through ec.
bool ParseInt(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The same whole-text rule for fractions such as "0.016". from_chars also reads "nan" and "inf",
// so the caller's range check has to turn those away.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The defaults and limits named in this text are written out by hand: a change to FirstScene or to
// a range in Parse has to be made here as well.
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
           "  --store TAB         open the skin store on its tools or decor tab once the level is up\n"
           "  --diamonds N        set the diamond balance (saved) before the game opens\n"
           "  --skin IDS          own tool skins IDS (1,4,7; saved) and put the last on; --decor IDS\n"
           "                      the same for frame decorations\n"
           "  --autoplay          the game plays itself, level after level, through injected touches\n"
           "  --fixed-dt S        every frame is S seconds of game time (0 < S <= 1), whatever it takes\n"
           "  --sdk-log           log every SDK call as a debug line (also TAVRIN_SDK_LOG=1)\n"
           "  --debug             the testers' tools: the level screen's clear button (always on in a debug "
           "build)\n"
           "  --monkey SECONDS    random touches, drags, bursts, back presses and pauses for SECONDS, then "
           "quit\n"
           "                      (the same run for the same --seed)\n"
           "  --server-url URL    fetch the server configuration from URL (http:// or https://)\n"
           "  --dialog NAME       open the dialog NAME over the level screen once the level has started;\n"
           "                      ResultSuccess:LEVEL,REWARD,MULTI opens the payout face with your own "
           "level,\n"
           "                      base reward and multiplier (ResultSuccess:10,40,3)\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    // The game is made for portrait screens: a wide window plays it in a portrait column.
    cl.engine.portraitColumn = true;
    // Takes i by reference, so the loop's own ++i then steps over the value. The next argument is
    // taken whatever it looks like: "--scene --headless" names a scene "--headless". With nothing
    // left it sets error and answers nullopt, and the flags below test v first so that this
    // message is not overwritten.
    auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            cl.error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    // A flag given twice is read twice: the later value replaces the earlier one, except for the
    // skin and decor lists, which grow.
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
            // "720x1280" splits at index 3 into 720 and 1280. A second x, as in "720x1280x2",
            // stays in the height's text and fails there. The limits are tested on the 64-bit
            // numbers, so the casts to int below cannot lose anything.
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
                // A negative seed is allowed and wraps: -1 becomes 18446744073709551615.
                cl.engine.seed = static_cast<uint64_t>(seed);
            }
        } else if (a == "--screenshot") {
            if (auto v = value(i, a)) cl.screenshot = *v;
        } else if (a == "--scene") {
            if (auto v = value(i, a)) cl.scene = *v;
        } else if (a == "--level") {
            auto v = value(i, a);
            int64_t level = 0;
            // The range is checked while the number is still 64 bits wide, so the narrowing to
            // int32_t keeps its value.
            if (v && (!ParseInt(*v, level) || level < 1 || level > 1000000)) {
                cl.error = "--level needs a level from 1 to 1000000, not " + *v;
            } else if (v) {
                cl.level = static_cast<int32_t>(level);
            }
        } else if (a == "--store") {
            auto v = value(i, a);
            // GameApp::Start treats any tab but "decor" as the tools tab, so a misspelt name has
            // to be stopped here.
            if (v && *v != "tools" && *v != "decor") {
                cl.error = "--store needs tools or decor, not " + *v;
            } else if (v) {
                cl.store = *v;
            }
        } else if (a == "--diamonds") {
            auto v = value(i, a);
            int64_t number = 0;
            // Zero is a real balance here; the field's default of -1 is what means "leave it
            // alone".
            if (v && (!ParseInt(*v, number) || number < 0 || number > 1000000000)) {
                cl.error = "--diamonds needs a whole number from 0 to 1000000000, not " + *v;
            } else if (v) {
                cl.diamonds = static_cast<int32_t>(number);
            }
        } else if (a == "--skin" || a == "--decor") {
            auto v = value(i, a);
            std::vector<int32_t>& ids = a == "--skin" ? cl.skins : cl.decors;
            size_t start = 0;
            // For "1,4,7" start goes 0, 2, 4 and then 6, past the size of 5, which ends the loop.
            // The <= matters: after a trailing comma, or for an empty value, start equals the
            // size, and the empty piece read there is refused.
            while (v && start <= v->size()) {
                const size_t comma = std::min(v->find(',', start), v->size());
                int64_t id = 0;
                if (!ParseInt(v->substr(start, comma - start), id) || id < 1 || id > 10000) {
                    cl.error = a + " needs skin ids from 1 separated by commas, not " + *v;
                    break;
                }
                ids.push_back(static_cast<int32_t>(id));
                start = comma + 1;
            }
        } else if (a == "--server-url") {
            auto v = value(i, a);
            // rfind with position 0 can match only at the very start, so this is a prefix test,
            // and it is case-sensitive.
            if (v && v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
                cl.error = "--server-url needs an http:// or https:// address, not " + *v;
            } else if (v) {
                cl.serverUrl = *v;
            }
        } else if (a == "--dialog") {
            if (auto v = value(i, a)) cl.dialog = *v;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--sdk-log") {
            cl.sdkLog = true;
        } else if (a == "--debug") {
            cl.debug = true;
        } else if (a == "--monkey") {
            auto v = value(i, a);
            int64_t seconds = 0;
            if (v && (!ParseInt(*v, seconds) || seconds < 1 || seconds > 7 * 24 * 3600)) {
                cl.error = "--monkey needs whole seconds from 1 to a week, not " + *v;
            } else if (v) {
                cl.monkeySeconds = static_cast<double>(seconds);
            }
        } else if (a == "--fixed-dt") {
            auto v = value(i, a);
            float seconds = 0;
            // Written as a negated range because comparisons with NaN are false: "nan" fails the
            // inner test and is refused, which seconds <= 0 || seconds > 1 would let through.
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
