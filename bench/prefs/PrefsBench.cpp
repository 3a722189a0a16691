/*
 * Measures saving and loading one JSON record through the preferences store. Each benchmark opens
 * its own store in a new temporary folder, which is deleted with it. A store that fails to open
 * ends the benchmark with an error instead of a timing.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Preferences.h"

namespace {

// About the size of the player record as the game writes it after every change.
std::string PlayerRecord(int level) {
    std::string json =
        "{\"level\":" + std::to_string(level) +
        ",\"diamonds\":1250,\"createDt\":1700000000000,\"rated\":false,\"allSkinMap\":{\"SKIN\":{";
    // Ids 1 to 95 each end in a comma; 96 is added apart, without one, to keep the JSON valid.
    for (int id = 1; id <= 95; ++id) json += "\"" + std::to_string(id) + "\":true,";
    json += "\"96\":false},\"EGG_SKIN\":{";
    for (int id = 1; id <= 95; ++id) json += "\"" + std::to_string(id) + "\":true,";
    json += "\"96\":false}},\"abTestGroup\":{\"Box\":\"a\",\"Audio\":\"b\",\"Speed\":\"a\"},";
    json += "\"lastRandomLevelIds\":[12,31,7],\"randomLevelId\":31,\"skinPercent\":0.35}";
    return json;
}

class BenchStore {
  public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-bench-prefs-XXXXXX").string();
        // mkdtemp fills in the X's in place. On failure dir_ stays empty, so nothing is opened and
        // nothing is removed later.
        if (mkdtemp(pattern.data())) dir_ = pattern;
        ok_ = !dir_.empty() && prefs_.Open((std::filesystem::path(dir_) / "prefs.sqlite").string());
    }
    ~BenchStore() {
        // The store is closed before its folder is deleted. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
        prefs_.Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    bool Ok() const { return ok_; }
    eng::Preferences& Prefs() { return prefs_; }

  private:
    std::string dir_;
    eng::Preferences prefs_;
    bool ok_ = false;
};

// The cost of one save: the whole record replaced and committed.
void BM_SavePlayerRecord(benchmark::State& state) {
    BenchStore store;
    if (!store.Ok()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    // Alternating two records makes each save change the stored value. Levels 12 and 13 both have
    // two digits, so the byte counts below hold for either.
    const std::string records[] = {PlayerRecord(12), PlayerRecord(13)};
    int turn = 0;
    for (auto _ : state) {
        bool saved = store.Prefs().SetString("kestrel_loom_player_key", records[turn]);
        if (!saved) {
            state.SkipWithError("write failed");
            break;
        }
        turn ^= 1;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(records[0].size()));
    state.counters["record_bytes"] = static_cast<double>(records[0].size());
}
BENCHMARK(BM_SavePlayerRecord);

void BM_LoadPlayerRecord(benchmark::State& state) {
    BenchStore store;
    // The write is tried only on an open store, and happens once, outside the timing.
    if (!store.Ok() || !store.Prefs().SetString("kestrel_loom_player_key", PlayerRecord(12))) {
        state.SkipWithError("cannot prepare the store");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(store.Prefs().GetString("kestrel_loom_player_key"));
}
BENCHMARK(BM_LoadPlayerRecord);

}  // namespace

BENCHMARK_MAIN();
