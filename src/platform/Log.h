#pragma once
#include <string>
#include <vector>

namespace lumo {

// The game's diagnostic lines. Tests can capture them instead of (or as well as) printing.
class Log {
public:
    static void Info(const std::string& message);
    static void Warn(const std::string& message);
    static void Error(const std::string& message);
    // Sends lines to `sink` (nullptr stops capturing). Lines are still printed unless quiet.
    static void Capture(std::vector<std::string>* sink);
    static void SetQuiet(bool quiet);
};

}  // namespace lumo
