#include "bench/game/Scenarios.h"

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "bench/alloc/HeapOwners.h"
#include "bench/game/BenchReport.h"
#include "bench/game/BenchSession.h"
#include "bench/game/FrameSamples.h"
#include "bench/game/Percentiles.h"
#include "engine/core/DriverTime.h"
#include "engine/gfx/GraphicsMemory.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/bot/AutoPlayer.h"
#include "game/cleaning/spray/PaintCleaner.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/CleanStep.h"
#include "game/data/player/PlayerMan.h"
#include "game/effects/EffectMan.h"
#include "game/rules/GameMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/screens/chest/TavrinBoxItemComponent.h"
#include "game/screens/store/TavrinStoreComponent.h"

namespace scenarios {
namespace {

using nlohmann::json;

constexpr const char* GameScene = "Tavrin_GameScene";
// A level needs a few thousand frames at most; a run that takes longer is stuck.
constexpr int64_t FramesPerLevelCap = 20000;

json Failure(const std::string& why) {
    return {{"ok", false}, {"error", why}};
}

// Resident memory now, from the kernel's page counts.
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Resident pages of the software renderer's own code (Mesa's drivers and LLVM, which llvmpipe
// compiles shaders with): memory a phone's GPU driver would not take from the game.
double SoftwareRendererCodeMegabytes() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool renderer = false;
    long kilobytes = 0;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
            renderer = line.find("libLLVM") != std::string::npos || line.find("/dri/") != std::string::npos;
        } else if (renderer && line.rfind("Rss:", 0) == 0) {
            kilobytes += std::strtol(line.c_str() + 4, nullptr, 10);
        }
    }
    return static_cast<double>(kilobytes) / 1024.0;
}

double Megabytes(int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The graphics memory we ask of the device now: textures and render targets' colour, their depth
// buffers, and the meshes' vertex and index buffers.
double GraphicsMegabytes() {
    return Megabytes(eng::Texture::LiveBytes() + eng::RenderTarget::DepthLiveBytes() +
                     eng::Mesh::LiveBytes());
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The level the bot run plays a second time after the last, to judge growth on like with like.
constexpr int ReplayedLevel = 5;

// The graphics memory alive now by kind: textures, render targets' colour, depth buffers, meshes.
json GraphicsByKind() {
    json kinds = json::object();
    for (eng::GraphicsKind kind : {eng::GraphicsKind::Texture, eng::GraphicsKind::RenderTarget,
                                   eng::GraphicsKind::Depth, eng::GraphicsKind::Mesh})
        kinds[eng::GraphicsMemory::KindName(kind)] = Megabytes(eng::GraphicsMemory::LiveBytes(kind));
    return kinds;
}

// The graphics memory alive now by what it is ("texture: Tavrin/Textures/Glass.png"), with how
// many allocations go by that name; a loaded picture's file is named from below its asset root.
json GraphicsByName() {
    std::map<std::string, std::pair<int, int64_t>> named;
    for (const eng::GraphicsAllocation& a : eng::GraphicsMemory::Live()) {
        std::string name = a.name.empty() ? "(unnamed)" : a.name;
        for (const std::string& root : eng::Resources::Roots()) {
            if (name.size() > root.size() && name.compare(0, root.size(), root) == 0 &&
                name[root.size()] == '/') {
                name = name.substr(root.size() + 1);
                break;
            }
        }
        auto& [count, bytes] = named[std::string(eng::GraphicsMemory::KindName(a.kind)) + ": " + name];
        ++count;
        bytes += a.bytes;
    }
    json out = json::object();
    for (const auto& [name, entry] : named)
        out[name] = {{"count", entry.first}, {"MB", Megabytes(entry.second)}};
    return out;
}

// Everything the memory rows compare at one moment of the run.
json MemoryMoment(HeapOwnersFunction owners) {
    json moment = json::object();
    // The heap first, before this moment's own record takes any.
    if (owners) {
        HeapOwners heap;
        owners(&heap);
        moment["heap"] = {{"oursMB", Megabytes(heap.ours)},
                          {"runtimeMB", Megabytes(heap.runtime)},
                          {"driverMB", Megabytes(heap.driver)},
                          {"blocks", heap.blocks}};
    }
    moment["residentMB"] = ResidentMegabytes();
    moment["graphicsMB"] = GraphicsMegabytes();
    moment["byKindMB"] = GraphicsByKind();
    moment["byName"] = GraphicsByName();
    return moment;
}

// The graphics allocations that differ between two moments, largest difference first.
json Changes(const json& from, const json& to) {
    const json& a = from.value("byName", json::object());
    const json& b = to.value("byName", json::object());
    std::vector<json> changes;
    auto add = [&](const std::string& name) {
        const json none = {{"count", 0}, {"MB", 0.0}};
        const json& x = a.contains(name) ? a[name] : none;
        const json& y = b.contains(name) ? b[name] : none;
        if (x == y) return;
        changes.push_back({{"what", name},
                           {"fromMB", x["MB"]},
                           {"toMB", y["MB"]},
                           {"fromCount", x["count"]},
                           {"toCount", y["count"]}});
    };
    for (const auto& [name, v] : a.items()) add(name);
    for (const auto& [name, v] : b.items())
        if (!a.contains(name)) add(name);
    std::sort(changes.begin(), changes.end(), [](const json& x, const json& y) {
        return std::abs(x["toMB"].get<double>() - x["fromMB"].get<double>()) >
               std::abs(y["toMB"].get<double>() - y["fromMB"].get<double>());
    });
    return changes;
}

// The bench waits for the level to take touches and for its tool to come to rest.
bool WaitForPlay(BenchSession& session, int settleFrames = 40) {
    if (!session.FramesUntil([] { return BenchSession::InPlay(); }, FramesPerLevelCap)) return false;
    for (int i = 0; i < settleFrames; ++i) session.Frame();
    return BenchSession::InPlay();
}

glm::vec2 ScreenMiddle(BenchSession& session) {
    return {static_cast<float>(session.Engine().Width()) * 0.5f,
            static_cast<float>(session.Engine().Height()) * 0.5f};
}

}  // namespace

json Stages(int width, int height, int levels, int first) {
    BenchSession session;
    if (!session.Start({width, height, first, 1.0f / 60.0f, true})) return Failure("the game did not start");
    game::AutoPlayer* bot = session.Bot();
    if (!bot) return Failure("no bot");
    std::array<FrameSamples, 3> perStage;
    // By reference: a new level's view may be made where the last one's memory was.
    eng::Ref<game::TavrinGameView> lastView;
    int inPlayOfView = 0;
    const int64_t cap = FramesPerLevelCap * levels;
    for (int64_t frame = 0; frame < cap && bot->LevelsWon() < levels; ++frame) {
        session.Frame();
        game::TavrinGameView* view = BenchSession::View();
        if (view != lastView.Get() || !lastView.Get()) {
            lastView = eng::Ref<game::TavrinGameView>(view);
            inPlayOfView = 0;
        }
        if (!BenchSession::InPlay()) continue;
        // The first frames of a level still finish its loading; that is the level load's cost.
        if (++inPlayOfView <= 2) continue;
        perStage[static_cast<size_t>(view->cleanStep)].Add(session.LastTimes(), session.LastGfx());
    }
    if (bot->LevelsWon() < levels)
        return Failure("the bot won only " + std::to_string(bot->LevelsWon()) + " levels");
    json stages = json::object();
    const char* names[] = {"scrape", "spray", "wipe"};
    for (size_t i = 0; i < perStage.size(); ++i) {
        if (perStage[i].Count() > 0) stages[names[i]] = perStage[i].Summary();
    }
    return {{"ok", true}, {"levels", levels}, {"first", first}, {"stages", stages}};
}

json Spray(int width, int height, float seconds) {
    BenchSession session;
    if (!session.Start({width, height, 1, 1.0f / 60.0f, true})) return Failure("the game did not start");
    // The bot scrapes level 1; the bench takes over when the spray bottle comes.
    const bool spraying = session.FramesUntil(
        [] { return BenchSession::InPlay() && BenchSession::View()->cleanStep == game::CleanStep::Step2; },
        FramesPerLevelCap);
    if (!spraying) return Failure("the spray stage never came");
    if (game::AutoPlayer* bot = session.Bot()) session.Engine().GetScene().Destroy(&bot->GetSceneObject());
    for (int i = 0; i < 40; ++i) session.Frame();

    // Small circles over one patch: the foam piles up there, far from the stage's threshold.
    const glm::vec2 middle = ScreenMiddle(session);
    const float radius = static_cast<float>(width) * 0.03f;
    float angle = 0;
    auto finger = [&] { return middle + radius * glm::vec2(std::cos(angle), std::sin(angle)); };
    session.FingerDown(finger());
    const int warmFrames = static_cast<int>(seconds * 60.0f);
    const int measuredFrames = 600;
    FrameSamples samples;
    for (int frame = 0; frame < warmFrames + measuredFrames; ++frame) {
        angle += 0.08f;
        session.FingerMove(finger());
        session.Frame();
        const game::TavrinGameView* view = BenchSession::View();
        if (!BenchSession::InPlay() || view->cleanStep != game::CleanStep::Step2) {
            return Failure("the spray stage ended after " + std::to_string(frame / 60) + " s of spraying");
        }
        if (frame >= warmFrames) samples.Add(session.LastTimes(), session.LastGfx());
    }
    session.FingerUp(finger());
    size_t bubbles = 0;
    if (const game::PaintCleaner* cleaner = game::PaintCleaner::Instance.Get())
        bubbles = cleaner->GetSceneObject().ChildCount();
    return {{"ok", true}, {"bubbles", bubbles}, {"frames", samples.Summary()}};
}

json Flight(int width, int height) {
    BenchSession session;
    if (!session.Start({width, height, 1, 1.0f / 60.0f, false})) return Failure("the game did not start");
    if (!WaitForPlay(session)) return Failure("the level never came into play");
    game::EffectMan* effects = game::EffectMan::Instance();
    const auto icon = eng::Resources::Load<eng::Template>(game::AppConstant::GamePrefix() +
                                                          game::EffectMan::DiamondViewPath);
    if (!effects || !icon) return Failure("no reward flight or no diamond icon");
    // From the middle of the screen to the diamond counter's corner, as the result view pays.
    const glm::vec2 middle = ScreenMiddle(session);
    const glm::vec3 source(middle, 0);
    const glm::vec3 target(static_cast<float>(width) * 0.12f, static_cast<float>(height) * 0.94f, 0);
    constexpr int Flights = 5;
    FrameSamples samples;
    for (int flight = 0; flight < Flights; ++flight) {
        bool landed = false;
        effects->Play(0, icon, source, target, 10, [&](int32_t what) {
            if (what == game::EffectMan::AllLanded) landed = true;
        });
        for (int frame = 0; frame < 600 && !landed; ++frame) {
            session.Frame();
            samples.Add(session.LastTimes(), session.LastGfx());
        }
        if (!landed) return Failure("a flight never landed");
    }
    return {{"ok", true}, {"flights", Flights}, {"frames", samples.Summary()}};
}

json Store(int width, int height) {
    BenchSession session;
    if (!session.Start({width, height, 1, 1.0f / 60.0f, false})) return Failure("the game did not start");
    if (!WaitForPlay(session)) return Failure("the level never came into play");
    game::PlayerMan* player = game::PlayerMan::Instance();
    if (!player) return Failure("no player record");
    // Every picture of both first pages shows: the heaviest page the store can draw.
    for (int32_t id = 1; id <= 18; ++id) {
        player->SetClaimedSkin(id, game::ItemType::SKIN);
        player->SetClaimedSkin(id, game::ItemType::EGG_SKIN);
    }
    player->AddDiamonds(5000, "bench", "", 0, false);
    game::TavrinStoreComponent* store = game::TavrinStoreComponent::CreateAndPop(game::ItemType::SKIN);
    if (!store) return Failure("the skin store did not open");
    const eng::Ref<game::TavrinStoreComponent> open(store);
    for (int i = 0; i < 30; ++i) session.Frame();  // the pop-in
    FrameSamples samples;
    for (int flip = 0; flip < 6; ++flip) {
        if (game::TavrinStoreComponent* live = open.Get(); live && live->skinTab.pageView)
            live->skinTab.pageView->pageTo(flip % 2);
        for (int frame = 0; frame < 60; ++frame) {
            session.Frame();
            samples.Add(session.LastTimes(), session.LastGfx());
        }
    }
    if (!open) return Failure("the skin store closed by itself");
    return {{"ok", true}, {"frames", samples.Summary()}};
}

json ChestRoom(int width, int height) {
    BenchSession session;
    if (!session.Start({width, height, 1, 1.0f / 60.0f, false})) return Failure("the game did not start");
    if (!WaitForPlay(session)) return Failure("the level never came into play");
    eng::SceneObject* canvas = session.Engine().GetScene().Find(game::EffectMan::CanvasName);
    if (!canvas) return Failure("no interface root");
    auto iconsFlying = [canvas] {
        return std::any_of(canvas->Children().begin(), canvas->Children().end(), [](const auto& child) {
            return child->Name() == "DiamondView" && !child->IsBeingDestroyed();
        });
    };
    constexpr int Rooms = 3;
    FrameSamples samples;
    for (int round = 0; round < Rooms; ++round) {
        bool closed = false;
        game::TavrinBoxComponent::CreateAndPop([&closed] { closed = true; });
        const eng::Ref<game::TavrinBoxComponent> room(game::TavrinBoxComponent::instance());
        game::GameMan* rules = game::GameMan::Instance();
        if (!room || !rules) return Failure("the chest room did not open");
        for (int i = 0; i < 30; ++i) session.Frame();  // the pop-in
        // Every chest open, so the flight starts over the fullest room, its lids and rewards shown.
        rules->currentKeyCount = game::TavrinBoxComponent::BoxCount;
        for (const eng::Ref<eng::SceneObject>& cell : room->cells) {
            if (auto* chest = cell ? cell->GetComponent<game::TavrinBoxItemComponent>() : nullptr)
                chest->BoxClicked();
        }
        for (int i = 0; i < 60; ++i) session.Frame();  // the lids and sparkles settle
        room->AllCompletedClicked();
        // The frames of the payout flight: from the close until the last icon has landed.
        bool seen = false;
        for (int frame = 0; frame < 600; ++frame) {
            session.Frame();
            const bool flying = iconsFlying();
            seen = seen || flying;
            if (seen && !flying) break;
            samples.Add(session.LastTimes(), session.LastGfx());
        }
        if (!seen) return Failure("the payout flight never started");
        if (!session.FramesUntil([&closed] { return closed; }, 180)) return Failure("the room did not close");
    }
    return {{"ok", true}, {"rooms", Rooms}, {"frames", samples.Summary()}};
}

json LevelLoads(int width, int height, int levels) {
    BenchSession session;
    if (!session.Start({width, height, 1, 1.0f / 60.0f, false})) return Failure("the game did not start");
    if (!WaitForPlay(session)) return Failure("level 1 never came into play");
    std::vector<double> loads;
    for (int32_t level = 1; level <= levels; ++level) {
        game::PlayerMan* player = game::PlayerMan::Instance();
        if (!player) return Failure("no player record");
        player->ForceSetLevel(level);
        const eng::Ref<game::TavrinGameView> before(BenchSession::View());
        const int64_t begin = eng::DriverTime::WallNanoseconds();
        session.Engine().GetScene().LoadScene(GameScene);
        const bool shown = session.FramesUntil(
            [&] {
                const game::TavrinGameView* view = BenchSession::View();
                return !before.Get() && view && view->levelComp.Get();
            },
            600);
        if (!shown) return Failure("level " + std::to_string(level) + " did not load");
        loads.push_back(Percentiles::Milliseconds(eng::DriverTime::WallNanoseconds() - begin));
        for (int i = 0; i < 30; ++i) session.Frame();
    }
    return {{"ok", true}, {"levels", levels}, {"load", Percentiles::Spread(loads)}};
}

json Saves() {
    BenchSession session;
    if (!session.Start({360, 640, 1, 1.0f / 60.0f, false})) return Failure("the game did not start");
    if (!WaitForPlay(session, 5)) return Failure("the level never came into play");
    game::PlayerMan* player = game::PlayerMan::Instance();
    if (!player) return Failure("no player record");
    // A record some weeks into the game: most skins of both catalogues owned.
    for (int32_t id = 1; id <= 60; ++id) {
        player->SetClaimedSkin(id, game::ItemType::SKIN);
        player->SetClaimedSkin(id, game::ItemType::EGG_SKIN);
    }
    std::vector<double> saves;
    for (int i = 0; i < 400; ++i) {
        player->SetLevel(10 + i % 2);  // a real change each time
        const int64_t begin = eng::DriverTime::WallNanoseconds();
        player->FlushToStorage();
        saves.push_back(Percentiles::Milliseconds(eng::DriverTime::WallNanoseconds() - begin));
    }
    // A record grown past any real one: a save must cost in proportion to what it writes, so ten
    // times the entries is ten times the time, never a hundred.
    json big = json::object();
    for (const int32_t entries : {BenchReport::BigRecordEntries / 10, BenchReport::BigRecordEntries}) {
        for (int32_t level = 1; level <= entries; ++level) player->AddKeyCollectedLevel(level);
        std::vector<double> bigSaves;
        for (int i = 0; i < 5; ++i) {
            player->SetLevel(10 + i % 2);
            const int64_t begin = eng::DriverTime::WallNanoseconds();
            player->FlushToStorage();
            bigSaves.push_back(Percentiles::Milliseconds(eng::DriverTime::WallNanoseconds() - begin));
        }
        big[std::to_string(entries)] = Percentiles::Spread(bigSaves);
    }
    return {{"ok", true}, {"save", Percentiles::Spread(saves)}, {"bigRecord", big}};
}

json StartupChild() {
    BenchSession session;
    BenchSession::Options options;
    options.frameSeconds = 0;  // real frame times, as on a phone
    if (!session.Start(options)) return Failure("the game did not start");
    if (!session.FramesUntil([] { return BenchSession::InPlay(); }, 2000))
        return Failure("the level never came into play");
    return {{"ok", true}, {"interactiveAt", eng::DriverTime::WallNanoseconds()}};
}

json BotRun(int width, int height, int levels) {
    BenchSession session;
    if (!session.Start({width, height, 1, 0.033f, true})) return Failure("the game did not start");
    game::AutoPlayer* bot = session.Bot();
    if (!bot) return Failure("no bot");
    const int64_t begin = eng::DriverTime::WallNanoseconds();
    // Memory as each level is won shows whether anything piles up from level to level: resident
    // pages, the graphics memory we allocate, and (with the heap counter preloaded) the heap by owner.
    const auto owners = reinterpret_cast<HeapOwnersFunction>(dlsym(RTLD_DEFAULT, HeapOwnersSymbol));
    std::vector<double> residentAfterLevel, graphicsAfterLevel, heapOursAfterLevel, heapDriverAfterLevel,
        heapRuntimeAfterLevel;
    json graphicsByKind = json::object();
    json replayedFirst, lastWon;
    double graphicsPeak = 0;
    const bool done = session.FramesUntil(
        [&] {
            graphicsPeak = std::max(graphicsPeak, GraphicsMegabytes());
            while (static_cast<int>(residentAfterLevel.size()) < bot->LevelsWon()) {
                residentAfterLevel.push_back(ResidentMegabytes());
                graphicsAfterLevel.push_back(GraphicsMegabytes());
                for (const json kinds = GraphicsByKind(); const auto& [kind, mb] : kinds.items())
                    graphicsByKind[kind].push_back(mb);
                if (owners) {
                    HeapOwners heap;
                    owners(&heap);
                    heapOursAfterLevel.push_back(Megabytes(heap.ours));
                    heapDriverAfterLevel.push_back(Megabytes(heap.driver));
                    heapRuntimeAfterLevel.push_back(Megabytes(heap.runtime));
                }
                const int won = static_cast<int>(residentAfterLevel.size());
                if (won == ReplayedLevel) replayedFirst = MemoryMoment(owners);
                if (won == levels) lastWon = MemoryMoment(owners);
            }
            return bot->LevelsWon() >= levels;
        },
        FramesPerLevelCap * levels);
    if (!done) return Failure("the bot won only " + std::to_string(bot->LevelsWon()) + " levels");
    json result = {{"ok", true}, {"levels", bot->LevelsWon()}};

    // The same level once more, after all the others: the same content at the same moment of
    // its play, so what differs from its first visit is what the run piled up, not what the
    // levels draw. The level before it is played again too, so that level 5 follows the same
    // level and the same win as on its first visit.
    if (levels > ReplayedLevel) {
        const eng::Ref<game::TavrinGameView> last(BenchSession::View());
        // The bot moves on to the next level; the replay replaces that as a player's pick would.
        if (!session.FramesUntil([&] { return BenchSession::InPlay() && BenchSession::View() != last.Get(); },
                                 FramesPerLevelCap))
            return Failure("no level came after level " + std::to_string(levels));
        game::PlayerMan* player = game::PlayerMan::Instance();
        if (!player) return Failure("no player record");
        player->ForceSetLevel(ReplayedLevel - 1);
        session.Engine().GetScene().LoadScene(GameScene);
        const int wonBefore = bot->LevelsWon();
        if (!session.FramesUntil([&] { return bot->LevelsWon() >= wonBefore + 2; }, 2 * FramesPerLevelCap))
            return Failure("the bot did not win levels " + std::to_string(ReplayedLevel - 1) + " and " +
                           std::to_string(ReplayedLevel) + " again");
        const game::TavrinGameView* view = BenchSession::View();
        if (!view || view->levelId != ReplayedLevel)
            return Failure("the replay ended on level " + std::to_string(view ? view->levelId : 0));
        json again = MemoryMoment(owners);
        result["replay"] = {{"level", ReplayedLevel},
                            {"first", replayedFirst},
                            {"again", again},
                            {"changes", Changes(replayedFirst, again)}};
        result["lastChanges"] = Changes(replayedFirst, lastWon);
    }
    json heap = json::object();
    if (owners) {
        heap = {{"oursAfterLevelMB", heapOursAfterLevel},
                {"driverAfterLevelMB", heapDriverAfterLevel},
                {"runtimeAfterLevelMB", heapRuntimeAfterLevel}};
    }
    result.update(
        {{"graphicsPeakMB", graphicsPeak},
         {"graphicsAfterLevelMB", graphicsAfterLevel},
         {"graphicsByKindAfterLevelMB", graphicsByKind},
         {"meshesPeakMB", Megabytes(eng::Mesh::PeakLiveBytes())},
         {"depthPeakMB", Megabytes(eng::RenderTarget::DepthPeakLiveBytes())},
         {"heap", heap},
         {"seconds", Percentiles::Milliseconds(eng::DriverTime::WallNanoseconds() - begin) / 1000.0},
         {"peakMB", PeakMegabytes()},
         {"rendererCodeMB", SoftwareRendererCodeMegabytes()},
         {"texturesPeakMB", static_cast<double>(eng::Texture::PeakLiveBytes()) / (1024.0 * 1024.0)},
         {"residentAfterLevelMB", residentAfterLevel}});
    return result;
}

json LevelSwaps(int width, int height, int levels) {
    BenchSession session;
    if (!session.Start({width, height, 1, 1.0f / 60.0f, false})) return Failure("the game did not start");
    if (!WaitForPlay(session)) return Failure("level 1 never came into play");
    const auto owners = reinterpret_cast<HeapOwnersFunction>(dlsym(RTLD_DEFAULT, HeapOwnersSymbol));
    // Level 5, then the last, then level 5 twice: what the last level left behind shows on the
    // first return, and whether it goes shows on the second.
    json moments = json::array();
    for (int32_t level : {ReplayedLevel, levels, ReplayedLevel, ReplayedLevel}) {
        game::PlayerMan* player = game::PlayerMan::Instance();
        if (!player) return Failure("no player record");
        player->ForceSetLevel(level);
        const eng::Ref<game::TavrinGameView> before(BenchSession::View());
        session.Engine().GetScene().LoadScene(GameScene);
        if (!session.FramesUntil([&] { return !before.Get() && BenchSession::InPlay(); }, 2000))
            return Failure("level " + std::to_string(level) + " did not come into play");
        for (int i = 0; i < 60; ++i) session.Frame();
        json moment = MemoryMoment(owners);
        moment["level"] = level;
        moments.push_back(moment);
    }
    return {{"ok", true},
            {"graphicsMB",
             {moments[0]["graphicsMB"], moments[1]["graphicsMB"], moments[2]["graphicsMB"],
              moments[3]["graphicsMB"]}},
            {"moments", moments},
            {"firstToLast", Changes(moments[0], moments[1])},
            {"firstToReturn", Changes(moments[0], moments[2])},
            {"firstToSecondReturn", Changes(moments[0], moments[3])}};
}

}  // namespace scenarios
