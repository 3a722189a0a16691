#pragma once
#include <map>
#include <string>

namespace plat {

// The desktop stand-in for remote configuration: "remote_config.json" in the data folder, one
// object of key to value.
class RemoteValues {
  public:
    static constexpr const char* FileName = "remote_config.json";

    // Texts are taken as they are, numbers and bools as their JSON text; anything else, or a
    // malformed file, is logged and skipped. A missing file means no values.
    static RemoteValues Load(const std::string& path);

    // The value of key, or empty text when there is none.
    std::string Get(const std::string& key) const;
    size_t Size() const { return values_.size(); }

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace plat
