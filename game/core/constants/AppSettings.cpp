/*
 * Reads the app's settings from JSON in two ways. Load takes the packaged asset and falls back to
 * the default values, whole or member by member, so it has a result even when the asset is absent.
 * LoadFile takes a file on disk and returns nullopt if that is absent, unreadable or not an
 * object.
 */
#include "game/core/constants/AppSettings.h"

#include <filesystem>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

// The caller fills out with the fallback beforehand; a missing or non-text member leaves it
// untouched and is logged.
void ReadText(const nlohmann::json& root, const char* member, const std::string& sourceName,
              std::string& out) {
    auto found = root.find(member);
    if (found == root.end()) {
        eng::Log::Warning(sourceName + ": no \"" + member + "\", using \"" + out + "\"");
    } else if (!found->is_string()) {
        eng::Log::Warning(sourceName + ": \"" + member + "\" is not a text, using \"" + out + "\"");
    } else {
        out = found->get<std::string>();
    }
}

}  // namespace

AppSettings AppSettings::Parse(const std::string& text, const std::string& sourceName) {
    AppSettings settings;
    auto root = eng::JsonFile::Parse(text, sourceName);
    if (!root) return settings;
    if (!root->is_object()) {
        eng::Log::Warning(sourceName + ": expected an object, using the default settings");
        return settings;
    }
    ReadText(*root, "unionAdsUrl", sourceName, settings.unionAdsUrl);
    ReadText(*root, "feedBackEmail", sourceName, settings.feedBackEmail);
    ReadText(*root, "storePackageId", sourceName, settings.storePackageId);
    return settings;
}

std::optional<AppSettings> AppSettings::LoadFile(const std::string& path) {
    std::error_code missing;
    // With an error code, a failed check counts as absent instead of throwing.
    if (!std::filesystem::exists(path, missing)) return std::nullopt;
    auto text = eng::JsonFile::ReadText(path);
    if (!text) return std::nullopt;
    auto root = eng::JsonFile::Parse(*text, path);
    if (!root) return std::nullopt;
    if (!root->is_object()) {
        eng::Log::Warning(path + ": expected an object, ignored");
        return std::nullopt;
    }
    AppSettings settings;
    // Emptied so that a member the file does not give stays empty rather than showing a default.
    settings.unionAdsUrl.clear();
    settings.feedBackEmail.clear();
    settings.storePackageId.clear();
    // Members are optional here; asking first avoids ReadText's warning about a missing one.
    if (root->contains("unionAdsUrl")) ReadText(*root, "unionAdsUrl", path, settings.unionAdsUrl);
    if (root->contains("feedBackEmail")) ReadText(*root, "feedBackEmail", path, settings.feedBackEmail);
    return settings;
}

AppSettings AppSettings::Load() {
    auto text = eng::Resources::ReadText(ResourcePath, {".json"});
    if (!text) {
        eng::Log::Warning(std::string("AppSettings: no \"") + ResourcePath +
                          "\", using the default settings");
        return AppSettings();
    }
    return Parse(*text, ResourcePath);
}

}  // namespace game
