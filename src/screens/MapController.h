#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "services/BaseController.h"

namespace lumo {

class LevelButton;
class ScrollView;

// The level map: a scrolling path of level buttons, level 1 at the bottom. On creation it reads the
// unlock mark, hands it to the buttons and scrolls the next level to play into view; on start-up it
// may offer to rate the game.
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

    // The unlock mark, read at creation.
    int unlockLevel = 1;

    void Awake() override;
    void Start() override;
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
};

}  // namespace lumo
