/*
 * Watches the current level and prints one line of results for it. OnFrame lets Track count shots,
 * boosters and items, then saves a snapshot on each frame after completion until the bonus points
 * have landed and the line can go out. Flush and PrintNow serve callers that cannot wait: the
 * first prints a saved end result, the second also reports a level still running.
 */
#include "LevelResultLine.h"

#include <cstdio>

#include "chain/ChainContext.h"
#include "chain/ChainEvents.h"
#include "level/BallShooter.h"
#include "level/MainController.h"
#include "level/ScoreNumber.h"
#include "platform/Time.h"
#include "ui/CProgress.h"

namespace lumo {

std::string LevelResultLine::Line(const Result& r) const {
    char buf[360];
    // snprintf cuts a line that would exceed the buffer, so new fields need a look at its size.
    std::snprintf(buf, sizeof buf,
                  "%s level=%d seed=%llu result=%s score=%d stars=%s shots=%d seconds=%.3f holes=%d bonus=%d "
                  "boosters=%d items=%d",
                  who_.c_str(), r.level, static_cast<unsigned long long>(seed_), r.outcome.c_str(), r.score,
                  r.stars < 0 ? "none" : std::to_string(r.stars).c_str(), r.shots, r.seconds, r.holes,
                  r.bonus, r.boosters, r.items);
    return buf;
}

// Can run more than once a frame without counting twice, as PrintNow does after OnFrame. A
// different controller means a new level and clears the counts and the old subscriptions.
void LevelResultLine::Track(MainController& mc) {
    if (!level_.Is(&mc)) {
        level_ = &mc;
        lastFlying_.Reset();
        shots_ = boosters_ = items_ = 0;
        ended_ = lineOut_ = false;
        boosterUsed_.Reset();
        itemTaken_.Reset();
        if (ChainEvents* events = ChainContext::Events()) {
            boosterUsed_ =
                events->boosterUsed.Subscribe([this](const ChainEvents::BoosterUsed&) { ++boosters_; });
            itemTaken_ = events->itemTaken.Subscribe([this](const ChainEvents::ItemTaken&) { ++items_; });
        }
    }
    // A shot is counted when a new ball has left the cannon.
    if (BallShooter* shooter = BallShooter::instance.get()) {
        Sphere* flying = shooter->flyingBall.get();
        // The last ball is remembered while none is flying, so one ball adds one shot however many
        // frames it is in the air.
        if (flying && !lastFlying_.Is(flying)) {
            lastFlying_ = flying;
            ++shots_;
        }
    }
}

LevelResultLine::Result LevelResultLine::Snapshot(MainController& mc) const {
    Result r;
    const bool completed = mc.status == MainController::Status::Completed;
    r.outcome = !completed ? "unfinished" : mc.isWin ? "won" : "lost";
    r.level = mc.level;
    int asked = 0;
    for (const MainController::Bonus& b : mc.bonuses) asked += b.bonusScore;
    // Points still flying to the score are the player's already.
    const int inFlight = asked - mc.score;
    const ScoreNumber* counter = ScoreNumber::instance.get();
    // Bonuses of 300 and 200 with 300 landed leave 200 in flight; a counter at 1300 then gives
    // 1500. Without a counter the sum is all the bonus points, 500.
    r.score = (counter ? counter->number() : mc.score) + inFlight;
    const CProgress* bar = mc.progress.get();
    // -1 stands for a level with no progress bar and is printed as "none".
    r.stars = !bar ? -1 : completed ? mc.numStars : bar->GetReachedTarget();
    r.shots = shots_;
    // Counted from the level's start: after a scene change the game clock runs on.
    r.seconds = (completed ? double(mc.completedAt) : Time::timeAsDouble()) - double(mc.startedAt);
    r.holes = mc.numBallFallHoles;
    r.bonus = asked;
    r.boosters = boosters_;
    r.items = items_;
    return r;
}

void LevelResultLine::OnFrame(Engine&) {
    MainController* mc = MainController::instance.get();
    if (!mc || !mc->loadError.empty()) return;
    Track(*mc);
    if (lineOut_ || mc->status != MainController::Status::Completed) return;
    ended_ = true;
    last_ = Snapshot(*mc);
    int asked = 0;
    for (const MainController::Bonus& b : mc->bonuses) asked += b.bonusScore;
    // Until the two sums agree the snapshot is only saved, and it is renewed next frame.
    if (asked == mc->score) Print(last_);
}

void LevelResultLine::Flush() {
    // Uses the saved result, so it needs no live controller, and a second call prints nothing.
    if (ended_ && !lineOut_) Print(last_);
}

bool LevelResultLine::PrintNow() {
    MainController* mc = MainController::instance.get();
    if (!mc || !mc->loadError.empty()) return false;
    Track(*mc);
    if (ended_) {
        Flush();
        return true;
    }
    Print(Snapshot(*mc));
    return true;
}

void LevelResultLine::Print(const Result& r) {
    if (beforePrint) beforePrint(r);
    std::printf("%s\n", Line(r).c_str());
    // Someone may be following a window run line by line through a pipe.
    std::fflush(stdout);
    // Stops OnFrame from printing this level again; Track clears it for the next level, while
    // printed_ keeps counting across levels.
    lineOut_ = true;
    ++printed_;
}

}  // namespace lumo
