#pragma once

namespace lumo {

// How a dialog opens when another one already has the focus.
enum class DialogShow : int {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,  // the new dialog is thrown away
    REPLACE_CURRENT = 1,              // the current one closes; the new one takes its place
    STACK = 2,                        // the current one is hidden and comes back when the new one closes
    SHOW_PREVIOUS = 3,                // the controller's own: brings back the dialog under a closed one
    OVER_CURRENT = 4,                 // the new one opens on top; the current one stays in view
};

}  // namespace lumo
