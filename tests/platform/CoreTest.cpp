/*
 * Runs small scenes one frame at a time and compares what the engine did with exact lists, counts
 * or positions. The cases build objects through scene(), step time with Frames, RunFor or a fresh
 * engine's Step, then look at the result. Hook order is read from g_log, one log shared by the
 * Recorder components; SetUp empties it before a test, and a test empties it again where only
 * later frames matter. Expected times rest on a step of 1/60 s, so 0.5 s is reached on the
 * thirtieth frame. Later cases cover handles, delayed calls, coroutines, scene changes and
 * transforms in the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

// Global because the hooks take no arguments and a Recorder holds no link to its test. Entries
// read "tag:Hook" in the order the hooks ran, so comparing the whole vector checks order, repeats
// and absences together.
std::vector<std::string> g_log;

// Writes one entry for each hook it receives and does nothing else. The tag tells several
// recorders apart; a test with a single one can leave it at "r".
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { g_log.push_back(tag + ":Awake"); }
    void Start() override { g_log.push_back(tag + ":Start"); }
    void Update() override { g_log.push_back(tag + ":Update"); }
    void LateUpdate() override { g_log.push_back(tag + ":LateUpdate"); }
    void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
};

class CoreTest : public EngineTest {
protected:
    // The log outlives a test's engine, so entries from an earlier test would otherwise break the
    // exact comparisons.
    void SetUp() override { g_log.clear(); }
};

TEST_F(CoreTest, HooksRunInFrameOrderAndStartPrecedesFirstUpdate) {
    GameObject* o = scene().Create("a");
    o->AddComponent<Recorder>();
    // Awake runs inside AddComponent, before a frame has passed; Start waits for the first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake"}));
    Frames(2);
    // The second frame adds only Update and LateUpdate, which shows that Start is not repeated.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:Start", "r:Update", "r:LateUpdate", "r:Update",
                                               "r:LateUpdate"}));
}

TEST_F(CoreTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // frameCount is already 1 during the first step, so this spawns exactly once and the
            // second frame adds no further recorder.
            if (Time::frameCount() == 1) gameObject()->scene()->Create("b")->AddComponent<Recorder>("b");
        }
    };
    scene().Create("a")->AddComponent<Spawner>();
    Frames(1);
    // Awake came at once, but the frame that created the component neither starts nor updates it,
    // although the spawning happened before that frame's LateUpdate.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:Awake"}));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:Awake", "b:Start", "b:Update", "b:LateUpdate"}));
}

// Components with and without their own hooks, added, disabled and destroyed between frames: the
// ones with hooks run in creation order every frame they are enabled.
TEST_F(CoreTest, UpdatesFollowCreationOrderWhateverIsAddedOrRemoved) {
    struct Quiet : Component {};
    // Runs one frame and gives back just the tags whose Update ran, in order. The log is cleared
    // first so that earlier frames do not count.
    auto frame = [&] {
        g_log.clear();
        Frames(1);
        std::vector<std::string> updates;
        // The colon in ":Update" matters: "a:LateUpdate" also ends in "Update" but must not be
        // counted. From "a:Update" the part before the colon, "a", is kept.
        for (const std::string& e : g_log)
            if (e.ends_with(":Update")) updates.push_back(e.substr(0, e.find(':')));
        return updates;
    };
    scene().Create("q1")->AddComponent<Quiet>();
    Recorder* a = scene().Create("a")->AddComponent<Recorder>("a");
    scene().Create("q2")->AddComponent<Quiet>();
    GameObject* b = scene().Create("b");
    b->AddComponent<Recorder>("b");
    // The Quiet components created around a and b leave no trace and must not disturb the order.
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b"}));
    scene().Create("c")->AddComponent<Recorder>("c");
    // Disabling a skips it for this frame, while c, created between frames, starts and updates in
    // the very next one.
    a->enabled = false;
    EXPECT_EQ(frame(), (std::vector<std::string>{"b", "c"}));
    // Enabled again, a returns to its old place ahead of c, not to the end of the order.
    a->enabled = true;
    scene().Destroy(b);
    scene().Create("q3")->AddComponent<Quiet>();
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c"}));
    scene().Create("d")->AddComponent<Recorder>("d");
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c", "d"}));
}

// A scene loaded on the spot from an Update ends that step's updates: the old scene's later
// components never run, and a kept one is not run twice.
TEST_F(CoreTest, ASceneLoadedDuringUpdateEndsTheStepsUpdates) {
    struct Loader : Component {
        Engine* engine = nullptr;
        void Update() override {
            g_log.push_back("loader:Update");
            // The change happens inside this call, while the step is still going through the old
            // scene's components.
            engine->LoadSceneNow("next");
        }
    };
    // The new scene builds nothing, so what is logged comes only from the objects made below.
    engine.RegisterScene("next", [](Scene&) {});
    scene().Create("early")->AddComponent<Recorder>("early");
    // Created before the loader, so its Update has already run when the scene changes; running it
    // again afterwards would show as a second "kept:Update".
    GameObject* kept = scene().Create("kept");
    kept->dontDestroyOnLoad = true;
    kept->AddComponent<Recorder>("kept");
    scene().Create("loader")->AddComponent<Loader>()->engine = &engine;
    scene().Create("late")->AddComponent<Recorder>("late");
    Frames(1);
    // Both early and late were started, but late has no Update since the load came before its
    // turn. Their OnDestroy entries fall within the loader's Update, and only kept is left for
    // LateUpdate. The loader is no Recorder, so it shows up just once.
    const std::vector<std::string> want{"early:Awake",     "kept:Awake",     "late:Awake",
                                        "early:Start",     "kept:Start",     "late:Start",
                                        "early:Update",    "kept:Update",    "loader:Update",
                                        "early:OnDestroy", "late:OnDestroy", "kept:LateUpdate"};
    EXPECT_EQ(g_log, want);
}

// A component waiting for its object (or for being enabled) starts on the first frame after what
// held it back changes, however that change comes about; when another's Start lets it go, it was
// already passed over in that frame and starts in the next.
TEST_F(CoreTest, AWaitingComponentStartsOnceItsObjectComesOn) {
    // Releases the held object from within a frame's Start phase, unlike the other cases, which
    // release it between frames.
    struct Waker : Component {
        GameObject* wake = nullptr;
        void Start() override { wake->SetActive(true); }
    };
    struct Case {
        const char* what;
        // Builds the held-back component; returns the change that lets it start.
        std::function<std::function<void()>(Scene&)> build;
        // Frames from the release up to and including the one with the Start. With the waker it is
        // 2: frame 1 runs the waker's own Start, and frame 2 starts the held component.
        int framesToStart = 1;
    };
    const std::vector<Case> cases{
        {"its object set active",
         [](Scene& s) -> std::function<void()> {
             GameObject* o = s.Create("held");
             // Switched off before the component is added, so the component has no frame in which
             // it could start.
             o->SetActive(false);
             o->AddComponent<Recorder>("held");
             return [o] { o->SetActive(true); };
         }},
        {"its parent set active",
         [](Scene& s) -> std::function<void()> {
             GameObject* parent = s.Create("parent");
             parent->SetActive(false);
             s.Create("held", parent)->AddComponent<Recorder>("held");
             return [parent] { parent->SetActive(true); };
         }},
        {"moved out from under an inactive parent",
         [](Scene& s) -> std::function<void()> {
             GameObject* parent = s.Create("parent");
             parent->SetActive(false);
             GameObject* o = s.Create("held", parent);
             o->AddComponent<Recorder>("held");
             // The parent stays inactive; leaving it is enough to make the object active.
             return [o] { o->transform().SetParent(nullptr); };
         }},
        {"enabled on an active object",
         [](Scene& s) -> std::function<void()> {
             // The object is active throughout, so the enabled flag alone holds the component
             // back.
             Recorder* r = s.Create("held")->AddComponent<Recorder>("held");
             r->enabled = false;
             return [r] { r->enabled = true; };
         }},
        {"its object set active by another's Start",
         [](Scene& s) -> std::function<void()> {
             GameObject* o = s.Create("held");
             o->SetActive(false);
             o->AddComponent<Recorder>("held");
             // The waker is created after the held object, so the held component has had its turn
             // in the frame before the waker's Start runs.
             return [&s, o] { s.Create("waker")->AddComponent<Waker>()->wake = o; };
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, so that objects left from an earlier case cannot write
        // "held:" entries into this one.
        Engine fresh;
        g_log.clear();
        std::function<void()> release = c.build(fresh.scene());
        // Several frames, to show that the component really waits and is not merely a frame late.
        for (int i = 0; i < 3; ++i) fresh.Step(1.f / 60.f);
        auto heard = [](const char* what) {
            return std::find(g_log.begin(), g_log.end(), what) != g_log.end();
        };
        EXPECT_FALSE(heard("held:Start"));
        g_log.clear();
        release();
        for (int frame = 1; frame <= c.framesToStart; ++frame) {
            fresh.Step(1.f / 60.f);
            // The comparison checks both directions: Start must be absent in the frames before the
            // wanted one and present in that one. With framesToStart 2 it expects false, then
            // true.
            EXPECT_EQ(heard("held:Start"), frame == c.framesToStart) << "frame " << frame;
        }
        // The log was emptied before the release, so this shows that the frame with the Start went
        // on to the Update.
        EXPECT_TRUE(heard("held:Update"));
    }
}

// The active state under parents, as it changes by SetActive and by re-parenting.
TEST_F(CoreTest, ActiveInHierarchyFollowsParentsAndReparenting) {
    GameObject* root = scene().Create("root");
    GameObject* mid = scene().Create("mid", root);
    GameObject* leaf = scene().Create("leaf", mid);
    GameObject* other = scene().Create("other");
    // Steps build on each other: each begins with the state the one before it left, so reordering
    // them changes the wanted values.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool mid, leaf;
    };
    // An object's own switch and its parents' state are separate. Leaf is switched off while root
    // is off, so turning root on brings back mid but not leaf. Switching other off changes neither
    // mid nor leaf until one of them is moved under it.
    const Step steps[] = {
        {"all active", [] {}, true, true},
        {"root off", [&] { root->SetActive(false); }, false, false},
        {"leaf off under an inactive root", [&] { leaf->SetActive(false); }, false, false},
        {"root on, leaf still off", [&] { root->SetActive(true); }, true, false},
        {"leaf on", [&] { leaf->SetActive(true); }, true, true},
        {"other off", [&] { other->SetActive(false); }, true, true},
        {"mid moved under the inactive other", [&] { mid->transform().SetParent(&other->transform()); },
         false, false},
        {"mid back to the top", [&] { mid->transform().SetParent(nullptr); }, true, true},
        {"leaf moved under other", [&] { leaf->transform().SetParent(&other->transform()); }, true, false},
        {"other on", [&] { other->SetActive(true); }, true, true},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        EXPECT_EQ(mid->activeInHierarchy(), st.mid);
        EXPECT_EQ(leaf->activeInHierarchy(), st.leaf);
    }
}

TEST_F(CoreTest, HandleReadsNoneAfterDestroyButMemoryLivesUntilRemoval) {
    GameObject* o = scene().Create("ball");
    auto* r = o->AddComponent<Recorder>();
    // One handle to the object and one to its component: destroying the object must empty both.
    Ref<GameObject> ro(o);
    Ref<Recorder> rc(r);
    Frames(1);
    // Drops Awake, Start and the first frame's entries, leaving only what follows the marking.
    g_log.clear();
    // Only marks the object. The handles read none at once, but OnDestroy and the freeing are seen
    // after the next frame.
    scene().Destroy(o);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.Raw(), r);  // still valid memory this frame
    EXPECT_EQ(r->tag, "r");
    scene().Destroy(o);  // twice: nothing more happens
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:OnDestroy"}));  // no Update once marked
    EXPECT_EQ(rc.Raw(), nullptr);                                 // freed at the frame's removal point
    EXPECT_EQ(scene().ObjectCount(), 0u);
    // A new object may reuse the slot; the old handle still reads none.
    GameObject* n = scene().Create("next");
    EXPECT_FALSE(ro);
    EXPECT_TRUE(Ref<GameObject>(n));
}

TEST_F(CoreTest, DestroyingAParentDestroysChildrenAndDelayedDestroyWaits) {
    GameObject* p = scene().Create("p");
    GameObject* c = scene().Create("c", p);
    Ref<GameObject> rc(c);
    // Only the parent is named, while the handle watches the child. After 0.45 s the delay of 0.5
    // s is still running; at 0.55 s it has passed and both objects are gone.
    scene().Destroy(p, 0.5f);
    RunFor(0.45f);
    EXPECT_TRUE(rc);
    RunFor(0.1f);
    EXPECT_FALSE(rc);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(CoreTest, NegativeOrNaNDelayCountsAsZero) {
    GameObject* o = scene().Create("o");
    Ref<GameObject> ro(o);
    // NaN compares false with every number, so a test such as "delay is not above zero" gives a
    // different answer from "delay is at most zero". The handle is read without a frame in
    // between, so the destruction must take effect within the call.
    scene().Destroy(o, NAN);
    EXPECT_FALSE(ro);
    GameObject* q = scene().Create("q");
    auto* r = q->AddComponent<Recorder>();
    int calls = 0;
    // Both calls must have been made once by the end of the next frame.
    r->Invoke("neg", -3.f, [&] { ++calls; });
    r->Invoke("nan", NAN, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(CoreTest, DelayedCallsCancelByNameRepeatAndDieWithOwner) {
    auto* r = scene().Create("o")->AddComponent<Recorder>();
    int a = 0, b = 0, rep = 0;
    r->Invoke("a", 0.5f, [&] { ++a; });
    r->Invoke("b", 0.5f, [&] { ++b; });
    // First after 0.1 s, then every 0.25 s. The fifth call would fall at 1.1 s, just outside the
    // first run.
    r->InvokeRepeating("rep", 0.1f, 0.25f, [&] { ++rep; });
    EXPECT_TRUE(r->IsInvoking("a"));
    // Cancels by name only: b is due at the same moment and still runs.
    r->CancelInvoke("a");
    EXPECT_FALSE(r->IsInvoking("a"));
    RunFor(1.0f);  // rep at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(rep, 4);
    // The second run would have brought calls at 1.1, 1.35, 1.6 and 1.85 s, so an unchanged count
    // shows that they ended with the owner.
    scene().Destroy(r->gameObject());
    RunFor(1.0f);
    EXPECT_EQ(rep, 4);
}

TEST_F(CoreTest, RepeatingCallWithZeroRateRunsOncePerFrameAndMayCancelItself) {
    auto* r = scene().Create("o")->AddComponent<Recorder>();
    int n = 0;
    // A rate of zero makes the next call due at once. It has to wait for the next frame, or the
    // first frame would never finish with it.
    r->InvokeRepeating("tick", 0, 0, [&] {
        // The call cancels itself while it is running, so the engine must cope with its pending
        // calls changing under it. The other five of the ten frames then add nothing.
        if (++n == 5) r->CancelInvoke("tick");
    });
    Frames(10);
    EXPECT_EQ(n, 5);
}

// Adds one entry at each stage with the frame it ran in. The vector is held by reference and must
// outlive the last resume; the wait time is copied into the coroutine.
Co Steps(std::vector<std::string>& out, float wait) {
    out.push_back("begin@" + std::to_string(Time::frameCount()));
    co_await Wait(wait);
    out.push_back("waited@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    out.push_back("next@" + std::to_string(Time::frameCount()));
}

TEST_F(CoreTest, CoroutinesResumeAfterTheRightGameTime) {
    auto* r = scene().Create("o")->AddComponent<Recorder>();
    std::vector<std::string> out;
    r->StartCoroutine(Steps(out, 0.5f));
    EXPECT_EQ(out, (std::vector<std::string>{"begin@0"}));  // runs to its first wait at once
    Frames(29);                                             // t = 29/60 < 0.5
    EXPECT_EQ(out.size(), 1u);
    // The wait ends when its time is reached, not when it is passed, hence frame 30 and not 31.
    Frames(1);  // t = 0.5
    EXPECT_EQ(out.back(), "waited@30");
    Frames(1);
    EXPECT_EQ(out.back(), "next@31");
    // A coroutine that has run to its end no longer counts as running.
    EXPECT_EQ(r->RunningCoroutines(), 0u);
}

Co Child(int& stage) {
    stage = 1;
    co_await Wait(0.1f);
    stage = 2;
}
Co Parent(int& stage, bool& flag) {
    // Runs the child up to its first wait straight away, then holds the parent until the child has
    // finished.
    co_await Child(stage);
    stage = 3;
    // The flag is read through a reference to the test's own variable, so the test can let the
    // coroutine go from outside.
    co_await WaitUntil([&] { return flag; });
    stage = 4;
}

TEST_F(CoreTest, NestedCoroutinesAndWaitUntil) {
    auto* r = scene().Create("o")->AddComponent<Recorder>();
    int stage = 0;
    bool flag = false;
    r->StartCoroutine(Parent(stage, flag));
    // Stage 1 is set by the child, so StartCoroutine has already gone through the parent into the
    // nested coroutine.
    EXPECT_EQ(stage, 1);
    RunFor(0.2f);
    EXPECT_EQ(stage, 3);
    Frames(5);
    EXPECT_EQ(stage, 3);
    flag = true;
    // The condition is asked again on the next frame, so one frame is enough once the flag is set.
    Frames(1);
    EXPECT_EQ(stage, 4);
}

TEST_F(CoreTest, CoroutinesStopWithTheirOwnerOrByHandle) {
    auto* r1 = scene().Create("a")->AddComponent<Recorder>();
    auto* r2 = scene().Create("b")->AddComponent<Recorder>();
    std::vector<std::string> o1, o2;
    r1->StartCoroutine(Steps(o1, 0.2f));
    uint64_t id = r2->StartCoroutine(Steps(o2, 0.2f));
    // Two ways to stop: the first coroutine ends with its owner, the second by the id that
    // StartCoroutine returned, while its owner lives on.
    scene().Destroy(r1->gameObject());
    r2->StopCoroutine(id);
    RunFor(1.f);
    // Only the "begin" entry is there. The wait of 0.2 s would have ended well within the second
    // that was run.
    EXPECT_EQ(o1.size(), 1u);
    EXPECT_EQ(o2.size(), 1u);
}

TEST_F(CoreTest, ObjectsMarkedToSurviveKeepThroughSceneChangeAndOthersReadNone) {
    int built = 0;
    engine.RegisterScene("next", [&](Scene& s) {
        ++built;
        s.Create("fresh");
    });
    GameObject* keep = scene().Create("service");
    keep->dontDestroyOnLoad = true;
    // Not marked itself; it survives because its parent does.
    GameObject* child = scene().Create("child", keep);
    Ref<GameObject> gone(scene().Create("level-thing"));
    EXPECT_TRUE(engine.LoadScene("next"));
    EXPECT_TRUE(gone);  // takes effect at the end of the frame
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.activeSceneName(), "next");
    // The same pointers as before: the objects were carried over, not built anew.
    EXPECT_EQ(scene().Find("service"), keep);
    EXPECT_EQ(scene().Find("child"), child);
    EXPECT_NE(scene().Find("fresh"), nullptr);
}

TEST_F(CoreTest, AnUnknownSceneNameIsRefusedAndTheSceneStays) {
    int built = 0;
    // Counts how often the scene is built, so a refused name that still triggered a build would be
    // noticed.
    engine.RegisterScene("next", [&](Scene&) { ++built; });
    Ref<GameObject> stays(scene().Create("level-thing"));
    EXPECT_FALSE(engine.HasScene("Next"));
    EXPECT_FALSE(engine.LoadScene("Next"));  // names are exact
    // A refusal must leave nothing pending that a later frame could carry out.
    EXPECT_FALSE(engine.sceneChangePending());
    engine.LoadSceneNow("");
    Frames(2);
    EXPECT_TRUE(stays);
    EXPECT_EQ(built, 0);

    // With a named scene running, a refused name leaves that scene in place.
    engine.LoadSceneNow("next");
    Frames(1);
    ASSERT_EQ(engine.activeSceneName(), "next");
    // Both ways of loading are tried, at the end of the frame and on the spot. The build count
    // staying at 1 shows that the running scene was not rebuilt either.
    EXPECT_FALSE(engine.LoadScene("nowhere"));
    engine.LoadSceneNow("nowhere");
    Frames(2);
    EXPECT_EQ(engine.activeSceneName(), "next");
    EXPECT_EQ(built, 1);
}

TEST_F(CoreTest, TransformHierarchyKeepsWorldPositionWhenReparented) {
    GameObject* p = scene().Create("p");
    p->transform().localPosition = {1, 2, 0};
    p->transform().localScale = {2, 2, 1};
    GameObject* c = scene().Create("c", p);
    c->transform().localPosition = {1, 0, 0};
    // Parent position plus scaled local position: 1 + 2 * 1 = 3.
    EXPECT_NEAR(c->transform().position().x, 3.f, 1e-5);
    c->transform().SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().position().x, 3.f, 1e-5);
    // With its parent gone, the child takes over the parent's scale of 2 to keep its size in the
    // world.
    EXPECT_NEAR(c->transform().localScale.x, 2.f, 1e-5);
    c->transform().SetParent(&p->transform(), true);
    // The reverse sum: (3 - 1) / 2 = 1, the local position it began with.
    EXPECT_NEAR(c->transform().localPosition.x, 1.f, 1e-5);
    p->transform().SetParent(&c->transform());  // would be a cycle: refused
    EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST_F(CoreTest, WorldPositionUnderEveryKindOfHolder) {
    // A holder that neither turns nor scales only moves its child; one that does, or that has a
    // parent of its own, goes through the full sums. Both must give the world point.
    struct Case {
        const char* what;
        // Negative zeros equal zero in a comparison but have different bits, so an unturned holder
        // must be handled alike with either.
        glm::quat turn;
        glm::vec3 scale;
        bool underAnother;
        // The holder stands at (1, 2). A quarter turn takes (1, 0.5) to (-0.5, 1), giving (0.5,
        // 3). A scale of 2 makes it (2, 1), giving (3, 3). With a parent at x = 5, x is 5 + 1 + 1
        // = 7.
        glm::vec3 want;  // world position of the child at local (1, 0.5, 0)
    } cases[] = {
        {"plain", glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(1.f), false, {2.f, 2.5f, 0.f}},
        {"plain, negative zeros", glm::quat(1.f, -0.f, -0.f, -0.f), glm::vec3(1.f), false, {2.f, 2.5f, 0.f}},
        {"turned a quarter",
         glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)),
         glm::vec3(1.f),
         false,
         {0.5f, 3.f, 0.f}},
        {"scaled", glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(2.f), false, {3.f, 3.f, 0.f}},
        {"under another", glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(1.f), true, {7.f, 2.5f, 0.f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* top = k.underAnother ? scene().Create("top") : nullptr;
        if (top) top->transform().localPosition = {5.f, 0.f, 0.f};
        GameObject* holder = scene().Create("holder", top);
        holder->transform().localPosition = {1.f, 2.f, 0.f};
        holder->transform().localRotation = k.turn;
        holder->transform().localScale = k.scale;
        GameObject* ball = scene().Create("ball", holder);
        Transform& t = ball->transform();
        t.localPosition = {1.f, 0.5f, 0.f};
        const glm::vec3 at = t.position();
        EXPECT_NEAR(at.x, k.want.x, 1e-5f);
        EXPECT_NEAR(at.y, k.want.y, 1e-5f);
        // The way back: a world position is set and must read the same. Under the holder scaled by
        // 2 the local position has to become ((-3 - 1) / 2, (4 - 2) / 2) = (-2, 1).
        t.SetPosition({-3.f, 4.f, 0.f});
        EXPECT_NEAR(t.position().x, -3.f, 1e-5f);
        EXPECT_NEAR(t.position().y, 4.f, 1e-5f);
    }
}

}  // namespace
}  // namespace lumo::test
