#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

// Reading the JSON text an SDK report carries.
class SdkReport {
  public:
    SdkReport() = delete;

    // The report as a JSON object; none, logged with the report's name, for anything else.
    static std::optional<nlohmann::json> ParseObject(const std::string& text, const std::string& reportName);
};

}  // namespace game
