/*
 * Acts as the player between levels: each frame it picks the button to press, waits a while, then
 * sends pointer events to the engine's input. Choose looks at an open dialog first, then the map,
 * then the play buttons, and notes in looking_ what it saw. OnFrame restarts the wait when that
 * changes, and Press starts a click that the next frame finishes. LevelResultLine tells it when a
 * level is reported and how many are done.
 */
#include "JourneyPlayer.h"

#include "LevelResultLine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UiElement.h"
#include "screens/ButtonPlay.h"
#include "screens/CompleteDialog.h"
#include "screens/DialogController.h"
#include "screens/LevelButton.h"
#include "screens/MapController.h"
#include "screens/OkDialog.h"
#include "screens/YesNoDialog.h"
#include "ui/Button.h"
#include "util/ScreenFader.h"

namespace lumo {

namespace {

// A button a player can press now: on screen and taking clicks.
Button* Pressable(Button* b) {
    return b && b->IsInteractable() && b->element() ? b : nullptr;
}

}  // namespace

int JourneyPlayer::played() const {
    return line_.printed();
}

// A press whose release was still due is dropped with the old scene.
void JourneyPlayer::OnSceneChanged(Engine&) {
    looking_ = nullptr;
    releasePending_ = false;
}

void JourneyPlayer::OnFrame(Engine& engine) {
    // The release goes first, ahead of the finish and fade checks, so that none of them can leave
    // the pointer held down.
    if (releasePending_) {
        engine.input().PushPointerUp(pressedAt_);
        releasePending_ = false;
        return;
    }
    if (finished()) {
        engine.Quit();
        return;
    }
    // Between two screens there is nothing to press.
    if (engine.sceneChangePending()) return;
    if (ScreenFader* fader = ScreenFader::instance.get(); fader && fader->fading()) return;

    int wait = THINK_FRAMES;
    const void* before = looking_;
    pressing_.clear();
    Button* target = Choose(engine, wait);
    // A new screen restarts the countdown: with 30, thirty frames with a target pass and the press
    // comes on the next one.
    if (looking_ != before) waitFrames_ = wait;
    // The countdown stands still while there is no target, so the wait at a level's end starts
    // only once its line is out.
    if (!target) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    Press(engine, *target);
}

Button* JourneyPlayer::Choose(Engine& engine, int& wait) {
    Scene& scene = engine.scene();
    if (DialogController* dialogs = DialogController::instance.get(); dialogs && dialogs->current()) {
        Dialog* dialog = dialogs->current();
        looking_ = dialog;
        if (auto* end = dynamic_cast<CompleteDialog*>(dialog)) {
            wait = LEVEL_END_FRAMES;
            // The level's line comes once its bonus points have landed; the journey goes on after it.
            if (!line_.done() || finished()) return nullptr;
            if (end->isWin)
                if (Button* next = Pressable(end->nextButton.get())) return next;
            if (!end->isWin)
                if (Button* replay = Pressable(end->replayButton.get())) return replay;
            // The last level won: back to the map, which offers the last level again.
            return Pressable(end->mapButton.get());
        }
        // A question (a rate offer, the pause menu's "continue", a quit question) is answered no.
        if (auto* question = dynamic_cast<YesNoDialog*>(dialog)) return Pressable(question->noButton.get());
        if (auto* message = dynamic_cast<OkDialog*>(dialog)) return Pressable(message->okButton.get());
        return nullptr;
    }

    if (MapController* map = scene.FindObjectOfType<MapController>()) {
        looking_ = map;
        const int count = int(map->levelButtons.size());
        // Capped because the unlocked level can lie past the last button: unlockLevel 51 with 50
        // buttons picks level 50.
        const int target = std::min(map->unlockLevel, count);
        for (const Ref<LevelButton>& ref : map->levelButtons)
            if (LevelButton* b = ref.get(); b && b->level == target) {
                pressing_ = "level " + std::to_string(target) + " on the map";
                return Pressable(b->button.get());
            }
        return nullptr;
    }
    for (ButtonPlay* play : scene.FindObjectsOfType<ButtonPlay>()) {
        looking_ = play;
        if (Button* b = Pressable(play->button.get())) return b;
    }
    return nullptr;
}

void JourneyPlayer::Press(Engine& engine, Button& button) {
    pressedAt_ = button.element()->ScreenRect().center();
    Log::Info("Journey: presses " + (pressing_.empty() ? button.gameObject()->name : pressing_));
    pressing_.clear();
    engine.input().PushPointerMove(pressedAt_);
    engine.input().PushPointerDown(pressedAt_);
    releasePending_ = true;
    ++presses_;
    // Forgetting the screen makes the same one count as new, so a press that changed nothing is
    // tried again after a full wait.
    looking_ = nullptr;
}

}  // namespace lumo
