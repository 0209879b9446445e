/*
 * Empties the channels one by one, so a channel added to the class needs its own line in Clear or
 * its handlers stay subscribed.
 */
#include "chain/ChainEvents.h"

namespace lumo {

void ChainEvents::Clear() {
    runBurst.Clear();
    runExploded.Clear();
    pointsScored.Clear();
    boosterBurst.Clear();
    ballFell.Clear();
    shotLanded.Clear();
    trackCleared.Clear();
    trackBonusStarted.Clear();
    compliment.Clear();
    segmentStopped.Clear();
    segmentRollingBack.Clear();
    itemTaken.Clear();
    seedTaken.Clear();
    boosterUsed.Clear();
}

}  // namespace lumo
