#pragma once
#include <concepts>
#include <string_view>

#include "engine/core/Wiring.h"

namespace eng {

class AudioDevice;
class Engine;
class EventSystem;
class HttpService;
class Input;
class Localization;
class PhysicsWorld;
class Preferences;
class RenderSystem;
class RenderTargetRegistry;
class RoutineRunner;
class RunState;
class Scene;
class TweenManager;
class UiRenderer;

// The services an engine run provides. Only these (and a service a library above declares, below)
// live in the holder: anything else is reached through the object that owns it, and what a run
// keeps that is no one's service is in its RunState (engine/core/RunState.h).
template <class T>
concept EngineService =
    std::same_as<T, AudioDevice> || std::same_as<T, Engine> || std::same_as<T, EventSystem> ||
    std::same_as<T, HttpService> || std::same_as<T, Input> || std::same_as<T, Localization> ||
    std::same_as<T, PhysicsWorld> || std::same_as<T, Preferences> || std::same_as<T, RenderSystem> ||
    std::same_as<T, RenderTargetRegistry> || std::same_as<T, RoutineRunner> || std::same_as<T, RunState> ||
    std::same_as<T, Scene> || std::same_as<T, TweenManager> || std::same_as<T, UiRenderer>;

// A library above the engine puts a type of its own into the holder, as a service of the run like
// the engine's (a game's table of hooks), by declaring it next to the type:
//   namespace eng { template <> inline constexpr bool IsRunService<mygame::Hooks> = true; }
// The run keeps it (Engine::Keep) and withdraws it at shutdown; a test rig installs one through
// ServiceScope.
template <class T>
inline constexpr bool IsRunService = false;

template <class T>
concept RunService = EngineService<T> || IsRunService<T>;

// The one way to reach an engine service: Services::Get<PhysicsWorld>(). The engine fills every
// slot at start-up and empties them at shutdown; nothing else writes here except what the run keeps
// for a library above (Engine::Keep) and a test rig that builds a bare scene without an engine
// (through ServiceScope). A slot is empty while its service
// is not running (no sound device, a scene without physics): callers that can do without it use
// Get and check, callers that cannot use Require. The services are forward
// declared, so this header sits below all of them; a caller includes the service's own header.
// Main thread only, like the services themselves. Time and Random stay static facades.
class Services {
  public:
    template <RunService T>
    static T* Get() {
        return Slot<T>::service;
    }
    // For a caller that cannot do without the service: a missing one is a wiring error
    // (engine/core/Wiring.h), named by `what`, and answers none in release.
    template <RunService T>
    static T* Require(std::string_view what) {
        T* service = Slot<T>::service;
        if (!service) Wiring::Error(what);
        return service;
    }
    template <RunService T>
    static void Install(T& service) {
        Slot<T>::service = &service;
    }
    // Empties the slot if it still holds this service (a newer one may have replaced it).
    template <RunService T>
    static void Remove(T& service) {
        if (Slot<T>::service == &service) Slot<T>::service = nullptr;
    }

  private:
    template <class T>
    struct Slot {
        static inline T* service = nullptr;
    };
};

// Installs a service for as long as the scope lives, and puts back what the slot held before:
// for test rigs and tools that build a scene (or a world, a tween manager) without an engine.
template <RunService T>
class ServiceScope {
  public:
    explicit ServiceScope(T& service) : service_(service), previous_(Services::Get<T>()) {
        Services::Install(service);
    }
    ~ServiceScope() {
        if (Services::Get<T>() != &service_) return;
        if (previous_) {
            Services::Install(*previous_);
        } else {
            Services::Remove(service_);
        }
    }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

  private:
    T& service_;
    T* previous_;
};

}  // namespace eng
