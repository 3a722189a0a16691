// soundgen OUTPUT_DIR NAME...
// Writes OUTPUT_DIR/NAME.wav for every sound of the game. The build passes the names it expects
// as outputs, and a name the catalog lacks, or a catalog sound the build does not list, fails
// the run: the two lists can never drift apart silently.

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <system_error>

#include "tools/sounds/recipes/SoundCatalog.h"
#include "tools/sounds/wav/WavFile.h"

namespace {

bool NamesMatchCatalog(const std::set<std::string>& names) {
    bool ok = true;
    for (const std::string& name : names) {
        if (snd::SoundCatalog::Find(name) == nullptr) {
            std::cerr << "soundgen: no recipe for \"" << name << "\"\n";
            ok = false;
        }
    }
    for (const snd::SoundRecipe& recipe : snd::SoundCatalog::All()) {
        if (!names.contains(std::string(recipe.name))) {
            std::cerr << "soundgen: \"" << recipe.name << "\" is not listed as a build output\n";
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: soundgen OUTPUT_DIR NAME...\n";
        return 2;
    }
    const std::filesystem::path outputDir = argv[1];
    const std::set<std::string> names(argv + 2, argv + argc);
    if (!NamesMatchCatalog(names)) return 1;

    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    if (error) {
        std::cerr << "soundgen: cannot create " << outputDir << ": " << error.message() << "\n";
        return 1;
    }
    for (const snd::SoundRecipe& recipe : snd::SoundCatalog::All()) {
        const snd::Sound sound = snd::SoundCatalog::Render(recipe);
        const std::filesystem::path path = outputDir / (std::string(recipe.name) + ".wav");
        if (!snd::WavFile::Save(path.string(), sound)) return 1;
        std::cout << "soundgen: " << recipe.name << " " << sound.Duration() << " s\n";
    }
    return 0;
}
