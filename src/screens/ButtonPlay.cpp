/*
 * Gives the shared click, then loads the scene set in gotoScene.
 */
#include "screens/ButtonPlay.h"

#include "util/CUtils.h"

namespace lumo {

void ButtonPlay::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LoadScene(gotoScene, useScreenFader);
}

}  // namespace lumo
