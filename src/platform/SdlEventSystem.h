#pragma once
#include "platform/FrameSystem.h"

union SDL_Event;

namespace lumo {

class SdlWindowBackend;

// Turns the window's SDL events into the game's input, once per frame (Input phase): the left mouse
// button and motion become the pointer (in canvas pixels: the letterboxing maps them), the right button
// and the space bar their own presses, Esc or the
// system back key is the back key, F11 or Alt+Enter toggles fullscreen, losing and regaining focus
// pauses and resumes the application, closing the window quits. It goes on reading events while the
// application is paused, so the window answers and notices when the player is back.
class SdlEventSystem : public FrameSystem {
public:
    explicit SdlEventSystem(SdlWindowBackend* window = nullptr) : window_(window) {}
    Phase phase() const override { return Phase::Input; }
    void OnFrame(Engine& engine) override;
    bool runsWhilePaused() const override { return true; }

    void Handle(Engine& engine, const SDL_Event& event);

private:
    SdlWindowBackend* window_;
    bool paused_ = false;
};

}  // namespace lumo
