// The preferences store file as a phone may leave it (torn, truncated, overwritten): opening it
// either reads it or moves it aside and starts afresh, and the session can always read and save.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Services.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    namespace fs = std::filesystem;
    static const fs::path folder =
        fs::temp_directory_path() / ("tavrin-fuzz-prefs-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / eng::Prefs::FileName, std::ios::binary) << fuzz::Text(data, size);
    // The store an engine run would own and install.
    eng::Preferences store;
    eng::ServiceScope<eng::Preferences> installed(store);
    eng::Prefs::Open(folder.string());
    eng::Prefs::GetString("kestrel_loom_player_key");
    fuzz::Require(eng::Prefs::SetString("kestrel_loom_player_key", "{\"level\":2}"), "a save is taken");
    fuzz::Require(eng::Prefs::GetString("kestrel_loom_player_key") == "{\"level\":2}", "a save reads back");
    eng::Prefs::Close();
    return 0;
}
