#pragma once
#include "platform/Component.h"

namespace lumo {

// Lives on the service object and commits the stored progress when the game starts and whenever
// the window loses or regains focus (minimising loses it too): a player who switches away and
// never comes back keeps what was played.
class ProgressKeeper : public Component {
public:
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace lumo
