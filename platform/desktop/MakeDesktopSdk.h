#pragma once
#include <memory>
#include <string>

#include "platform/sdk/DesktopSdk.h"

namespace eng {
class Engine;
}

namespace plat {

// The desktop SDK of an engine run, its ads shown by the engine's UiAdPresenter. A headless
// engine gets a headless SDK (store, share and e-mail requests are only logged), while its ads
// still run for real and draw offscreen. An empty dataDir means the engine's data folder;
// logCalls writes every call to the log as a debug line.
std::shared_ptr<DesktopSdk> MakeDesktopSdk(eng::Engine& engine, const std::string& dataDir = "",
                                           bool logCalls = false);

}  // namespace plat
