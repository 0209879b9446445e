#pragma once

namespace lumo {

class Engine;
class JourneyPlayer;
class LevelResultLine;

// `--journey N` on the command line: the autoplayer plays N levels from the first scene through the
// real screens, one result line per level.
class JourneyCommand {
public:
    // Longest look at one screen (home, map, a dialog) before the journey counts as stuck.
    static constexpr double MAX_SCREEN_SECONDS = 60;

    // Adds the autoplayer and the journey's hands to `engine` (a window or headless).
    static JourneyPlayer& Attach(Engine& engine, int levels, const LevelResultLine& line);
    // Steps at the fixed step with no rendering until the journey has played its levels. A level
    // that runs `seconds` of game time, or past the autoplayer's shot limit, stops the journey with
    // its "unfinished" line; so does a screen where nothing can be pressed for MAX_SCREEN_SECONDS
    // (exit code 1, with the scene named). A level record that cannot be used: exit code 1.
    static int RunHeadless(Engine& engine, JourneyPlayer& journey, LevelResultLine& line, double seconds);
};

}  // namespace lumo
