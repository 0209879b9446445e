#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class UiElement;

// A decoration on the map (a tree, a rock, a cloud). Its picture is drawn a third larger than it
// shows: at start-up it shrinks to three quarters and stays hidden for one frame, so it never
// shows at the wrong size while the map lays itself out.
class EchMap : public Component {
public:
    static constexpr float SCALE = 0.75f;

    // What draws the decoration; off until one frame after start-up.
    Ref<UiElement> canvas;

    void Start() override;
};

}  // namespace lumo
