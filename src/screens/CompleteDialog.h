#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Co.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "screens/Dialog.h"

namespace lumo {

class Animator;
class Button;
class Text;

// The level-end dialog, for a win or a loss. On a win the stars pop in after a moment; in both
// cases the score counts up to its final value and pulses. Its buttons go on to the next level (a
// win with one to go to), play the level again, or go to the map. The back key never closes it.
// Everything runs on unscaled time, so it moves while play is frozen.
class CompleteDialog : public Dialog {
public:
    static constexpr float STARS_DELAY = 0.7f;
    static constexpr float SCORE_DELAY = 0.4f;
    static constexpr float SCORE_TICK = 0.03f;
    // The count-up takes about this many steps, whatever the score.
    static constexpr int SCORE_STEPS = 52;
    // Between two stars popping in.
    static constexpr float STAR_INTERVAL = 0.3f;
    // Level-end dialogs since the last interstitial, 1 at the start of the game: the second one of a
    // run of the game brings an interstitial, then every second one.
    static int adsadmob;
    static constexpr int ADS_EVERY = 3;
    // Where the advertising glue shows its interstitial; none until it exists.
    static std::function<void()> showInterstitial;

    // Told "one", "two" or "three" as the stars come; told "animate" when the count-up is done.
    Ref<Animator> starsAnim, scoreAnim;
    Ref<Text> scoreText;
    // Shown for a win, for a loss.
    Ref<GameObject> complete, fail;
    // The stars that pop in, in order; hidden until their turn.
    std::vector<Ref<GameObject>> stars;
    Ref<Button> nextButton, replayButton, mapButton;
    // Where the map button goes, set by the template.
    std::string mapScene;

    int numStars = 0;
    int score = 0;
    bool isWin = false;

    CompleteDialog() { backKey = BackKey::Ignore; }

    void Start() override;

    Co StarAnimation();
    Co ScoreAnimation();

    void NextClick();
    void ReplayClick();
    void MapClick();

    // The count-up's step: max(1, score / SCORE_STEPS).
    static int ScoreStep(int score);
    // The trigger the stars get: "" for none, "one", "two", "three" (three or more).
    static std::string StarTrigger(int numStars);
    // Shows the level-end dialog in place of the current one (the pause menu, say).
    static CompleteDialog* Open(bool won, int numStars, int score);

private:
    // The win or loss look, stars still hidden, next only with a level to go on to.
    void ShowEnd();
};

}  // namespace lumo
