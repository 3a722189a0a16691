#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Where a start's time went, from the process's start to the end of the first frame that takes
// touches: phases in the order they ran, each ended by the code that finishes it, and the time
// asset loads took by kind of asset (an asset's own decode, without the assets it loads in turn).
// The engine logs it as one line ("start phases: ...") once the game has said it takes touches
// and that frame is presented, so a run on a phone can be read without a debugger. Measuring is
// a clock read per phase and two per asset load, and stops with that line. Main thread only.
class StartPhases {
  public:
    struct Phase {
        std::string name;
        int64_t nanoseconds = 0;
    };
    struct AssetKind {
        std::string kind;  // the asset's type, without its namespace ("SpriteAtlas")
        int64_t nanoseconds = 0;
        int loads = 0;
    };

    // The first line of main: the profile starts at the process's start, and its first phase is
    // the time before main (the process's own CPU time by then: loading and linking its
    // libraries, which is nearly all of it).
    static void ProcessStarted();
    // The engine run begins: a run that main did not announce (a test's, a second run in the
    // process) is measured from here.
    static void RunStarting();
    // The phase that ran since the last mark is over and is called `name`.
    static void End(std::string_view name);
    // The game takes touches from this frame on; the engine closes the profile once the frame
    // is presented (Finish).
    static void Interactive();
    static bool InteractivePending();
    // Ends the last phase as `name` and logs the profile; nothing more is measured until the
    // next run starts.
    static void Finish(std::string_view name);
    // A start is being measured.
    static bool Measuring();

    // The profile as it stands (or as it ended).
    static const std::vector<Phase>& Phases();
    static std::vector<AssetKind> Assets();
    // The monotonic clock (steady_clock, ns) when main began; 0 when main did not announce it.
    static int64_t MainAt();
    // From the start to the last mark.
    static int64_t TotalNanoseconds();
    // "start phases: before main 21 ms, ...; total 284 ms; assets: SpriteAtlas 92 ms (3), ..."
    static std::string Line();

    // Around one asset load: its time, less that of the loads it makes, counts for `kind` (a
    // type's mangled name). Costs nothing once the start is measured.
    class AssetLoad {
      public:
        explicit AssetLoad(const char* kind);
        ~AssetLoad();
        AssetLoad(const AssetLoad&) = delete;
        AssetLoad& operator=(const AssetLoad&) = delete;

      private:
        const char* kind_;
        bool counted_;
        int64_t begin_ = 0;
    };
};

}  // namespace eng
