#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "chain/Sphere.h"
#include "level/ComplimentType.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"
#include "record/Attacks.h"
#include "record/LevelCatalog.h"
#include "services/BaseController.h"
#include "util/Subscription.h"

namespace lumo {

class BossFactory;
class Compliment;
class CProgress;
class GameObject;
class SpawnAndMoveObjects;
class SphereController;

// The controller of the level scene. At start it loads the level record, hands it to the chains and
// creates one chain controller per track; it hears the chains' events (runs, falls, cleared tracks,
// bonuses, booster balls) through the level context, counts cleared tracks and balls lost into the
// hole and decides the end of the level. It tells the scene what to show through the hooks below
// (the scene's screens set them); screens act on it through its commands, never its fields.
// What has no screen yet (the continue offer, bosses) is kept in the `Run record` fields,
// for the headless run and the tests to read.
class MainController : public BaseController {
public:
    enum class Status : int32_t { Playing = 0, Completed = 1 };

    static SceneSingleton<MainController> instance;
    // The text key of the tip a boss-2 level shows at its start.
    static inline const std::string BEAT_BOSS2_TIP = "guide.beat_boss2";
    // Charge of the ultimate skill; lives as long as the app runs (it is kept from one level to the
    // next, so it stays out of the level's context).
    static int a;

    // ---- set by the scene ----
    Ref<GameObject> sphereControllersObject;      // receives the chain controllers
    Ref<CProgress> progress;                      // the score bar, if the scene has one
    LevelCatalog catalog;                         // what level records may name
    std::string recordsFolder;                    // empty: LevelRecords::Directory()
    glm::vec3 scoreMoveTarget{-3.9f, 8.9f, 0.f};  // where bonus flights end (the score counter)
    Ref<Compliment> compliment;                   // the banner; none: compliments show nothing
    Ref<SpawnAndMoveObjects> bonusSparks;         // on this object; sends a bonus's sparks
    // Told when the level record cannot be used (the message names file, field and reason).
    std::function<void(const std::string&)> onLoadFailed;
    // Builds the bosses the record turns on; none: the level plays without them.
    std::shared_ptr<BossFactory> bossFactory;
    // Told once per level when it has ended and every bonus still flying has reached the score, so
    // the numbers are the ones the screen ends on: won or lost, the score bar's reached stars, the
    // score.
    std::function<void(bool won, int stars, int score)> onLevelEnd;
    // Told when play should stop for the pause menu: the back key with no dialog up (OnBackKey), or
    // the application paused (focus lost, minimised). `atOnce`: play stops now, not after the menu's
    // usual delay (a player who switched away must come back to the game where they left it).
    std::function<void(bool atOnce)> onPauseAsked;
    // Told when the continue offer opens, for the scene to show it. With none there is no offer to
    // take: it counts as turned down on the next frame (the fall that opened it is still being
    // handled then).
    std::function<void()> onContinueOffer;

    // ---- play state ----
    std::vector<Ref<SphereController>> sphereControllers;  // index = track
    int numPaths = 0;
    bool isWin = false;
    float lastShootTime = -1;
    float lastSuccessShootTime = -2;
    Status status = Status::Playing;
    std::shared_ptr<const Attacks> attacks;
    std::vector<Ref<GameObject>> bosses;  // built at start, in the record's order
    int numCompletePaths = 0;
    int numBallFallHoles = 0;
    int numContinuousExplode = 0;
    int numItems = 0;        // items spawned this level, those outside the view included
    float lastItemTime = 0;  // game time of the last spawn (the level's start before the first)
    int level = 0;
    int numStars = 0;
    float completeTime = 0;
    int overnomore = 0;

    // ---- run record ----
    struct Fall {
        float time;
        int track;  // -1 when the ball was not known
        Sphere::Type type;
        int count;  // numBallFallHoles after it
    };
    struct TrackCleared {
        float time;
        int track;
    };
    struct Bonus {
        float time;
        glm::vec3 position;
        int bonusScore;
    };
    std::vector<Fall> falls;
    std::vector<TrackCleared> clearedTracks;
    std::vector<Bonus> bonuses;  // compliments asked for
    int score = 0;               // bonus points credited when their flight arrived
    int continueOffers = 0;      // times the continue offer would have opened
    float startedAt = 0;         // game time of Start (a scene change restarts no clock)
    float completedAt = -1;      // game time of OnComplete
    std::string loadError;       // set when the record could not be used
    // What exploding runs asked for that has no banner, boss or item to show it yet.
    struct RunHandOff {
        float time;
        int balls;
        glm::vec3 middle;  // where the run's middle was
    };
    struct ComplimentShown {
        float time;
        ComplimentType banner;
        int bonus;  // 0: a banner alone
    };
    std::vector<RunHandOff> bigExplosions;  // runs of four or more (the effect is made too)
    std::vector<RunHandOff> boss2Hits;      // runs of the boss-2 colour on a boss-2 level
    std::vector<RunHandOff> itemOffers;     // every run, offered to the field items
    // Every compliment asked for, shown or dropped by a busy banner.
    std::vector<ComplimentShown> compliments;

    // `scene`: the name the scene's visits are counted under.
    explicit MainController(std::string scene = {});

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    // The back key, once the dialogs have had their turn at it (a dialog that is open takes it).
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

    // ---- commands (screens and the autoplayer) ----
    // The back key came and no dialog took it: the pause menu while the level plays; once the level
    // has ended, nothing.
    void OnBackKey();
    // The continue offer is turned down: the level is lost (nothing once it has ended).
    void DeclineContinueOffer();
    // Plays this level again from its start.
    void Retry();
    // After a win, the next level when there is one; else this level again.
    void GoOn();
    // The level GoOn would start after a win: level + 1 when its record exists, else 0.
    int NextLevel() const;

    // A chain controller's track has been cleared: when every track is, the level is won once the
    // end-of-track bonuses are paid (completeTime).
    void OnCompletePath(int pathIndex);
    void SetCompleteTime(float time);
    // A bonus at `begin`: its sparks fly to the score counter, where it is credited on arrival, and
    // "+N" floats up where it started.
    void GiveCompliment(glm::vec3 begin, int bonusScore);
    // A chain ball passed the end of its track (pushers and trace balls are not reported). The
    // fifth opens the continue offer and rolls every chain back; the eighth, once the offer has been
    // open for 2 s, loses the level.
    void IncreaseFallingHole(const Sphere* ball = nullptr);
    void OnPreComplete();
    // Every shot: a shot after one that exploded nothing starts the streak again.
    void OnCannonShoot();
    void BreakContinuousExplode() { numContinuousExplode = 0; }

    // ---- every exploding run, in this order ----
    // A run of four or more gets the large burst at its middle.
    void BigExplode(const std::vector<Sphere*>& balls);
    // On a boss-2 level, a run all of the boss's colour hits the boss.
    void HitBoss2(const std::vector<Sphere*>& balls);
    // The streak grows; long runs and streaks earn a banner and a bonus flight; the ultimate charges.
    void GiveCompliment(const std::vector<Sphere*>& balls);
    // A run of at least minExplodeBalls may leave a field item where its middle ball was: a random
    // draw in 0..99 at most randomCoef, fewer than maxItems so far, gapTime since the last. A place
    // outside the view (less its margins) makes no item but counts as one.
    void SpawnRandomItem(const std::vector<Sphere*>& balls);
    // Whether an item at `at` lies inside the UI camera's view, less the margins items keep.
    static bool InItemView(glm::vec3 at);
    // The run's middle: its middle ball, or between the two middle balls of an even run.
    static glm::vec3 RunMiddle(const std::vector<Sphere*>& balls);
    // Every exploding run, in the order above.
    void OnRunExploded(const std::vector<Sphere*>& balls);
    // A bursting backward booster ball: every chain rolls back 1 s later.
    void DoBackwardAction();
    // Ends the level once: stores the stars and unlocks the next level on a win, then commits the
    // store (a refused commit is retried at the next save; play goes on). The scene hears of it
    // (onLevelEnd) once the bonus points still flying have landed.
    void OnComplete();
    // Bonus points asked for that have not reached the score yet.
    int PointsInFlight() const;
    void OnWin();

private:
    void FailLoad(const std::string& message);
    // Asks the boss factory for every boss the record turns on.
    void BuildBosses();
    void SubscribeToChain();
    // Status, and the level context's flag the chain reads.
    void SetStatus(Status s);
    // "+N" at `begin`, fading out after a moment.
    void ShowBonusText(glm::vec3 begin, int bonusScore);
    // Tells the scene the level has ended, once, when nothing is in flight any more.
    void AnnounceEndWhenSettled();

    std::vector<Subscription> chainEvents_;
    int bonusAsked_ = 0;
    int endStars_ = 0;  // the score bar's reached stars when the level ended
    bool endAnnounced_ = false;
};

}  // namespace lumo
