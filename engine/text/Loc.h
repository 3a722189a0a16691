#pragma once
#include <string>
#include <string_view>

#include "engine/text/Localization.h"

namespace eng {

// The process-wide localization, so game code reads a text with one call:
// eng::Loc::Text("ok_title"), eng::Loc::Format("level_num_title", levelId).
class Loc {
  public:
    static Localization& Instance();

    static std::string Text(std::string_view term) { return Instance().GetText(term); }
    template <class... Args>
    static std::string Format(std::string_view term, const Args&... args) {
        return Instance().Format(term, args...);
    }
    static bool SetLanguage(const std::string& language) { return Instance().SetLanguage(language); }
    static const std::string& CurrentLanguage() { return Instance().CurrentLanguage(); }
};

}  // namespace eng
