#pragma once
#include <string>

#include "screens/MyButton.h"

namespace lumo {

// Goes to another scene (the map, from the home screen).
class ButtonPlay : public MyButton {
public:
    std::string gotoScene = "Map";
    bool useScreenFader = true;

    void OnButtonClick() override;
};

}  // namespace lumo
