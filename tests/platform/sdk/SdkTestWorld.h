/*
 * Gives an SDK test its surroundings: files go into a temporary folder through Write and are read
 * back with Read or ReadLines, log lines are collected for Logged and LogCount, and Deliver
 * empties an SDK's callback queue into a list. The folder and the log capture last as long as the
 * object, so an SDK working in the folder should be gone before it.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "platform/sdk/NativeSdk.h"
#include "platform/sdk/SdkCallback.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

// What every SDK test needs: a fresh data folder (removed afterwards), the log lines written
// meanwhile (kept off the output), and a receiver that records what was delivered.
class SdkTestWorld {
  public:
    // Quiet is a global switch. The destructor turns it off outright instead of restoring an
    // earlier value, so keep to one world at a time.
    SdkTestWorld() { eng::Log::SetQuiet(true); }
    ~SdkTestWorld() { eng::Log::SetQuiet(false); }
    SdkTestWorld(const SdkTestWorld&) = delete;
    SdkTestWorld& operator=(const SdkTestWorld&) = delete;

    const std::string& Dir() const { return dir_.Path(); }
    std::string File(const std::string& name) const { return dir_.File(name); }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file on return. Subfolders are not created: make them first, or nothing is written.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }
    // A missing file reads as an empty string, the same as an empty one.
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A final newline adds no empty line at the end, so the size is the number of lines written.
    std::vector<std::string> ReadLines(const std::string& name) const {
        std::vector<std::string> lines;
        std::ifstream in(File(name), std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    bool Logged(std::string_view part) const { return log_.Contains(part); }
    int LogCount(std::string_view part) const { return log_.Count(part); }

    // Delivers the SDK's queue into delivered().
    size_t Deliver(plat::NativeSdk& sdk) {
        // Deliveries are appended to those of earlier calls; clear Delivered() to look at one call
        // alone.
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
    test::TempDir dir_;
    test::LogCapture log_;
    std::vector<plat::SdkCallback> delivered_;
};
