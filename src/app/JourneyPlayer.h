#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/FrameSystem.h"

namespace lumo {

class Button;
class Engine;
class LevelResultLine;

// `--journey N`: the autoplayer's hands outside the field. From the first scene it plays N levels
// through the real screens as a player would: Play on the home screen, the next level's button on the
// map, and on the level-end dialog the button that goes on (next after a win, replay after a loss).
// A rate offer is declined; a pause dialog (focus lost in a window) is continued. Presses go through
// the pointer, like a person's, after a short look at each new screen. The field itself is played by
// the AutoPlayer. When N level lines are out, the game quits.
class JourneyPlayer : public FrameSystem {
public:
    // Frames it looks at a new screen or dialog before pressing (half a second at 60 frames a second).
    static constexpr int THINK_FRAMES = 30;
    // The level-end dialog counts its score up; the journey lets it finish first.
    static constexpr int LEVEL_END_FRAMES = 150;

    JourneyPlayer(int levels, const LevelResultLine& line) : levels_(levels), line_(line) {}

    Phase phase() const override { return Phase::Input; }
    void OnFrame(Engine& engine) override;
    void OnSceneChanged(Engine& engine) override;

    // Levels whose line is out.
    int played() const;
    bool finished() const { return played() >= levels_; }
    // Presses made so far, for the tests and the log.
    int presses() const { return presses_; }

private:
    // What a player would press on the screen as it is now, or nullptr to wait.
    Button* Choose(Engine& engine, int& wait);
    void Press(Engine& engine, Button& button);

    int levels_;
    const LevelResultLine& line_;
    int waitFrames_ = THINK_FRAMES;
    // The screen or dialog the wait was started for: a new one starts a new look.
    // Compared only, never followed; every press starts a new look, so a reused address is harmless.
    const void* looking_ = nullptr;
    // A press down this frame is released in the next.
    bool releasePending_ = false;
    glm::vec2 pressedAt_{0.f};
    // What the log calls the button about to be pressed, when its name says too little.
    std::string pressing_;
    int presses_ = 0;
};

}  // namespace lumo
