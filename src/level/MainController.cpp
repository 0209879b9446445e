/*
 * Runs one level from its record to its end. Start loads the record, creates one chain controller
 * per track and builds the bosses; after that the work is driven by chain events, which reach this
 * object through the level context. Cleared tracks count towards a win and balls in the hole
 * towards a loss, and both ways meet in OnComplete, which acts once. Bonus points are counted as
 * asked for at once but join the score only when their flight lands, so the end is announced by
 * whichever comes last, OnComplete or the final landing.
 */
#include "level/MainController.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/BonusText.h"
#include "level/BossFactory.h"
#include "level/GuideController.h"
#include "level/HoaBooter.h"
#include "level/LevelContext.h"
#include "level/LevelRecords.h"
#include "level/MonoUtils.h"
#include "level/ScoreNumber.h"
#include "level/SpawnAndMoveObjects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "progress/LevelController.h"
#include "progress/ProgressSaver.h"
#include "progress/Utils.h"
#include "services/Localization.h"
#include "services/Music.h"
#include "services/Sound.h"
#include "ui/CProgress.h"
#include "util/CUtils.h"
#include "util/Random.h"
#include "util/Timer.h"

namespace lumo {

SceneSingleton<MainController> MainController::instance;
int MainController::a = 0;

namespace {
constexpr float kBonusFlightSpeed = 7.f;
constexpr float kBonusTextFadeDelay = 0.7f;
constexpr float kBonusTextFade = 0.3f;
// The sparks fly just in front of the field and end beside the score, not on its digits.
constexpr glm::vec3 kTowardsViewer{0.f, 0.f, 1.f};
constexpr glm::vec3 kBesideTheScore{0.3f, 0.f, 0.f};
constexpr float kMusicDelay = 1.f;
constexpr float kOfferGrace = 2.f;
constexpr float kWinDelay = 1.5f;
constexpr int kFallsForOffer = 5;
constexpr int kFallsToLose = 8;
}  // namespace

MainController::MainController(std::string scene) {
    sceneName = std::move(scene);
    // The level picks its own track a moment after it starts (Start); the one playing goes on until then.
    music = Music::Type::None;
}

// The singleton is set before subscribing because every chain handler first checks that this
// object is still the current one.
void MainController::Awake() {
    BaseController::Awake();
    instance.Set(this);
    SubscribeToChain();
}

void MainController::LateUpdate() {
    // Taken only while it would pause, so once the level has ended the key is left alone.
    if (status != Status::Playing || !loadError.empty() || !onPauseAsked || !Engine::HasCurrent()) return;
    if (Engine::Current().input().TakeBackDown()) OnBackKey();
}

void MainController::OnBackKey() {
    if (status == Status::Playing && loadError.empty() && onPauseAsked) onPauseAsked(false);
}

void MainController::OnApplicationPause(bool paused) {
    BaseController::OnApplicationPause(paused);
    if (paused && status == Status::Playing && loadError.empty() && onPauseAsked) onPauseAsked(true);
}

// The handlers capture this, so the subscriptions are dropped before the object goes away.
void MainController::OnDestroy() {
    chainEvents_.clear();
    instance.Clear(this);
}

// Without a level context nothing is subscribed, and the level then hears no falls, clears or
// bonuses.
void MainController::SubscribeToChain() {
    LevelContext* context = LevelContext::Current();
    if (!context) return;
    ChainEvents& e = context->events;
    // Only the level's controller (the latest one) hears the chain, as long as it lives.
    auto mine = [this] { return instance.get() == this; };
    chainEvents_.push_back(e.ballFell.Subscribe([this, mine](const ChainEvents::BallFell& f) {
        if (mine()) IncreaseFallingHole(f.ball);
    }));
    chainEvents_.push_back(
        e.trackBonusStarted.Subscribe([this, mine](const ChainEvents::TrackBonusStarted& b) {
            if (mine()) SetCompleteTime(b.endsAt);
        }));
    chainEvents_.push_back(e.trackCleared.Subscribe([this, mine](const ChainEvents::TrackCleared& t) {
        if (mine()) OnCompletePath(t.track);
    }));
    chainEvents_.push_back(e.compliment.Subscribe([this, mine](const ChainEvents::Compliment& c) {
        if (mine()) GiveCompliment(c.place, c.points);
    }));
    chainEvents_.push_back(e.runExploded.Subscribe([this, mine](const ChainEvents::RunExploded& r) {
        if (mine()) OnRunExploded(r.balls);
    }));
    // Other boosters burst through the same event; only the backward one is acted on here.
    chainEvents_.push_back(e.boosterBurst.Subscribe([this, mine](const ChainEvents::BoosterBurst& b) {
        if (b.booster == BallBoosterType::Backward && mine()) DoBackwardAction();
    }));
}

// Status changes go through here so that the context's levelOver flag stays in step with status.
void MainController::SetStatus(Status s) {
    status = s;
    if (LevelContext* context = LevelContext::Current()) context->levelOver = s == Status::Completed;
}

// The message is stored before the hook is called. From then on a non-empty loadError keeps the
// back key and an application pause from asking for the pause menu.
void MainController::FailLoad(const std::string& message) {
    loadError = message;
    Log::Error(message);
    if (onLoadFailed) onLoadFailed(message);
}

void MainController::Start() {
    BaseController::Start();
    startedAt = Time::time();
    // The gap before the first item runs on the level's own clock, whatever came before it.
    numItems = 0;
    lastItemTime = startedAt;
    level = LevelController::GetCurrentLevel();
    LevelRecords::Result record =
        LevelRecords::Load(level, catalog, recordsFolder.empty() ? LevelRecords::Directory() : recordsFolder);
    for (const LevelRecords::Problem& w : record.warnings) Log::Warn(w.Text());
    // A refused record ends Start here: no chains, no bosses, no music, and the attempt is not
    // counted.
    if (!record.ok()) {
        FailLoad(record.ErrorText());
        return;
    }
    attacks = std::make_shared<const Attacks>(std::move(*record.attacks));

    // The registry holds every colour; the level plays with its first `colors`.
    if (LevelContext* context = LevelContext::Current()) {
        // This is a reference, so the context's own list is shortened. With 7 colours registered
        // and a record that asks for 4, the first 4 stay; a registry with 4 or fewer is left as it
        // is.
        std::vector<PrefabPtr>& colours = context->templates.spheres;
        if (int(colours.size()) > attacks->colors) colours.resize(size_t(attacks->colors));
    }
    numPaths = attacks->numPaths;
    // The shared record is put in place before the chain controllers are created below.
    SphereController::attacks() = attacks;
    GameObject* holder = sphereControllersObject.get();
    if (!holder) holder = gameObject();
    sphereControllers.clear();
    for (int i = 0; i < numPaths; ++i) {
        auto* c = holder->AddComponent<SphereController>();
        // The index is the track number, and it matches the position in sphereControllers. Falls
        // are recorded under it.
        c->index = i;
        sphereControllers.push_back(c);
    }
    BuildBosses();
    if (attacks->flower) HoaBooter::Plant(*attacks->flower);
    if (CProgress* p = progress.get()) p->maxProgress = float(attacks->score);
    GameState::Init();
    Invoke("PlayMusic", kMusicDelay, [] {
        // Main1 is listed twice, so an even draw over the three entries picks it two times in
        // three.
        static const Music::Type kTracks[] = {Music::Type::Main1, Music::Type::Main1, Music::Type::Main3};
        Music::PlayNewMusic(kTracks[Random::Range(0, 3)]);
    });
    // On every boss-2 level, also for a player who has seen the tip before.
    if (attacks->Boss(BossKind::Boss2)) {
        GuideController* guides = GuideController::instance.get();
        if (Guide* tip = guides ? guides->GetGuide(Guide::Type::BeatBoss2) : nullptr) {
            tip->SetMessage(Localization::Text(BEAT_BOSS2_TIP));
            tip->Show();
        }
    }
    Korvane::Utils::IncreaseNumAttempts(level);
    GameState::pauseGame() = false;
    // The scene starts with everything before it on disk: the level chosen, the attempt counted.
    ProgressSaver::Save();
}

void MainController::BuildBosses() {
    bosses.clear();
    for (const BossRecord& boss : attacks->bosses) {
        // A missing factory costs one warning per boss and the level goes on.
        if (!bossFactory) {
            Log::Warn(LevelRecords::RecordName(level) + " has " + BossKindName(boss.kind) +
                      ", but this scene builds no bosses; the level plays without it.");
            continue;
        }
        // A boss the factory returns null for is left out, so bosses can be shorter than the
        // record's list.
        if (GameObject* o = bossFactory->Build(*gameObject()->scene(), boss)) bosses.push_back(o);
    }
    // The bosses a template names come with the bosses themselves.
    if (!attacks->newBossName.empty() || !attacks->newBlockCharName.empty())
        Log::Warn(LevelRecords::RecordName(level) + " names a boss template; those are not in the game yet.");
}

void MainController::OnCompletePath(int pathIndex) {
    numCompletePaths += 1;
    clearedTracks.push_back({Time::time(), pathIndex});
    // With two tracks, the first clear stops here with a count of 1 and the second goes on to the
    // win.
    if (numCompletePaths != numPaths) return;
    isWin = true;
    // If a track bonus runs until 42.0 s and the last track clears at 40.5 s, the end waits 1.5 s.
    // With no bonus started completeTime is still 0, the wait is not positive and the level ends
    // at once.
    const float wait = completeTime - Time::time();
    if (wait > 0)
        Invoke("OnComplete", wait, [this] { OnComplete(); });
    else
        OnComplete();
}

void MainController::SetCompleteTime(float time) {
    // The latest end wins: after 30 s, a second track reporting 28 s leaves 30 s in place.
    completeTime = std::max(completeTime, time);
}

void MainController::GiveCompliment(glm::vec3 begin, int bonusScore) {
    bonuses.push_back({Time::time(), begin, bonusScore});
    // Raised now, while score is raised on landing; the difference is what PointsInFlight reports.
    bonusAsked_ += bonusScore;
    if (SpawnAndMoveObjects* sparks = bonusSparks.get()) {
        const glm::vec3 middle = SpawnAndMoveObjects::MiddlePoint(begin, scoreMoveTarget);
        // With the default target the sparks end at x = -4.2, which is -3.9 less 0.3.
        sparks->SetWaypoints({begin, middle - kTowardsViewer, scoreMoveTarget - kBesideTheScore});
        StartCoroutine(sparks->DoTask());
    }
    ShowBonusText(begin, bonusScore);
    // The points keep the flight's timing whatever the sparks' path.
    const float flight = glm::distance(begin, scoreMoveTarget) / kBonusFlightSpeed;
    Timer::Schedule(this, flight, [this, bonusScore] {
        // The order matters: score and the display are updated first, because the announcement
        // below reads both to see whether anything is still flying and what the final number is.
        score += bonusScore;
        if (ScoreNumber* counter = ScoreNumber::instance.get())
            counter->AddScore(bonusScore);
        else if (CProgress* p = progress.get())
            p->SetCurrent(p->Current() + float(bonusScore));
        if (status == Status::Completed) AnnounceEndWhenSettled();
    });
}

void MainController::ShowBonusText(glm::vec3 begin, int bonusScore) {
    MonoUtils* registry = MonoUtils::instance.get();
    // Without a registry or a label only the text is missing; the points are credited by the
    // caller's own timer.
    GameObject* copy = registry ? Instantiate(registry->bonusText, begin) : nullptr;
    BonusText* label = copy ? copy->GetComponent<BonusText>() : nullptr;
    if (!label) return;
    label->text = "+" + std::to_string(bonusScore);
    TweenParams fade;
    fade.delay = kBonusTextFadeDelay;
    fade.time = kBonusTextFade;
    fade.ease = EaseType::linear;
    // The fade holds a Ref and checks it at each step, since the label may be gone before the fade
    // ends.
    Ref<BonusText> self(label);
    fade.onUpdate = [self](float alpha) {
        if (BonusText* t = self.get()) t->SetAlpha(alpha);
    };
    Tween::ValueTo(copy, 1.f, 0.f, std::move(fade));
}

// After bonuses of 100 and 50, with only the 100 landed, this gives 150 - 100 = 50.
int MainController::PointsInFlight() const {
    return bonusAsked_ - score;
}

void MainController::IncreaseFallingHole(const Sphere* ball) {
    numBallFallHoles += 1;
    const int k = numBallFallHoles;
    int track = -1;
    if (ball)
        if (SphereController* c = ball->controller.get()) track = c->index;
    // An unknown ball is recorded with track -1 and type Sphere1, so that type means something
    // only when the ball was given.
    falls.push_back({Time::time(), track, ball ? ball->type : Sphere::Type::Sphere1, k});
    if (k == kFallsForOffer && !isWin) {
        isWin = false;
        OnPreComplete();
        // overnomore turns 1 only after the grace time, and the losing branch below tests it.
        Timer::Schedule(this, kOfferGrace, [this] { overnomore = 1; });
        SphereController::BackwardAds();
        SetStatus(Status::Playing);
    } else if (k == kFallsToLose && overnomore == 1) {
        OnComplete();
        overnomore = 0;
        isWin = false;
    }
}

void MainController::OnPreComplete() {
    if (status == Status::Completed) return;
    continueOffers += 1;
    Log::Info("The continue offer opens (" + std::to_string(numBallFallHoles) + " balls in the hole).");
    if (onContinueOffer)
        onContinueOffer();
    else
        Timer::Schedule(this, 0, [this] { DeclineContinueOffer(); });
}

void MainController::OnCannonShoot() {
    // Compared before lastShootTime is overwritten, while it still holds the previous shot.
    // Previous shot at 12.0 s and last success at 9.5 s: the streak goes back to 0. Last success
    // at 12.4 s: it is kept.
    if (lastSuccessShootTime < lastShootTime) numContinuousExplode = 0;
    lastShootTime = Time::time();
}

void MainController::OnWin() {
    isWin = true;
    // isWin is already set when OnComplete runs after the delay. If the level has ended by then,
    // that call does nothing.
    Invoke("OnComplete", kWinDelay, [this] { OnComplete(); });
}

void MainController::OnComplete() {
    if (status == Status::Completed) return;
    // Set before anything else, so a later call returns at the guard above and bonuses landing
    // from now on try to announce the end.
    SetStatus(Status::Completed);
    completedAt = Time::time();
    CProgress* p = progress.get();
    endStars_ = p ? p->GetReachedTarget() : 0;
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", completedAt - startedAt);
    Log::Info("Level " + std::to_string(level) + (isWin ? " won at " : " lost at ") + at + " s (" +
              std::to_string(numBallFallHoles) + " balls in the hole).");
    if (isWin) {
        numStars = p ? p->GetReachedTarget() : 0;
        // The win is recorded before the save below, so that both the stars and the unlock are
        // part of it.
        LevelController::RecordWin(level, numStars);
        Sound::Play(Sound::Others::Win, 0.5f);
    } else {
        Sound::Play(Sound::Others::Fail, 0.5f);
    }
    // A kill on the level-end screen must not lose the level.
    ProgressSaver::Save();
    AnnounceEndWhenSettled();
}

void MainController::AnnounceEndWhenSettled() {
    // OnComplete and each landing bonus call this. While points are in flight it returns, and the
    // last landing calls it again; the flag keeps the hook to one call.
    if (endAnnounced_ || PointsInFlight() > 0) return;
    endAnnounced_ = true;
    const ScoreNumber* counter = ScoreNumber::instance.get();
    const CProgress* p = progress.get();
    // The shown counter is preferred, then the bar, then the plain bonus sum when the scene has
    // neither.
    const int finalScore = counter ? counter->number() : p ? int(p->Current()) : score;
    if (onLevelEnd) onLevelEnd(isWin, isWin ? numStars : endStars_, finalScore);
}

void MainController::DeclineContinueOffer() {
    if (status == Status::Completed) return;
    isWin = false;
    OnComplete();
}

void MainController::Retry() {
    CUtils::ReloadScene();
}

void MainController::GoOn() {
    // The level must be chosen before the reload, because Start reads the current level again.
    // After a loss, or with no next record, next is 0 and the same level restarts.
    if (const int next = isWin ? NextLevel() : 0; next > 0) LevelController::SetCurrentLevel(next);
    Retry();
}

int MainController::NextLevel() const {
    const std::string dir = recordsFolder.empty() ? LevelRecords::Directory() : recordsFolder;
    std::error_code ec;
    const std::filesystem::path next =
        std::filesystem::path(dir) / (LevelRecords::RecordName(level + 1) + ".json");
    // On level 12 this looks for Level_13.json. The error_code form turns a failed lookup into
    // false instead of an exception, so an unreadable folder counts as no next level.
    return std::filesystem::is_regular_file(next, ec) ? level + 1 : 0;
}

}  // namespace lumo
