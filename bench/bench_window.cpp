// The game in a real window under a virtual display (xvfb-run), with the software renderer: how soon
// the window shows its first frame after the process starts, and a long autoplay of the busiest
// level with its frame times and peak memory, as the game's own --stats report gives them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

// The game binary sits next to this program in the build folder.
std::string LumoPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./lumo") : (self.parent_path() / "lumo").string();
}

// The --stats block of one windowed run, by line name ("first frame", "worst frame", ...); empty
// when the run could not be made.
std::map<std::string, double> WindowedRun(const std::string& args) {
    std::map<std::string, double> out;
    const std::string data = (std::filesystem::temp_directory_path() / "lumo-bench-window").string();
    const std::string command = "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy xvfb-run -a '" +
                                LumoPath() + "' --data-dir '" + data + "' --stats " + args +
                                " 2>&1 >/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char line[256];
    bool inReport = false;
    while (std::fgets(line, sizeof line, p)) {
        const std::string s(line);
        if (s.rfind("lumo stats", 0) == 0) inReport = true;
        if (!inReport || s.size() < 16 || s[0] != ' ') continue;
        std::string name = s.substr(2, 13);
        name.erase(name.find_last_not_of(' ') + 1);
        out[name] = std::strtod(s.c_str() + 16, nullptr);
    }
    if (pclose(p) != 0) out.clear();
    return out;
}

bool CanRun(benchmark::State& state) {
    if (!std::filesystem::exists(LumoPath())) {
        state.SkipWithError("lumo is not built");
        return false;
    }
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        state.SkipWithError("xvfb-run is not installed");
        return false;
    }
    return true;
}

// From the process's start to the first frame on screen, level 8 asked for on the command line.
void BM_WindowFirstFrame(benchmark::State& state) {
    if (!CanRun(state)) return;
    double peak = 0;
    for (auto _ : state) {
        const auto r = WindowedRun("--level 8 --frames 2");
        if (!r.count("first frame")) {
            state.SkipWithError("no first frame reported");
            return;
        }
        state.SetIterationTime(r.at("first frame") / 1000.0);
        peak = std::max(peak, r.at("peak memory"));
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_WindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Two minutes of level 8 played by the autoplayer in the window (the level ends and its dialog
// stays up for the rest). The time is the worst frame; the counters give the rest of the report.
void BM_WindowAutoplayTwoMinutes(benchmark::State& state) {
    if (!CanRun(state)) return;
    for (auto _ : state) {
        const auto r = WindowedRun("--level 8 --autoplay --seed 1 --frames 7200");
        if (!r.count("worst frame")) {
            state.SkipWithError("no frame times reported");
            return;
        }
        state.SetIterationTime(r.at("worst frame") / 1000.0);
        for (const auto& [name, counter] :
             {std::pair{"median frame", "median_ms"}, std::pair{"99th frame", "p99_ms"},
              std::pair{"worst frame", "worst_ms"}, std::pair{"first frame", "first_frame_ms"},
              std::pair{"peak memory", "peak_MB"}, std::pair{"frames", "frames"}})
            if (r.count(name)) state.counters[counter] = r.at(name);
    }
}
BENCHMARK(BM_WindowAutoplayTwoMinutes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
