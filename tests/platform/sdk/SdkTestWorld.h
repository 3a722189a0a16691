#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "platform/sdk/NativeSdk.h"
#include "platform/sdk/SdkCallback.h"

// What every SDK test needs: a fresh data folder (removed afterwards), the log lines written
// meanwhile (kept off the output), and a receiver that records what was delivered.
class SdkTestWorld {
  public:
    SdkTestWorld() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-sdk-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        eng::Log::SetSink(&SdkTestWorld::Collect, this);
        eng::Log::SetQuiet(true);
    }
    ~SdkTestWorld() {
        eng::Log::SetSink(nullptr, nullptr);
        eng::Log::SetQuiet(false);
        std::error_code error;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, error);
    }
    SdkTestWorld(const SdkTestWorld&) = delete;
    SdkTestWorld& operator=(const SdkTestWorld&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string File(const std::string& name) const { return (std::filesystem::path(dir_) / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }
    std::vector<std::string> ReadLines(const std::string& name) const {
        std::vector<std::string> lines;
        std::ifstream in(File(name), std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    bool Logged(std::string_view part) const {
        for (const std::string& line : logLines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Delivers the SDK's queue into delivered().
    size_t Deliver(plat::NativeSdk& sdk) {
        return sdk.DeliverCallbacks([this](const std::string& method, const std::string& arg) {
            delivered_.push_back({method, arg});
        });
    }
    std::vector<plat::SdkCallback>& Delivered() { return delivered_; }
    std::vector<std::string> DeliveredMethods() const {
        std::vector<std::string> methods;
        for (const plat::SdkCallback& callback : delivered_) methods.push_back(callback.method);
        return methods;
    }

  private:
    static void Collect(eng::Log::Level, std::string_view line, void* user) {
        static_cast<SdkTestWorld*>(user)->logLines_.emplace_back(line);
    }

    std::string dir_;
    std::vector<std::string> logLines_;
    std::vector<plat::SdkCallback> delivered_;
};
