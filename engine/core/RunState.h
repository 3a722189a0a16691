#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Services.h"

namespace eng {

// What one engine run keeps besides its services: the asset roots and cache, the work waiting for
// the present, the canvas's screen, the game's values of the run, ... Each kind is a plain
// default-constructible struct of the library it belongs to (most are private to one .cpp),
// made on first use and destroyed with the run, newest first, so a second run in the same
// process starts from fresh ones. The engine makes one at the start of each run and puts it into
// eng::Services; a test rig without an engine installs its own (ServiceScope). One holder for
// all of them keeps the libraries' floors: this one knows none of the kinds it holds.
// Main thread only.
class RunState {
  public:
    RunState() = default;
    ~RunState() { Clear(); }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // This run's T, made on first use.
    template <class T>
    T& Get() {
        if (T* part = Find<T>()) return *part;
        auto holder = std::make_unique<Holder<T>>();
        T& value = holder->value;
        parts_.push_back({std::type_index(typeid(T)), std::move(holder)});
        return value;
    }
    // This run's T if it was made.
    template <class T>
    T* Find() const {
        for (const Entry& entry : parts_) {
            if (entry.type == typeid(T)) return &static_cast<Holder<T>*>(entry.part.get())->value;
        }
        return nullptr;
    }
    // How many kinds were made.
    size_t Count() const { return parts_.size(); }
    // Destroys every part, newest first. A part whose destructor asks for another finds the
    // older ones still there.
    void Clear() {
        while (!parts_.empty()) {
            std::unique_ptr<Part> last = std::move(parts_.back().part);
            parts_.pop_back();
            last.reset();
        }
    }

    // The running one's T, made on first use; none while no run is installed.
    template <class T>
    static T* Of() {
        RunState* run = Services::Get<RunState>();
        return run ? &run->Get<T>() : nullptr;
    }
    // For a caller that cannot do without the run (a write that would be lost): none is a wiring
    // error named by `what`.
    template <class T>
    static T* Require(std::string_view what) {
        RunState* run = Services::Require<RunState>(what);
        return run ? &run->Get<T>() : nullptr;
    }
    // The running one's T to read; with no run, T as every run starts.
    template <class T>
    static const T& Read() {
        if (const T* part = Of<T>()) return *part;
        static const T start{};
        return start;
    }

    // Whether the running one has yet to say `what` (a warning given once a run), marking it said.
    // With no run there is nothing to remember it in: always.
    static bool FirstTime(std::string_view what) {
        Said* said = Of<Said>();
        return !said || said->lines.emplace(what).second;
    }

  private:
    struct Said {
        std::set<std::string, std::less<>> lines;
    };
    struct Part {
        virtual ~Part() = default;
    };
    template <class T>
    struct Holder final : Part {
        T value{};
    };
    struct Entry {
        std::type_index type;
        std::unique_ptr<Part> part;
    };
    std::vector<Entry> parts_;
};

}  // namespace eng
