/*
 * Runs the level baker from the command line, first parsing the arguments and then baking; it
 * exits with 2 when parsing fails, 1 when baking fails and 0 on success.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/levels/LevelBaker.h"
#include "tools/levels/LevelCommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    levels::BakeOptions options;
    std::string error;
    if (!levels::LevelCommandLine::Parse(args, options, error)) {
        eng::Log::Error("levelbake: " + error);
        eng::Log::Error(levels::LevelCommandLine::Usage);
        return 2;
    }
    if (!levels::LevelBaker::BakeAll(options, error)) {
        eng::Log::Error("levelbake: " + error);
        return 1;
    }
    return 0;
}
