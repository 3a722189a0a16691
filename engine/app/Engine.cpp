#include "engine/app/Engine.h"

#include <GLES3/gl3.h>

#include <filesystem>

#include "engine/app/EngineTypes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/PresentQueue.h"
#include "engine/gfx/RenderTargetRegistry.h"
#include "engine/gfx/ScreenColumn.h"
#include "engine/http/HttpService.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/text/Loc.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRenderer.h"

namespace eng {
namespace {
// Hook order inside a frame phase: input first, then whatever reads it.
constexpr int InputOrder = -1000;
constexpr int NetworkOrder = -900;

// The interface: the component types, the event system (EarlyUpdate, right after Input) and the
// canvas renderer (late in Render, after the cameras).
void InstallUi(Engine& engine) {
    RegisterUiComponents();
    // The canvases draw through the GL layer, which must be up before the first frame renders.
    if (!GfxDevice::IsReady()) GfxDevice::Init();
    // Both are hooked into the scene through AddService, so the scene has to exist by now.
    engine.AddService(std::make_shared<EventSystem>(), EventSystem::HookOrder);
    engine.AddService(std::make_shared<UiRenderer>(), UiRenderer::HookOrder);
}

// The language tables ship as "Localization/<language>.json" among the assets.
void LoadLanguageTables(Localization& localization) {
    for (const char* language : {"English", "ChineseSimplified"}) {
        if (auto file = Resources::Resolve(std::string("Localization/") + language, {".json"})) {
            localization.LoadFile(language, *file);
        } else {
            Log::Warning(std::string("no localization table for ") + language);
        }
    }
}
}  // namespace

Engine::Engine() = default;

// Does nothing more if Shutdown has already run, as that clears initialized_.
Engine::~Engine() {
    Shutdown();
}

// Only sets an atomic flag, which is all a signal handler should do; PumpEvents turns it into a
// quit request during the next frame.
void Engine::RequestQuitFromSignal() {
    signalQuit_ = true;
}

std::string Engine::DataDirFor(const EngineConfig& config) {
    std::string dataDir;
    if (!config.dataDir.empty()) {
        dataDir = config.dataDir;
    } else if (char* pref = SDL_GetPrefPath("Tavrin", "Tavrin")) {
        dataDir = pref;
        SDL_free(pref);
    } else {
        dataDir = ".";
    }
    while (dataDir.size() > 1 && dataDir.back() == '/') dataDir.pop_back();
    return dataDir;
}

bool Engine::InitDataDir() {
    dataDir_ = DataDirFor(config_);
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        Log::Error("cannot create the data folder " + dataDir_ + ": " + ec.message());
        return false;
    }
    if (config_.logFile) Log::OpenFile(dataDir_ + "/tavrin.log");
    return true;
}

bool Engine::InitVideo() {
    // The hints come before SDL_Init because the video driver and the signal handlers are settled
    // there.
    if (config_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // With both conversions off, one tap doesn't arrive a second time as a mouse click, nor a
    // click as a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps SDL from installing its own SIGINT and SIGTERM handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL cannot start video: ") + SDL_GetError());
        return false;
    }
    int w = config_.width, h = config_.height;
    // One missing dimension replaces both. On a display with 1000 usable rows, h becomes 900 and w
    // 900 * 9 / 16 = 506; headless is always 720x1280.
    if (w <= 0 || h <= 0) {
        // A phone-shaped window that fits the screen: 9:16, at most 90% of the usable height.
        SDL_Rect usable{0, 0, 720, 1280};
        if (config_.headless || SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
        h = config_.headless ? 1280 : std::min(1280, static_cast<int>(usable.h * 0.9f));
        w = h * 9 / 16;
    }
    // SDL reads these attributes when it creates the window and the context, so setting them later
    // would have no effect.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!config_.headless) flags |= SDL_WINDOW_RESIZABLE;
    window_ =
        SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Log::Error(std::string("SDL cannot open a window: ") + SDL_GetError());
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        Log::Error(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made current. Offscreen
    // runs never wait for a display refresh.
    SDL_GL_SetSwapInterval(config_.vsync && !config_.headless ? 1 : 0);
    // On a high-density display the drawable has more pixels than the window has units; ToPixels
    // bridges the two.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ <= 0 || height_ <= 0) {
        width_ = w;
        height_ = h;
    }
    Log::Info(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " + std::to_string(width_) + "x" +
              std::to_string(height_) + (config_.headless ? " offscreen" : ""));
    return true;
}

bool Engine::Init(const EngineConfig& config) {
    config_ = config;
    signalQuit_ = false;
    quitRequested_ = false;
    quitNotified_ = false;
    frameRateCap_ = {};
    if (!InitDataDir()) return false;
    if (!InitVideo()) return false;
    // From here on nothing fails. The run's state goes in before anything keeps its part there,
    // and comes out once the scene and the frame's services are gone.
    runState_ = std::make_unique<RunState>();
    Services::Install(*runState_);
    ScreenColumn::SetEnabled(config_.portraitColumn);
    GfxDevice::Init();

    std::vector<std::string> roots = config_.assetRoots;
    if (roots.empty()) roots = {TAVRIN_BUILD_ASSETS, TAVRIN_SOURCE_ASSETS};
    Resources::SetRoots(roots);
    Prefs::Open(prefs_, dataDir_);
    LoadLanguageTables(localization_);

    if (config_.seed) {
        Random::Seed(*config_.seed);
    } else {
        Random::SeedFromClock();
    }
    Time::Reset();
    Time::SetFixedFrameTime(config_.fixedFrameTime);
    input_.Reset();

    RegisterEngineTypes();
    InstallServices();
    lastCounter_ = SDL_GetPerformanceCounter();
    initialized_ = true;
    return true;
}

// Every service of a run is made, hooked into the frame and put into the services holder here,
// and nowhere else; Shutdown empties each slot just before its service goes.
void Engine::InstallServices() {
    Services::Install(*this);
    Services::Install(prefs_);
    Services::Install(input_);
    Services::Install(localization_);
    // Made before the first AddService: AddHook hooks a service only into a scene that already
    // exists.
    scene_ = std::make_unique<Scene>();
    Services::Install(*scene_);
    scene_->AddHook(&input_, InputOrder);
    AddService(std::make_shared<HttpService>(), NetworkOrder);
    physics_ = std::make_unique<PhysicsWorld>();
    physics_->Install(*scene_);
    Services::Install(*physics_);
    routines_ = std::make_unique<RoutineRunner>();
    routines_->Install(*scene_);
    Services::Install(*routines_);
    tweens_ = std::make_unique<TweenManager>();
    tweens_->Install(*scene_);
    Services::Install(*tweens_);
    // With audio off, audio_ stays null and its slot empty; Shutdown checks for that.
    if (config_.audio) {
        // Without a sound device the game still runs, silently.
        audio_ = std::make_unique<AudioDevice>();
        audio_->Open();
        audio_->Install(*scene_);
        Services::Install(*audio_);
    }
    renderTargets_ = std::make_unique<RenderTargetRegistry>();
    Services::Install(*renderTargets_);
    AddService(std::make_shared<RenderSystem>(), RenderSystem::HookOrder);
    InstallUi(*this);
}

// The scene gets a bare pointer while services_ holds the ownership, so a hook must be removed
// from the scene before services_ lets go of it.
void Engine::AddHook(std::shared_ptr<FrameHook> service, int order) {
    if (scene_) scene_->AddHook(service.get(), order);
    services_.push_back(std::move(service));
}

void Engine::Shutdown() {
    if (!initialized_) return;
    initialized_ = false;
    if (scene_) {
        NotifyQuit();
        scene_->Clear();
        routines_->Uninstall();
        tweens_->Uninstall();
        physics_->Uninstall();
        for (auto& s : services_) scene_->RemoveHook(s.get());
        scene_->RemoveHook(&input_);
    }
    // Services may hold GL objects: they go while the context is still current.
    for (auto& withdraw : withdrawHooked_) withdraw();
    withdrawHooked_.clear();
    services_.clear();
    if (audio_) {
        audio_->Uninstall();
        audio_->Close();
        Withdraw(audio_);
        audio_.reset();
    }
    Withdraw(scene_);
    scene_.reset();
    // What the run kept for the layers above goes once nothing of the scene can call it.
    while (!kept_.empty()) {
        kept_.back().withdraw();
        kept_.pop_back();
    }
    Withdraw(routines_);
    routines_.reset();
    Withdraw(tweens_);
    tweens_.reset();
    Withdraw(physics_);
    physics_.reset();
    // The run's own state (the asset cache among it) holds GL objects too. Taken out of the
    // holder first, so that whatever asks for it from here on finds no run rather than a
    // half-destroyed one.
    Withdraw(runState_);
    runState_.reset();
    // The named targets hold framebuffers: they go while the context is still current.
    Withdraw(renderTargets_);
    renderTargets_.reset();
    pacer_.Release();
    GfxDevice::Shutdown();
    input_.Reset();
    Services::Remove(prefs_);
    prefs_.Close();
    if (gl_) SDL_GL_DeleteContext(gl_);
    gl_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
    Log::CloseFile();
    Services::Remove(input_);
    Services::Remove(localization_);
    Services::Remove(*this);
}

// Scales window units to drawable pixels and flips y, since SDL counts from the top. With a
// 360x640 window on a 720x1280 drawable, (90, 160) becomes (180, 960). A window size of 0 leaves
// the scale at 1.
glm::vec2 Engine::ToPixels(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(height_) - y * sy};
}

glm::vec2 Engine::ToScreen(glm::vec2 windowPixel) const {
    return ScreenColumn::ToColumn({width_, height_}, windowPixel);
}

void Engine::NotifyPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    scene_->BroadcastPause(paused);
    // A phone may end an app in the background without a word: what is pending goes now if it can.
    if (paused) prefs_.RetryPendingWrites();
}

void Engine::NotifyFocus(bool focused) {
    scene_->BroadcastFocus(focused);
}

void Engine::NotifyQuit() {
    if (quitNotified_ || !scene_) return;
    quitNotified_ = true;
    scene_->BroadcastQuit();
}

void Engine::HandleEvent(const SDL_Event& e) {
    // The filter only observes: whatever it does with the event, the handling below still runs.
    if (eventFilter_) eventFilter_(e);
    switch (e.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            NotifyPause(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            NotifyPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    NotifyFocus(false);
                    break;
                // A desktop window that is minimised or hidden is what a phone's app in the
                // background is; coming back from either resumes.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    NotifyPause(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The touch and mouse conversions and the portrait column all depend on this
                    // size, so it is refreshed before anything else uses it.
                    SDL_GL_GetDrawableSize(window_, &width_, &height_);
                    const glm::ivec4 column = ScreenColumn::For({width_, height_});
                    Log::Info("Engine window " + std::to_string(width_) + "x" + std::to_string(height_) +
                              ", game screen " + std::to_string(column.z) + "x" + std::to_string(column.w) +
                              " at x " + std::to_string(column.x));
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                const glm::vec2 at = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // A press on the side bars of a wide window is not the game's.
                if (!ScreenColumn::Contains({width_, height_}, at)) break;
                // Set only for a press that began on the game's screen, so the moves and the
                // release of a press on the side bars are ignored.
                mouseDown_ = true;
                input_.FingerDown(0, ToScreen(at));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) {
                input_.FingerMove(
                    0, ToScreen(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // There is no column check here: a drag that ends on a side bar must still lift finger
            // 0, or the game would see it held down.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                input_.FingerUp(
                    0, ToScreen(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            }
            break;
        case SDL_KEYDOWN:
            // Android's back key arrives as AC_BACK; Escape stands in for it on the desktop.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                input_.BackKey();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch fingers are numbered after the mouse's finger 0.
            int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
            // Touch positions come as fractions of the window, so they scale straight to pixels
            // without ToPixels. With a height of 1280, y = 0.25 from the top becomes 960 from the
            // bottom.
            glm::vec2 at{e.tfinger.x * static_cast<float>(width_),
                         (1.0f - e.tfinger.y) * static_cast<float>(height_)};
            if (e.type == SDL_FINGERDOWN) {
                // A finger landing on a side bar is never added to fingersDown_, which is what
                // drops its later motion and lift below.
                if (!ScreenColumn::Contains({width_, height_}, at)) break;
                fingersDown_.insert(id);
                input_.FingerDown(id, ToScreen(at));
            } else if (!fingersDown_.contains(id)) {
                break;
            } else if (e.type == SDL_FINGERMOTION) {
                input_.FingerMove(id, ToScreen(at));
            } else {
                fingersDown_.erase(id);
                input_.FingerUp(id, ToScreen(at));
            }
            break;
        }
        default:
            break;
    }
}

void Engine::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Checked after the queue is drained, so a signal is noticed even in a frame without events.
    // The current frame still runs to its end.
    if (signalQuit_) quitRequested_ = true;
}

void Engine::Frame() {
    const int64_t wallBegin = DriverTime::WallNanoseconds();
    const int64_t cpuBegin = DriverTime::ThreadCpuNanoseconds();
    const int64_t driverBefore = DriverTime::TotalNanoseconds();
    PumpEvents();
    uint64_t now = SDL_GetPerformanceCounter();
    float real = static_cast<float>(static_cast<double>(now - lastCounter_) /
                                    static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    {
        DriverTime::Scope driver;
        // Through the device, so its cache of the bound framebuffer stays true.
        GfxDevice::SetTarget(nullptr);
    }
    // The first frame draws the screen, and then every screenEvery-th; a hook may ask for one
    // in between (a screenshot).
    GfxDevice::SetScreenDrawn(config_.screenEvery <= 1 || frames_ % config_.screenEvery == 0);
    ++frames_;
    const int64_t cpuBeforeStep = DriverTime::ThreadCpuNanoseconds();
    const int64_t driverBeforeStep = DriverTime::TotalNanoseconds();
    scene_->Step(real);
    // A save another process kept from the file is tried again here, never waited for.
    prefs_.RetryPendingWrites();
    {
        DriverTime::Scope driver;
        // Our own small draws go in behind the frame's, which is on its way by then.
        PresentQueue::Run();
        SDL_GL_SwapWindow(window_);
    }
    pacer_.EndFrame();
    HoldToTargetFrameRate();

    // The scene split its own step; the event pump counts as update, the swap and the pacing
    // wait as driver.
    lastFrameTimes_ = scene_->LastFrameTimes();
    const int64_t outsideStepDriver =
        (DriverTime::TotalNanoseconds() - driverBefore) - lastFrameTimes_.driver;
    lastFrameTimes_.update += (cpuBeforeStep - cpuBegin) - (driverBeforeStep - driverBefore);
    lastFrameTimes_.driver += outsideStepDriver;
    lastFrameTimes_.wall = DriverTime::WallNanoseconds() - wallBegin;
}

void Engine::HoldToTargetFrameRate() {
    if (config_.fixedFrameTime > 0) return;
    const double now =
        static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    const double wait = frameRateCap_.WaitAfterFrame(now);
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

// A quit asked for during a frame lets that frame and its afterFrame call finish. Frames are
// counted from 1 for each call of Run. The quit request stays set, so another Run returns at once
// until Init clears it.
void Engine::Run(int64_t maxFrames, const std::function<void(int64_t)>& afterFrame) {
    int64_t frames = 0;
    while (!quitRequested_) {
        Frame();
        ++frames;
        if (afterFrame) afterFrame(frames);
        if (maxFrames > 0 && frames >= maxFrames) break;
    }
}

}  // namespace eng
