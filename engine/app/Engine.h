#pragma once
#include <SDL2/SDL.h>
#include <set>

#include <glm/vec2.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineConfig.h"
#include "engine/app/FrameRateCap.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/Services.h"
#include "engine/gfx/FramePacer.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/Scene.h"
#include "engine/text/Localization.h"

namespace eng {

class AudioDevice;
class PhysicsWorld;
class RenderTargetRegistry;
class RoutineRunner;
class RunState;
class TweenManager;

// One run of the engine: SDL, the window (or offscreen surface) with its GL ES 3 context, the
// data folder with log and preferences, the asset roots, the shared random generator, the
// scene and the services that hook into its frame. Each run owns its own services (the
// preferences store, the named render targets, ...) and the rest of its state (RunState: the
// asset roots and cache, the work waiting for the present, ...): nothing of one run is left to
// the next.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Answers false with a log line when SDL or GL cannot start.
    bool Init(const EngineConfig& config);
    void Shutdown();

    // One frame: events, the scene's frame, present.
    void Frame();
    // Where the last Frame's main-thread time went, the buffer swap included in the driver's.
    const FrameTimes& LastFrameTimes() const { return lastFrameTimes_; }
    // Runs frames until quit is asked for, or until maxFrames frames ran (0: no limit).
    void Run(int64_t maxFrames = 0, const std::function<void(int64_t)>& afterFrame = nullptr);
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Safe to call from a signal handler.
    static void RequestQuitFromSignal();
    // Frames a second the engine holds itself to in real time; 0 (the start value) leaves it to
    // the swap. A run on a fixed frame time (tests, --fixed-dt) is not held: its frames are not
    // real time.
    void SetTargetFrameRate(int framesPerSecond) { frameRateCap_.SetTarget(framesPerSecond); }
    int TargetFrameRate() const { return frameRateCap_.Target(); }

    Scene& GetScene() { return *scene_; }
    const EngineConfig& Config() const { return config_; }
    const std::string& DataDir() const { return dataDir_; }
    // The data folder a run with this configuration uses: the configured one, else the user's
    // data folder for the game (SDL makes it), else the working folder.
    static std::string DataDirFor(const EngineConfig& config);
    // Pixel size of what the frame draws into.
    int Width() const { return width_; }
    int Height() const { return height_; }
    SDL_Window* Window() const { return window_; }

    // Services that live as long as the engine and take part in the frame. One of the engine's
    // own services (a render system, an event system) also goes into the services holder.
    template <class T>
    T& AddService(std::shared_ptr<T> service, int order) {
        T& added = *service;
        AddHook(std::move(service), order);
        if constexpr (EngineService<T>) {
            Services::Install(added);
            withdrawHooked_.push_back([&added] { Services::Remove(added); });
        }
        return added;
    }
    // A service of a library above the engine (IsRunService), made for this run: it is in the
    // services holder from now on and the run keeps it until Shutdown, which withdraws it once the
    // scene and its components are gone, so their last calls still reach it.
    template <RunService T>
    T& Keep(std::unique_ptr<T> service) {
        T& kept = *service;
        Services::Install(kept);
        kept_.push_back({std::shared_ptr<void>(std::move(service)), [&kept] { Services::Remove(kept); }});
        return kept;
    }
    template <class T>
    T* FindService() const {
        for (const auto& s : services_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    // Called for every SDL event before the engine's own handling (the UI's text input, tests).
    void SetEventFilter(std::function<void(const SDL_Event&)> filter) { eventFilter_ = std::move(filter); }

    // Lifecycle as the platform reports it; public so tests can simulate going to background.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    // The app is quitting: the scene's components hear it once a run, while the platform's
    // services are still there. Shutdown tells them if nobody did before.
    void NotifyQuit();

  private:
    bool InitVideo();
    bool InitDataDir();
    void PumpEvents();
    // Waits out what is left of the target frame rate's period, in real time.
    void HoldToTargetFrameRate();
    void HandleEvent(const SDL_Event& e);
    glm::vec2 ToPixels(float x, float y) const;
    void InstallServices();
    void AddHook(std::shared_ptr<FrameHook> service, int order);
    template <EngineService T>
    static void Withdraw(const std::unique_ptr<T>& service) {
        if (service) Services::Remove(*service);
    }
    // A window pixel in the game screen's pixels (the portrait column of a wide window).
    glm::vec2 ToScreen(glm::vec2 windowPixel) const;

    static inline std::atomic<bool> signalQuit_{false};
    EngineConfig config_;
    std::string dataDir_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    // Touch fingers that went down on the game's screen; the others are ignored until they lift.
    std::set<int> fingersDown_;
    bool initialized_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool quitNotified_ = false;
    FrameRateCap frameRateCap_;
    bool mouseDown_ = false;
    uint64_t lastCounter_ = 0;
    int64_t frames_ = 0;
    FrameTimes lastFrameTimes_;
    FramePacer pacer_;
    Input input_;
    Localization localization_;
    Preferences prefs_;
    std::unique_ptr<RunState> runState_;
    std::unique_ptr<RenderTargetRegistry> renderTargets_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::shared_ptr<FrameHook>> services_;
    std::function<void(const SDL_Event&)> eventFilter_;
    std::vector<std::function<void()>> withdrawHooked_;  // empties the slots AddService filled
    struct Kept {
        std::shared_ptr<void> service;
        std::function<void()> withdraw;
    };
    std::vector<Kept> kept_;
};

}  // namespace eng
