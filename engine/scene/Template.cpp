/*
 * Turns JSON text into a Template and collects the paths of the templates it nests. Loading by
 * path resolves the file, reads it and passes the text to FromText, whose result the constructor
 * scans; a failure at any step gives null.
 */
#include "engine/scene/Template.h"

#include <functional>

#include "engine/core/JsonFile.h"

namespace eng {

Template::Template(nlohmann::json root, std::string source)
    : root_(std::move(root)), source_(std::move(source)) {
    // A std::function lets the lambda call itself. Paths are listed parent first, repeats
    // included, and the nested templates' own files are not opened.
    std::function<void(const nlohmann::json&)> scan = [&](const nlohmann::json& node) {
        if (!node.is_object()) return;
        if (auto t = node.find("template"); t != node.end() && t->is_string())
            nested_.push_back(t->get<std::string>());
        for (const char* list : {"children", "objects"}) {
            if (auto c = node.find(list); c != node.end() && c->is_array()) {
                for (const auto& child : *c) scan(child);
            }
        }
    };
    scan(root_);
}

std::shared_ptr<Template> Template::FromText(const std::string& text, const std::string& source) {
    auto json = JsonFile::Parse(text, source);
    if (!json) return nullptr;
    if (!json->is_object()) {
        Log::Error(source + ": a template must be a JSON object");
        return nullptr;
    }
    return std::make_shared<Template>(std::move(*json), source);
}

std::shared_ptr<Template> AssetTraits<Template>::Load(const std::string& resourcePath) {
    auto file = Resources::Resolve(resourcePath, {".json"});
    if (!file) return nullptr;
    auto text = JsonFile::ReadText(*file);
    if (!text) return nullptr;
    return Template::FromText(*text, *file);
}

}  // namespace eng
