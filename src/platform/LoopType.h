#pragma once

namespace lumo {

// What a tween does when it reaches its end: stop, start over from the beginning, or run back
// (numbered as in level data). A value outside the numbering counts as none.
enum class LoopType : int { none = 0, loop = 1, pingPong = 2 };

}  // namespace lumo
