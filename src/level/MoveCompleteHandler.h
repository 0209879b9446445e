#pragma once

namespace lumo {

// What a copy sent along a path does when it arrives: SpawnAndMoveObjects calls OnMoveComplete on
// every component of the copy that has one.
class MoveCompleteHandler {
public:
    virtual ~MoveCompleteHandler() = default;
    virtual void OnMoveComplete() = 0;
};

}  // namespace lumo
