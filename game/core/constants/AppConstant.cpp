/*
 * Loads the build's settings on first need into the run's values and serves them from there.
 */
#include "game/core/constants/AppConstant.h"

namespace game {

void AppConstant::SetUnionAdsUrl(const std::string& url) {
    AppRunValues* values = Change();
    if (!values) return;
    // Load before writing: an object holding only the new address would make Settings() skip the
    // asset.
    if (!values->settings) values->settings = AppSettings::Load();
    values->settings->unionAdsUrl = url;
}

void AppConstant::ReloadSettings() {
    // Replaces the whole object, including an address set earlier through SetUnionAdsUrl.
    if (AppRunValues* values = eng::RunState::Of<AppRunValues>()) values->settings = AppSettings::Load();
}

const AppSettings& AppConstant::Settings() {
    AppRunValues* values = eng::RunState::Of<AppRunValues>();
    // With no run there are no assets to read: the built-in values.
    static const AppSettings builtIn;
    if (!values) return builtIn;
    if (!values->settings) values->settings = AppSettings::Load();
    return *values->settings;
}

}  // namespace game
