#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "services/BaseController.h"

namespace lumo {

class LevelButton;
class ScrollView;

// The level map: a scrolling path of level buttons, level 1 at the bottom. On creation it reads the
// unlock mark, hands it to the buttons and scrolls the next level to play into view; on start-up it
// may offer to rate the game. The view follows the window; whenever its size changes the content
// takes the view's width and at least its height (what is on it hangs from its bottom edge), and
// the scroll is kept: the next level to play is brought to its place again while the player has
// not moved the map, else what was in the middle of the view stays there.
class MapController : public BaseController {
public:
    // The rate offer comes at this unlock mark, then at every multiple of RATE_LEVEL_STEP after it,
    // and not again within RATE_ASK_INTERVAL seconds of a "no".
    static constexpr int FIRST_RATE_LEVEL = 6;
    static constexpr int RATE_LEVEL_STEP = 5;
    static constexpr double RATE_ASK_INTERVAL = 1800;
    // The next level to play sits this share of the view's height above its bottom edge.
    static constexpr float FOCUS_HEIGHT = 0.3f;

    // Set before the controller wakes. The buttons in level order, in the scroll view's content.
    std::vector<Ref<LevelButton>> levelButtons;
    Ref<ScrollView> scrollView;
    // Where the back button (and the back key) go.
    std::string homeScene;
    // The height the path of levels needs; the content is never shorter than the view.
    float pathHeight = 0;

    // The unlock mark, read at creation.
    int unlockLevel = 1;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    // Opens the shop on its first tab; nothing while the scene has no shop.
    void OpenShop();

    // The button to bring into view: the next level to play, or the last button when more levels
    // are unlocked than the map has; -1 for a map without buttons.
    static int FocusIndex(int unlockLevel, int buttonCount);
    // The scroll offset (down from the content's top) that puts a button whose centre lies
    // `buttonTop` below the content's top at FOCUS_HEIGHT of the view, held to the scroll range
    // (just 0 when the content is no taller than the view).
    static float FocusOffset(float buttonTop, float contentHeight, float viewHeight);
    static bool IsRateLevel(int unlockLevel);
    static bool ShouldOfferRate(int unlockLevel, bool rated, double askRateTime, double now);

    // Scrolls the next level to play into view.
    void ScrollToNextLevel();
    // Fits the content to the view's size now, keeping the scroll as above.
    void FitToView();

private:
    // The view size the content was fitted to, and the scroll the focus rule set last.
    glm::vec2 fittedView_{0.f};
    float focusOffset_ = -1;
};

}  // namespace lumo
