#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class Button;
class GameObject;

// Tabs: one button and one content object per tab; a click on a tab's button shows its content and
// hides the others. At start-up the current tab is the first whose content is active. Screens derive
// from it to give the tabs their looks (the three hooks run for every tab on each change, in order).
class TabGroup : public Component {
public:
    std::vector<Ref<Button>> tabButtons;
    std::vector<Ref<GameObject>> tabContents;
    // After every change made by TabChanged, with the new tab (the click sound goes here).
    std::function<void(int)> onTabChanged;

    void Start() override;

    int currentTab() const { return currentTab_; }
    // Makes tab i current; an index with no tab does nothing.
    virtual void TabChanged(int i);
    void SetCurrentTab(int i) { TabChanged(i); }

protected:
    virtual void TabVisible(int j) {}
    virtual void TabSelected(int j);    // shows the content
    virtual void TabUnselected(int j);  // hides the content

private:
    int currentTab_ = -1;
};

}  // namespace lumo
