#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/levels/LevelBaker.h"
#include "tools/levels/SpriteCatalog.h"

// A scratch assets folder with small frame tables standing in for the baked atlases.
class LevelFixture : public ::testing::Test {
  public:
    static std::string Description(const std::string& pane, const std::string& dirt = "",
                                   const std::string& extra = "");

  protected:
    void SetUp() override;
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text);
    // Bakes one description; answers the error, empty on success.
    std::string Bake(const std::string& descriptionText, const std::string& fileName = "level.json");
    nlohmann::json ReadTemplate(int id) const;

    std::filesystem::path dir;
    levels::BakeOptions options;
};
