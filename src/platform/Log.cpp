/*
 * Sends each log line to an optional capture list and, unless quiet, to a stderr logger; both
 * settings are globals shared by the whole process.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace lumo {

namespace {
std::vector<std::string>* g_sink = nullptr;
bool g_quiet = false;

spdlog::logger& Logger() {
    static auto logger = [] {
        auto l = spdlog::stderr_color_mt("lumo");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}

void Emit(spdlog::level::level_enum level, const std::string& m) {
    if (g_sink) g_sink->push_back(m);
    if (!g_quiet) Logger().log(level, m);
}
}  // namespace

void Log::Info(const std::string& m) {
    Emit(spdlog::level::info, m);
}
void Log::Warn(const std::string& m) {
    Emit(spdlog::level::warn, m);
}
void Log::Error(const std::string& m) {
    Emit(spdlog::level::err, m);
}
void Log::Capture(std::vector<std::string>* sink) {
    // The list is not owned: it must outlive the capture, or be detached with nullptr first.
    g_sink = sink;
}
void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

}  // namespace lumo
