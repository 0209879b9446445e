#pragma once
#include "level/MoveCompleteHandler.h"
#include "platform/Component.h"

namespace lumo {

// A spark of a bonus flying to the score counter: it goes when it gets there.
class FlightSpark : public Component, public MoveCompleteHandler {
public:
    void OnMoveComplete() override;
};

}  // namespace lumo
