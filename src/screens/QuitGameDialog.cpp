/*
 * Ties the yes answer to the engine's quit, which is skipped when no engine is current.
 */
#include "screens/QuitGameDialog.h"

#include "platform/Engine.h"

namespace lumo {

void QuitGameDialog::Start() {
    YesNoDialog::Start();
    onYesClick = Quit;
}

void QuitGameDialog::Quit() {
    if (Engine::HasCurrent()) Engine::Current().Quit();
}

}  // namespace lumo
