// The level tool's compact level descriptions: any text is read or refused with a message that
// names the member, never a crash.
#include "fuzz/FuzzSupport.h"
#include "tools/levels/LevelDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    auto description = levels::LevelDescription::Parse(fuzz::Text(data, size), "fuzz.json", error);
    fuzz::Require(description.has_value() || !error.empty(), "a refused description says why");
    if (description) {
        description->PieceCount();
        description->Outline();
    }
    return 0;
}
