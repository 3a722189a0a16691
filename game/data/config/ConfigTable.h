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

    // The rows of a table's text; fileName names it in the log.
    static std::optional<nlohmann::json> ParseRows(const std::string& text, const std::string& fileName);

    template <class Row>
    static std::vector<Row> Load(const std::string& resourcePath) {
        std::string fileName;
        std::optional<nlohmann::json> array = ReadRows(resourcePath, fileName);
        return array ? ReadEach<Row>(*array, fileName) : std::vector<Row>{};
    }

    template <class Row>
    static std::vector<Row> FromText(const std::string& text, const std::string& fileName) {
        std::optional<nlohmann::json> array = ParseRows(text, fileName);
        return array ? ReadEach<Row>(*array, fileName) : std::vector<Row>{};
    }

  private:
    template <class Row>
    static std::vector<Row> ReadEach(const nlohmann::json& array, const std::string& fileName) {
        std::vector<Row> rows;
        for (size_t i = 0; i < array.size(); ++i) {
            const std::string where = fileName + " row " + std::to_string(i + 1);
            if (!RowIsObject(array[i], where)) continue;
            JsonFieldReader reader(array[i], where);
            rows.push_back(Row::Read(reader));
        }
        return rows;
    }

    static bool RowIsObject(const nlohmann::json& row, const std::string& where);
};

}  // namespace game
