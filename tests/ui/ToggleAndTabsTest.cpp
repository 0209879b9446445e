/*
 * Checks a toggle and a tab group through simulated taps and direct calls. The toggle test
 * compares the sprite, the checkmark object and the change notices as the state flips. The tab
 * test uses a subclass that logs each hook before passing it on, so the order of a whole switch
 * can be compared as one list.
 */
#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/TabGroup.h"
#include "ui/Toggle.h"
#include "ui/UiFixture.h"

namespace lumo::test {
namespace {

class ToggleAndTabsTest : public UiTest {};

TEST_F(ToggleAndTabsTest, AToggleFlipsOnClickAndShowsItsState) {
    UiImage* img = Box("sound", {0, 0, 100, 100});
    auto* t = img->gameObject()->AddComponent<Toggle>();
    t->onSprite = std::make_shared<Sprite>();
    t->offSprite = std::make_shared<Sprite>();
    GameObject* mark = Box<UiElement>("mark", {0, 0, 10, 10}, img->gameObject())->gameObject();
    t->checkmark = mark;
    std::vector<bool> changes;
    t->onValueChanged = [&](bool on) { changes.push_back(on); };
    Frames(1);
    EXPECT_EQ(img->sprite, t->offSprite);
    EXPECT_FALSE(mark->activeSelf());

    Tap({50, 50});
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(img->sprite, t->onSprite);
    EXPECT_TRUE(mark->activeSelf());
    Tap({50, 50});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // The second tap left the toggle off, so this call does change the state, while the next one
    // finds it already on. The count stays at 2 through both.
    t->SetIsOn(true, false);  // set from the stored setting: no notice
    t->SetIsOn(true);         // no change: no notice
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(img->sprite, t->onSprite);

    t->interactable = false;
    Tap({50, 50});
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(img->color.a, t->disabledColor.a);
}

// Records the hooks, to check their order.
struct LoggedTabs : TabGroup {
    std::vector<std::string> hooks;
    void TabVisible(int j) override { hooks.push_back("visible" + std::to_string(j)); }
    void TabSelected(int j) override {
        hooks.push_back("selected" + std::to_string(j));
        // The base hook still runs, so logging does not replace its work.
        TabGroup::TabSelected(j);
    }
    void TabUnselected(int j) override {
        hooks.push_back("unselected" + std::to_string(j));
        TabGroup::TabUnselected(j);
    }
};

TEST_F(ToggleAndTabsTest, TabsShowTheContentOfTheClickedTab) {
    auto* tabs = scene().Create("tabs")->AddComponent<LoggedTabs>();
    std::vector<GameObject*> contents;
    for (int i = 0; i < 3; ++i) {
        tabs->tabButtons.push_back(
            Box("tab", {i * 200.f, 0, 200, 100})->gameObject()->AddComponent<Button>());
        contents.push_back(scene().Create("page" + std::to_string(i)));
        tabs->tabContents.push_back(contents.back());
    }
    contents[0]->SetActive(false);  // the first active page is the current tab
    std::vector<int> changed;
    tabs->onTabChanged = [&](int i) { changed.push_back(i); };
    Frames(1);
    EXPECT_EQ(tabs->currentTab(), 1);
    EXPECT_TRUE(changed.empty());

    // The tabs are 200 wide, so x = 500 falls in the third one, which spans 400 to 600.
    Tap({500, 50});
    EXPECT_EQ(tabs->currentTab(), 2);
    EXPECT_EQ(changed, (std::vector<int>{2}));
    EXPECT_FALSE(contents[0]->activeSelf());
    EXPECT_FALSE(contents[1]->activeSelf());
    EXPECT_TRUE(contents[2]->activeSelf());
    // The log is never cleared, so these six entries also show that the first frame ran no hooks.
    // The tap goes through the tabs in index order.
    EXPECT_EQ(tabs->hooks, (std::vector<std::string>{"visible0", "unselected0", "visible1", "unselected1",
                                                     "visible2", "selected2"}));
    tabs->SetCurrentTab(0);
    EXPECT_TRUE(contents[0]->activeSelf());
    EXPECT_FALSE(contents[2]->activeSelf());
    // Both indices lie just outside the valid 0 to 2 and are ignored, so the last notice is still
    // the one from SetCurrentTab(0).
    for (int bad : {-1, 3}) tabs->TabChanged(bad);
    EXPECT_EQ(tabs->currentTab(), 0);
    EXPECT_EQ(changed, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace lumo::test
