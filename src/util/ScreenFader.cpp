/*
 * Runs the screen fade as a small state machine: Clear, Out, Dark, In and back to Clear. Begin
 * enters Out or In and stores an action, and Update advances the clock and runs that action when
 * the phase ends. GotoScene chains them: its fade-out action asks the engine for the scene, Update
 * waits in Dark until the change is no longer pending, and only then starts the fade-in.
 */
#include "util/ScreenFader.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiImage.h"

namespace lumo {

SceneSingleton<ScreenFader> ScreenFader::instance;

ScreenFader* ScreenFader::Ensure(Scene& scene) {
    if (ScreenFader* existing = instance.get()) return existing;
    GameObject* o = scene.Create("ScreenFader");
    // The object has to survive the scene change, or nobody would be left to run the fade-in.
    o->dontDestroyOnLoad = true;
    auto* image = o->AddComponent<UiImage>();
    image->fillParent = true;  // the whole canvas, whatever the window's shape
    image->color = {0.f, 0.f, 0.f, 0.f};
    image->sortOrder = SORT_ORDER;
    image->enabled = false;
    return o->AddComponent<ScreenFader>();
}

void ScreenFader::Awake() {
    instance.Set(this);
}

void ScreenFader::OnDestroy() {
    instance.Clear(this);
}

float ScreenFader::alpha() const {
    switch (phase_) {
        case Phase::Clear:
            return 0.f;
        case Phase::Out:
            return std::min(elapsed_ / DURATION, 1.f);
        case Phase::Dark:
            return 1.f;
        case Phase::In:
            return 1.f - std::min(elapsed_ / DURATION, 1.f);
    }
    return 0.f;
}

void ScreenFader::Show(float a) {
    auto* image = gameObject()->GetComponent<UiImage>();
    if (!image) return;
    image->color.a = a;
    // Disabled once clear, so an invisible image does not keep taking the pointer.
    image->enabled = phase_ != Phase::Clear;
}

void ScreenFader::Begin(Phase phase, std::function<void()> done) {
    phase_ = phase;
    elapsed_ = 0.f;
    // The frame that starts a fade shows its first picture; the clock runs from the next one.
    startFrame_ = long(Time::frameCount());
    // Replaces the action of a fade still running, which is then never called.
    done_ = std::move(done);
    Show(alpha());
}

void ScreenFader::FadeOut(std::function<void()> done) {
    Begin(Phase::Out, std::move(done));
}

void ScreenFader::FadeIn(std::function<void()> done) {
    Begin(Phase::In, std::move(done));
}

bool ScreenFader::GotoScene(const std::string& name) {
    if (fading()) {
        Log::Info("A change to the scene \"" + name + "\" was refused: the screen is still fading" +
                  (target_.empty() ? std::string(".") : " to \"" + target_ + "\"."));
        return false;
    }
    // Checked before anything darkens, so an unknown name leaves the picture untouched.
    if (!Engine::HasCurrent() || !Engine::Current().HasScene(name)) {
        Log::Error("No scene is called \"" + name + "\"; the scene stays as it is.");
        return false;
    }
    target_ = name;
    Ref<ScreenFader> self(this);
    FadeOut([self] {
        if (!self || !Engine::HasCurrent()) return;
        // The fade-in starts once the engine has built the scene, at the end of this frame.
        self->awaitingScene_ = Engine::Current().LoadScene(self->target_);
        // With no scene coming, Update would wait in Dark for good, so the screen clears at once.
        if (!self->awaitingScene_) self->FadeIn();
    });
    return true;
}

void ScreenFader::Update() {
    if (phase_ == Phase::Clear) return;
    if (phase_ == Phase::Dark) {
        if (awaitingScene_ && Engine::HasCurrent() && !Engine::Current().sceneChangePending()) {
            awaitingScene_ = false;
            FadeIn([self = Ref<ScreenFader>(this)] {
                if (self) self->target_.clear();
            });
        }
        return;
    }
    if (long(Time::frameCount()) != startFrame_) elapsed_ += Time::unscaledDeltaTime();
    // The small tolerance keeps a rounding error in the summed frame times from costing one more
    // frame.
    if (elapsed_ + 1e-5f < DURATION) {
        Show(alpha());
        return;
    }
    // The phase changes before Show, so alpha() gives exactly 1 or 0 for the last picture.
    phase_ = phase_ == Phase::Out ? Phase::Dark : Phase::Clear;
    Show(alpha());
    // The action may start the next fade.
    std::function<void()> done = std::move(done_);
    // A moved-from std::function has an unspecified value. Emptying it before the call also keeps
    // an action that the call itself stores.
    done_ = nullptr;
    if (done) done();
}

}  // namespace lumo
