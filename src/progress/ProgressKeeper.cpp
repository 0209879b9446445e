/*
 * Saves progress from two component hooks, leaving any refusal to ProgressSaver's own record.
 */
#include "progress/ProgressKeeper.h"

#include "progress/ProgressSaver.h"

namespace lumo {

void ProgressKeeper::Start() {
    ProgressSaver::Save();
}

void ProgressKeeper::OnApplicationPause(bool) {
    ProgressSaver::Save();
}

}  // namespace lumo
