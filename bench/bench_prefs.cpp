// Costs of the stored-value path: the first use of a key (MD5 + PBKDF2), cached reads and
// writes, a durable commit, and opening a store of realistic size at start-up.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/CPlayerPrefs.h"

namespace {

using namespace lumo;

struct MemoryPrefs {
    MemoryPrefs() {
        Log::SetQuiet(true);
        PreferenceStore::Install(std::make_unique<MemoryPreferenceStore>());
        CPlayerPrefs::ResetSwitches();
    }
};

std::string TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumo-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void BM_FirstAccessToANewKey(benchmark::State& state) {
    MemoryPrefs prefs;
    int64_t n = 0;
    for (auto _ : state) CPlayerPrefs::SetInt("first_use_" + std::to_string(n++), 1);
}
BENCHMARK(BM_FirstAccessToANewKey)->Unit(benchmark::kMicrosecond);

void BM_CachedGetInt(benchmark::State& state) {
    MemoryPrefs prefs;
    CPlayerPrefs::SetInt("coins", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(CPlayerPrefs::GetInt("coins", 10));
}
BENCHMARK(BM_CachedGetInt);

void BM_CachedSetInt(benchmark::State& state) {
    MemoryPrefs prefs;
    CPlayerPrefs::SetInt("coins", 0);
    int v = 0;
    for (auto _ : state) CPlayerPrefs::SetInt("coins", v++);
}
BENCHMARK(BM_CachedSetInt);

// One changed value committed with synchronous=FULL (the ruby balance does this on every change).
void BM_Commit(benchmark::State& state) {
    Log::SetQuiet(true);
    std::string dir = TempFolder();
    {
        auto store = SqlitePreferenceStore::Open(dir + "/prefs.sqlite");
        for (int i = 0; i < 300; ++i) store->SetString("key_" + std::to_string(i), std::string(44, 'x'));
        int v = 0;
        for (auto _ : state) {
            store->SetString("coins", std::to_string(v++));
            store->Save();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Commit)->Unit(benchmark::kMicrosecond);

// Opening a store of 300 values: the lock, the integrity check and loading every row.
void BM_OpenStore(benchmark::State& state) {
    Log::SetQuiet(true);
    std::string dir = TempFolder();
    std::string path = dir + "/prefs.sqlite";
    {
        auto store = SqlitePreferenceStore::Open(path);
        for (int i = 0; i < 300; ++i) store->SetString("key_" + std::to_string(i), std::string(44, 'x'));
    }
    for (auto _ : state) benchmark::DoNotOptimize(SqlitePreferenceStore::Open(path));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
