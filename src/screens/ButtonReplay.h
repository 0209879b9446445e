#pragma once
#include "screens/MyButton.h"

namespace lumo {

// Plays the running scene again; with showConfirmDialog it asks first, in a yes-no dialog stacked
// over whatever is open (so "no" brings that back).
class ButtonReplay : public MyButton {
public:
    // The question's key in the language tables.
    static constexpr const char* QUESTION_KEY = "button.replay_question";

    bool showConfirmDialog = false;
    bool useScreenFader = true;

    void OnButtonClick() override;

private:
    void Replay() const;
};

}  // namespace lumo
