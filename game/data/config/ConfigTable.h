#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/json/JsonFieldReader.h"

namespace game {

// Reads one configuration table: a JSON text asset holding an array of rows, one object each.
// Whatever is wrong is logged with the file (and row and member) it was found in.
class ConfigTable {
  public:
    // The parsed array, or none when the asset is missing, malformed or not an array.
    static std::optional<nlohmann::json> ReadRows(const std::string& resourcePath, std::string& fileName);

    template <class Row>
    static std::vector<Row> Load(const std::string& resourcePath) {
        std::vector<Row> rows;
        std::string fileName;
        std::optional<nlohmann::json> array = ReadRows(resourcePath, fileName);
        if (!array) return rows;
        for (size_t i = 0; i < array->size(); ++i) {
            const std::string where = fileName + " row " + std::to_string(i + 1);
            if (!RowIsObject((*array)[i], where)) continue;
            JsonFieldReader reader((*array)[i], where);
            rows.push_back(Row::Read(reader));
        }
        return rows;
    }

  private:
    static bool RowIsObject(const nlohmann::json& row, const std::string& where);
};

}  // namespace game
