/*
 * Ties button j to content j by index. Start looks up the current tab and subscribes to the
 * buttons, and a click leads to TabChanged, which runs the hooks over the tabs.
 */
#include "ui/TabGroup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "ui/Button.h"

namespace lumo {

void TabGroup::Start() {
    currentTab_ = -1;
    for (size_t j = 0; j < tabContents.size(); ++j)
        if (GameObject* c = tabContents[j].get(); c && c->activeSelf()) {
            currentTab_ = int(j);
            break;
        }
    Ref<TabGroup> self(this);
    for (size_t j = 0; j < tabButtons.size(); ++j)
        if (Button* b = tabButtons[j].get())
            b->AddListener([self, j] {
                // The listener holds a handle, so a click that comes after the group is gone does
                // nothing.
                if (TabGroup* g = self.get()) g->TabChanged(int(j));
            });
}

void TabGroup::TabChanged(int i) {
    // The longer list sets the range: with 3 buttons and 2 contents, tab 2 can still become
    // current, which is why the hooks check the content index again.
    const int n = int(std::max(tabButtons.size(), tabContents.size()));
    if (i < 0 || i >= n) return;
    // Set before the hooks run, so a hook or callback that reads currentTab() sees the new tab.
    currentTab_ = i;
    for (int j = 0; j < n; ++j) {
        TabVisible(j);
        if (j == i)
            TabSelected(j);
        else
            TabUnselected(j);
    }
    if (onTabChanged) onTabChanged(i);
}

void TabGroup::TabSelected(int j) {
    if (j < int(tabContents.size()))
        if (GameObject* c = tabContents[j].get()) c->SetActive(true);
}

void TabGroup::TabUnselected(int j) {
    if (j < int(tabContents.size()))
        if (GameObject* c = tabContents[j].get()) c->SetActive(false);
}

}  // namespace lumo
