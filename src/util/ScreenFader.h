#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/SceneSingleton.h"

namespace lumo {

class Scene;
class UiImage;

// The fade between scenes: a full-canvas image over everything that darkens in DURATION seconds,
// lets the scene change, and clears again in DURATION seconds once the next scene is built. It runs
// on unscaled time, so it also works while play is paused. While it shows it takes the pointer:
// its image is the topmost UI target, so no press reaches the scene below. It lives across scenes.
class ScreenFader : public Component {
public:
    static constexpr float DURATION = 0.37f;
    // Above every dialog and notice.
    static constexpr int SORT_ORDER = 30000;
    static SceneSingleton<ScreenFader> instance;

    // The fader object (kept across scene changes) with its image; the existing one if any.
    static ScreenFader* Ensure(Scene& scene);

    // Darkens, then runs `done`.
    void FadeOut(std::function<void()> done = {});
    // Clears, hides the image, then runs `done`.
    void FadeIn(std::function<void()> done = {});
    // Fades out, changes to the scene called `name`, and fades in once it is built. Refused (false,
    // with a log line) while a fade is under way, so a second request changes the scene once.
    bool GotoScene(const std::string& name);

    // From the start of a fade-out to the end of the fade-in.
    bool fading() const { return phase_ != Phase::Clear; }
    // 0 clear, 1 dark.
    float alpha() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { Clear, Out, Dark, In };
    void Begin(Phase phase, std::function<void()> done);
    void Show(float a);

    Phase phase_ = Phase::Clear;
    float elapsed_ = 0.f;
    long startFrame_ = -1;
    std::function<void()> done_;
    std::string target_;  // the scene GotoScene goes to, until it is built
    bool awaitingScene_ = false;
};

}  // namespace lumo
