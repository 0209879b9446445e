#pragma once
#include "level/MoveCompleteHandler.h"
#include "platform/Component.h"

namespace lumo {

// A coin flying from a coin item to the coin counter: it goes when it gets there.
class Coin : public Component, public MoveCompleteHandler {
public:
    void OnMoveComplete() override;
};

}  // namespace lumo
