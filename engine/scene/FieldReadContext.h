#pragma once
#include <functional>
#include <string>

namespace eng {

class SceneObject;

// What a field reader knows while a template is built: where the value came from (for error
// lines) and how to ask for a reference to be resolved once the whole tree exists.
class FieldReadContext {
  public:
    using RefResolver = std::function<void(SceneObject* target, const std::string& componentType)>;

    FieldReadContext(std::string source, std::string member,
                     std::function<void(const std::string& path, RefResolver)> defer, bool silent = false)
        : source_(std::move(source)), member_(std::move(member)), defer_(std::move(defer)), silent_(silent) {}

    // A context that logs nothing: for a caller that only asks whether a value fits and reports
    // the failure in its own words.
    static const FieldReadContext& Silent();

    const std::string& Source() const { return source_; }
    const std::string& Member() const { return member_; }
    // Logs "<file>: <object>/<Type>.<field>: <problem>".
    void Error(const std::string& problem) const;
    void DeferReference(const std::string& path, RefResolver resolver) const {
        if (defer_) defer_(path, std::move(resolver));
    }

  private:
    std::string source_;
    std::string member_;
    std::function<void(const std::string&, RefResolver)> defer_;
    bool silent_ = false;
};

}  // namespace eng
