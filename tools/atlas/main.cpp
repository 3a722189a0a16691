/*
 * Parses the arguments, bakes the atlas and reports the outcome as an exit code: 0 for success, 1
 * for a failed bake, 2 for a bad command line, which also prints the usage.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/atlas/AtlasBaker.h"
#include "tools/atlas/AtlasCommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    atlas::AtlasOptions options;
    std::string error;
    if (!atlas::AtlasCommandLine::Parse(args, options, error)) {
        eng::Log::Error("atlasbake: " + error);
        eng::Log::Error(atlas::AtlasCommandLine::Usage);
        return 2;
    }
    if (!atlas::AtlasBaker::Bake(options, error)) {
        eng::Log::Error("atlasbake: " + error);
        return 1;
    }
    return 0;
}
