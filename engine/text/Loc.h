#pragma once
#include <string>
#include <string_view>

#include "engine/core/Services.h"
#include "engine/text/Localization.h"

namespace eng {

// Game code reads a text with one call: eng::Loc::Text("ok_title"),
// eng::Loc::Format("level_num_title", levelId). The tables are the engine's (the Localization in
// the services holder); with no engine running a term reads as itself.
class Loc {
  public:
    static std::string Text(std::string_view term) {
        Localization* loc = Services::Get<Localization>();
        return loc ? loc->GetText(term) : std::string(term);
    }
    template <class... Args>
    static std::string Format(std::string_view term, const Args&... args) {
        Localization* loc = Services::Get<Localization>();
        return loc ? loc->Format(term, args...) : std::string(term);
    }
    static bool SetLanguage(const std::string& language) {
        Localization* loc = Services::Get<Localization>();
        return loc && loc->SetLanguage(language);
    }
    static std::string CurrentLanguage() {
        const Localization* loc = Services::Get<Localization>();
        return loc ? loc->CurrentLanguage() : std::string(Localization::FallbackLanguage);
    }
};

}  // namespace eng
