/*
 * Opens and closes a tip's panel and keeps one stored flag per tip type. Done closes the panel and
 * sets the flag, whether called directly or by the timer Show starts, while Hide leaves the flag
 * as it was.
 */
#include "level/Guide.h"

#include "platform/GameObject.h"
#include "progress/CPlayerPrefs.h"
#include "ui/Text.h"

namespace lumo {

void Guide::Show() {
    if (GameObject* panel = content.get()) panel->SetActive(true);
    // Exactly -1 means never, as the tips are set up.
    if (autoHideAfterTime != NEVER) Invoke("Done", autoHideAfterTime, [this] { Done(); });
}

void Guide::SetMessage(const std::string& message) {
    if (Text* label = messageText.get()) label->text = message;
}

void Guide::Done() {
    // Hiding also cancels the timer, so a tip finished early does not finish a second time later.
    Hide();
    SetDone(type, true);
}

void Guide::Hide() {
    // A pending auto-hide would finish a tip that was only put away.
    CancelInvoke("Done");
    if (GameObject* panel = content.get()) panel->SetActive(false);
}

bool Guide::IsShowing() const {
    const GameObject* panel = content.get();
    // A tip without a panel never counts as showing, even after Show.
    return panel && panel->activeSelf();
}

void Guide::SetDone(Type type, bool isDone) {
    CPlayerPrefs::SetBool(DoneKey(type), isDone);
}

bool Guide::IsDone(Type type) {
    return CPlayerPrefs::GetBool(DoneKey(type), false);
}

const char* Guide::TypeName(Type type) {
    switch (type) {
        case Type::SwitchBalls:
            return "SwitchBalls";
        case Type::TipSkipBall:
            return "TipSkipBall";
        case Type::TipSwitchBalls:
            return "TipSwitchBalls";
        case Type::BeatBoss2:
            return "BeatBoss2";
    }
    // Reached only by a value outside the enum; such values would all share one stored flag.
    return "Unknown";
}

std::string Guide::DoneKey(Type type) {
    // BeatBoss2, for example, is stored under is_guide_BeatBoss2_done, so renaming a type would
    // lose the flags players already have.
    return std::string("is_guide_") + TypeName(type) + "_done";
}

}  // namespace lumo
