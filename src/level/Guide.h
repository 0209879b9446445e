#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;
class Text;

// A one-time tip laid over the level: a panel (`content`) with a short text. The tip is showing
// exactly while `content` is active. Finishing a tip is remembered per type in the encrypted store,
// so the game can ask whether the player has already seen it; showing is not remembered, and Show
// does not look at the stored flag (the caller decides).
//
// It lives in the level layer rather than beside the screens because the shooter and the level
// controller, which sit below the screens, are the ones that show and finish tips.
class Guide : public Component {
public:
    // The stored flags are named after these, so the names never change.
    enum class Type : int { SwitchBalls = 0, TipSkipBall = 1, TipSwitchBalls = 2, BeatBoss2 = 3 };

    static constexpr float NEVER = -1.f;

    Type type = Type::SwitchBalls;
    Ref<GameObject> content;
    Ref<Text> messageText;
    // Seconds after Show at which the tip finishes by itself; NEVER: it waits for Done.
    float autoHideAfterTime = NEVER;

    // Shows the panel; with an auto-hide time, Done follows that long after (dropped with the tip).
    void Show();
    void SetMessage(const std::string& message);
    // Hides the panel and stores the type as finished.
    void Done();
    // Hides the panel without finishing the tip, so it comes back next time.
    void Hide();
    bool IsShowing() const;

    static void SetDone(Type type, bool isDone);
    // The stored flag; false when never stored.
    static bool IsDone(Type type);
    static const char* TypeName(Type type);
    // "is_guide_" + the type's name + "_done".
    static std::string DoneKey(Type type);
};

}  // namespace lumo
