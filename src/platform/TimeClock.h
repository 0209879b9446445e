#pragma once

namespace lumo {

// Which clock a delayed call, a coroutine wait or a tween counts on: game time (frozen while
// Time::timeScale is 0) or unscaled time (goes on, so menus and dialogs move while play is paused).
enum class TimeClock { Game, Unscaled };

}  // namespace lumo
