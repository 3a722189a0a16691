/*
 * Fills the desktop SDK's options from the engine and builds it. Install returns a presenter the
 * engine already has, so a second SDK for the same engine shares it.
 */
#include "platform/desktop/MakeDesktopSdk.h"

#include "engine/app/Engine.h"
#include "platform/desktop/UiAdPresenter.h"

namespace plat {

std::shared_ptr<DesktopSdk> MakeDesktopSdk(eng::Engine& engine, const std::string& dataDir, bool logCalls) {
    DesktopSdkOptions options;
    options.dataDir = dataDir.empty() ? engine.DataDir() : dataDir;
    options.presenter = UiAdPresenter::Install(engine);
    options.headless = engine.Config().headless;
    options.logCalls = logCalls;
    return std::make_shared<DesktopSdk>(std::move(options));
}

}  // namespace plat
