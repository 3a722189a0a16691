/*
 * Fills a settings struct that starts out with its defaults, overwriting a member only when the
 * file holds a usable value for it. The members are read one by one, so a bad one costs only
 * itself and the rest still apply.
 */
#include "platform/sdk/SdkSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "platform/sdk/DataFile.h"

namespace plat {
namespace {

// Longer than any real ad; a larger value is a typo, not a wish to wait an hour.
constexpr double MaxAdSeconds = 600.0;

// An absent member returns silently, while a present one of another type is logged. There is no
// conversion: 1 or "true" does not count as a bool.
void ReadBool(const nlohmann::json& root, const std::string& path, const char* member, bool& out) {
    auto found = root.find(member);
    if (found == root.end()) return;
    if (!found->is_boolean()) {
        eng::Log::Warning("SdkSettings: " + path + ": member \"" + member +
                          "\" is not a bool, using the default");
        return;
    }
    out = found->get<bool>();
}

void ReadSeconds(const nlohmann::json& root, const std::string& path, const char* member, float& out) {
    auto found = root.find(member);
    if (found == root.end()) return;
    // A non-number becomes -1, which the range check below refuses, so both kinds of mistake share
    // one warning. Both ends of the range are accepted: 0 and 600 pass, 600.5 does not.
    double seconds = found->is_number() ? found->get<double>() : -1.0;
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > MaxAdSeconds) {
        eng::Log::Warning("SdkSettings: " + path + ": member \"" + member +
                          "\" is not a number of seconds from 0 to 600, using the default");
        return;
    }
    out = static_cast<float>(seconds);
}

}  // namespace

SdkSettings SdkSettings::Load(const std::string& path) {
    SdkSettings settings;
    nlohmann::json root;
    // On failure root is not read at all and the untouched defaults go back to the caller.
    if (!DataFile::ReadObject(path, root)) return settings;
    ReadBool(root, path, "interstitialReady", settings.interstitialReady);
    ReadBool(root, path, "rewardedReady", settings.rewardedReady);
    ReadBool(root, path, "fill", settings.fill);
    ReadBool(root, path, "tablet", settings.tablet);
    ReadBool(root, path, "notch", settings.notch);
    ReadSeconds(root, path, "adSeconds", settings.adSeconds);
    return settings;
}

}  // namespace plat
