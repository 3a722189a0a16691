/*
 * Walks the arguments once from left to right, filling the options as it goes. Atlas tables are
 * loaded on the spot, so a bad one ends the walk, while a missing output folder or description
 * list is noticed only at the end.
 */
#include "tools/levels/LevelCommandLine.h"

namespace levels {

bool LevelCommandLine::Parse(const std::vector<std::string>& args, BakeOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--out" || arg == "--atlas") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "--out") {
                options.outputDir = value;
                continue;
            }
            const size_t eq = value.find('=');
            // Splits at the first '=' and wants text on both sides: "Tavrin/UI=" and "=ui.json"
            // are refused, while a later '=' stays part of the table's path.
            if (eq == std::string::npos || eq == 0 || eq + 1 == value.size()) {
                error = "--atlas expects RESOURCE=TABLE.json, not \"" + value + "\"";
                return false;
            }
            auto catalog = SpriteCatalog::Load(value.substr(0, eq), value.substr(eq + 1), error);
            if (!catalog) return false;
            // A resource path given twice keeps the later table.
            options.atlases.insert_or_assign(value.substr(0, eq), std::move(*catalog));
        } else if (arg.rfind("--", 0) == 0) {
            error = "unknown option " + arg;
            return false;
        } else {
            options.descriptions.emplace_back(arg);
        }
    }
    if (options.outputDir.empty()) {
        error = "--out is required";
        return false;
    }
    if (options.descriptions.empty()) {
        error = "no level descriptions given";
        return false;
    }
    return true;
}

}  // namespace levels
