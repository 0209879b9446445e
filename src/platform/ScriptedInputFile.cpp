/*
 * Reads a text script of timed input into a list of events, then queues that list on a
 * ScriptedInput. Load fetches the file's text and passes it to Parse, which strips comments and
 * blanks and gives each remaining line to ParseLine. The first bad line ends the parse with a
 * reason and no script, so AddTo never sees half a file. KeyCode turns key names into codes during
 * the parse, which means an unknown name is reported before anything plays.
 */
#include "platform/ScriptedInputFile.h"

#include <SDL_keycode.h>
#include <strings.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/ScriptedInput.h"
#include "platform/SdlLibrary.h"

namespace lumo {

namespace {

// The whole word must be a finite number: "1.5s" stops short of the end and is refused, and "inf"
// and "nan", which from_chars accepts, fail the last test.
bool ReadNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Stream formatting keeps messages short: 1080 prints as "1080", where std::to_string would give
// "1080.000000".
std::string Shown(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// The reason a line is wrong, or "" when `e` holds it.
std::string ParseLine(const std::string& text, double previous, ScriptedInputFile::Event& e) {
    std::istringstream in(text);
    std::string time, kind;
    in >> time >> kind;
    if (!ReadNumber(time, e.seconds)) return "the time '" + time + "' is not a number of seconds";
    if (e.seconds < 0) return "the time " + time + " is before the start";
    // Equal times pass, so a press and a release may share a moment; they keep their file order
    // when queued.
    if (e.seconds < previous)
        return "the time " + time + " goes back (the line before is at " + Shown(previous) + ")";
    if (kind.empty()) return "no event after the time";

    using Kind = ScriptedInputFile::Event::Kind;
    if (kind == "key") {
        std::string name;
        // Takes the rest of the line rather than one word, because names such as "AC Back" contain
        // a space.
        std::getline(in, name);
        name = Trim(name);
        if (name.empty()) return "key needs a key name (Escape, Space, F11 ...)";
        e.kind = Kind::Key;
        e.keyCode = ScriptedInputFile::KeyCode(name);
        if (e.keyCode == 0) return "unknown key name '" + name + "'";
        return {};
    }
    if (kind == "press")
        e.kind = Kind::Press;
    else if (kind == "move")
        e.kind = Kind::Move;
    else if (kind == "release")
        e.kind = Kind::Release;
    else if (kind == "right")
        e.kind = Kind::Right;
    else
        return "unknown event '" + kind + "' (press, move, release, right or key)";

    std::string xs, ys, extra;
    in >> xs >> ys >> extra;
    // Words missing from the line stay empty, so testing ys alone catches both a lone X and no
    // position at all.
    if (ys.empty()) return kind + " needs X and Y in canvas pixels";
    if (!extra.empty()) return "unexpected '" + extra + "' after the position";
    double x = 0, y = 0;
    if (!ReadNumber(xs, x)) return "X '" + xs + "' is not a number";
    if (!ReadNumber(ys, y)) return "Y '" + ys + "' is not a number";
    // The upper edge is outside: 1079.5 is accepted and 1080 is refused.
    if (x < 0 || x >= ScriptedInputFile::CANVAS_WIDTH)
        return "X " + xs + " is off the canvas (0 to " + Shown(ScriptedInputFile::CANVAS_WIDTH) + ")";
    if (y < 0 || y >= ScriptedInputFile::CANVAS_HEIGHT)
        return "Y " + ys + " is off the canvas (0 to " + Shown(ScriptedInputFile::CANVAS_HEIGHT) + ")";
    e.position = {float(x), float(y)};
    return {};
}

}  // namespace

std::optional<ScriptedInputFile> ScriptedInputFile::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // On Linux a folder can be opened like a file and fails only when read, so it is ruled out
    // first. With ec passed, a missing path gives false instead of throwing, and the open below
    // reports it.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not an input script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail state on `text`, not on `in`, so it gets through to Parse and is
    // reported there as holding no events.
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return Parse(text.str(), path, error);
}

std::optional<ScriptedInputFile> ScriptedInputFile::Parse(const std::string& text, const std::string& path,
                                                          std::string& error) {
    ScriptedInputFile script;
    script.path = path;
    std::istringstream in(text);
    double previous = 0;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the one an editor shows.
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line. Trim also removes the
        // '\r' that getline leaves in files with Windows line endings.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        Event e{};
        e.line = number;
        const std::string reason = ParseLine(line, previous, e);
        if (!reason.empty()) {
            error = path + ":" + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        previous = e.seconds;
        script.events.push_back(e);
    }
    if (script.events.empty()) {
        error = path + ": holds no input events";
        return std::nullopt;
    }
    return script;
}

// Tries the cheapest source first: a single ASCII character, then the table, then SDL. A result of
// 0 means no key, and ParseLine turns it into an error.
int ScriptedInputFile::KeyCode(const std::string& name) {
    // The keys the game answers to are read here, so a script of them plays without loading SDL; one
    // character is its own code (letters in lower case). Other names are SDL's to read.
    struct Named {
        const char* name;
        SDL_Keycode code;
    };
    static constexpr Named kNamed[] = {
        {"Escape", SDLK_ESCAPE}, {"AC Back", SDLK_AC_BACK}, {"Space", SDLK_SPACE},
        {"F11", SDLK_F11},       {"Keypad 1", SDLK_KP_1},   {"Keypad 2", SDLK_KP_2},
        {"Keypad 3", SDLK_KP_3}, {"Keypad 4", SDLK_KP_4},   {"Keypad 5", SDLK_KP_5},
    };
    if (name.size() == 1 && name[0] > 0 && static_cast<unsigned char>(name[0]) < 0x80) {
        const char c = name[0];
        // SDL's letter codes are the lower-case characters, so "F" and "f" both give 'f'.
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    }
    // strcasecmp stops at a zero byte, so a name with one inside could match on its first part
    // alone; the find rules that out.
    for (const Named& k : kNamed)
        if (strcasecmp(name.c_str(), k.name) == 0 && name.find('\0') == std::string::npos) return int(k.code);
    const SdlLibrary& sdl = SdlLibrary::Get();
    if (sdl.ok()) return int(sdl.GetKeyFromName(name.c_str()));
    // If SDL cannot be loaded the caller gets the same 0 as for an unknown name, so the log is
    // where the real cause shows.
    Log::Error("Could not read the key name '" + name + "': " + sdl.error());
    return 0;
}

// The sum converts to a When in seconds, so these events go in the time-keyed queue: with
// startSeconds 2, a line at 1.5 falls due at 3.5 s of game time.
void ScriptedInputFile::AddTo(ScriptedInput& input, double startSeconds) const {
    for (const Event& e : events) {
        const double at = startSeconds + e.seconds;
        switch (e.kind) {
            case Event::Kind::Press:
                input.Down(e.position, at);
                break;
            case Event::Kind::Move:
                input.Move(e.position, at);
                break;
            case Event::Kind::Release:
                input.Up(e.position, at);
                break;
            case Event::Kind::Right:
                input.Secondary(e.position, at);
                break;
            case Event::Kind::Key:
                input.Key(e.keyCode, at);
                break;
        }
    }
}

}  // namespace lumo
