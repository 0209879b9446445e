#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

class ScriptedInput;

// A player's input written down as text, one timed event per line, for `--input FILE`:
//
//   # seconds  event    where (canvas pixels, 1080 x 1920, origin top left)
//   1.5        move     540 1200
//   2          press    540 1200
//   2.25       release  540 1200
//   3          right    540 1700      the right button
//   4          key      Escape        a key by its SDL name (Space, F11, AC Back ...)
//
// Times are game seconds from the start of the run and never go back; `#` starts a comment. The
// whole file is checked before anything runs: the first problem is reported as "FILE:LINE: reason".
class ScriptedInputFile {
public:
    static constexpr float CANVAS_WIDTH = 1080.f;
    static constexpr float CANVAS_HEIGHT = 1920.f;

    struct Event {
        enum class Kind { Press, Move, Release, Right, Key } kind;
        double seconds = 0;
        glm::vec2 position{0.f};  // all but Key
        int keyCode = 0;          // Key: the SDL key code
        int line = 0;
    };

    std::string path;
    std::vector<Event> events;  // in file order, so in time order

    // The script in `path`, or nothing with the reason in `error`.
    static std::optional<ScriptedInputFile> Load(const std::string& path, std::string& error);
    // The same for text already read; `path` only names the source in the reason.
    static std::optional<ScriptedInputFile> Parse(const std::string& text, const std::string& path,
                                                  std::string& error);

    // The SDL key code of a key name (case does not matter), or 0 for a name SDL does not know.
    static int KeyCode(const std::string& name);

    // Queues every event on `input`, `startSeconds` of game time after its clock's zero.
    void AddTo(ScriptedInput& input, double startSeconds = 0) const;
};

}  // namespace lumo
