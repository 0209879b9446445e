#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "level/BallShooter.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "level/ScoreNumber.h"
#include "platform/Engine.h"
#include "platform/FrameSystem.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ScriptedInput.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UiImage.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "screens/CompleteDialog.h"
#include "screens/DialogController.h"
#include "screens/DialogOverlay.h"
#include "screens/OkDialog.h"
#include "screens/PauseDialog.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "ui/Button.h"
#include "ui/ModalStack.h"
#include "ui/UiEventSystem.h"

namespace lumo::test {
namespace {

using json = nlohmann::json;

// Destroys an object (or one component) at the start of a given frame, before the UI hears that
// frame's pointer: the way a window event handled first (focus back, a dialog that closes itself)
// removes a widget in the frame a press arrives.
class DestroyAtFrame : public FrameSystem {
public:
    Phase phase() const override { return Phase::Input; }
    void OnFrame(Engine& engine) override {
        if (Time::frameCount() != frame) return;
        if (GameObject* o = object.get()) engine.scene().Destroy(o);
        if (Component* c = component.get()) engine.scene().Destroy(c);
    }
    uint64_t frame = 0;
    Ref<GameObject> object;
    Ref<Component> component;
};

// Destroys an object in its Update of a given frame, after the UI has heard that frame's pointer.
struct DestroyInUpdate : Component {
    uint64_t frame = 0;
    Ref<GameObject> target;
    void Update() override {
        if (Time::frameCount() == frame && target) gameObject()->scene()->Destroy(target.get());
    }
};

// The real level scene on a record of our own, played headless; the pointer comes from a script
// through the engine's input, so it takes the path a mouse takes: the UI first, then the cannon.
class DialogPlayTest : public ::testing::Test {
protected:
    ScopedPrefs prefs;
    TempDir records;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> clicks;

    void TearDown() override {
        engine.reset();
        LevelScene::recordsFolder.clear();
        Time::timeScale = 1.f;
    }

    // One slow chain winding across the middle of the field, clear of the score bar and the footer,
    // long enough that no ball reaches the hole while a test runs.
    static json Record() {
        return json{
            {"speed", 0.5},
            {"colors", 4},
            {"paths",
             {{{"name", "Middle"},
               {"nodes", {{-5.0, 5.5}, {4.6, 5.5}, {4.6, 3.5}, {-4.6, 3.5}, {-4.6, 1.5}, {4.6, 1.5}}}}}},
            {"attacks", {{{"listBalls", "1 2 3 4 1 2 3 4 1 2 3 4"}}}}};
    }

    void Play() {
        WriteBytes(records.File("Level_1.json"), Record().dump());
        LevelScene::recordsFolder = records.path();
        engine.reset();
        engine = OpenLevelScene(1);
        script();  // the script goes first among the input systems
        Frames(2);
        ASSERT_TRUE(MainController::instance);
        ASSERT_TRUE(MainController::instance->loadError.empty()) << MainController::instance->loadError;
        ASSERT_TRUE(BallShooter::instance);
        ASSERT_TRUE(shooter().currentBall());
        // The chain comes in a few seconds after the start.
        auto spawning = [this] {
            for (SphereController* c : scene().FindObjectsOfType<SphereController>())
                if (!c->completeSpawning) return true;
            return false;
        };
        for (int i = 0; i < 60 * 10 && spawning(); ++i) Frames(1);
        ASSERT_FALSE(spawning());
        ASSERT_GE(ChainBalls().size(), 12u);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Step(1.f / 60.f);
            CountShot();
        }
    }
    Scene& scene() { return engine->scene(); }
    ScriptedInput& script() { return engine->GetOrAddSystem<ScriptedInput>(); }
    BallShooter& shooter() { return *BallShooter::instance; }
    static uint64_t FrameAfter(int n) { return Time::frameCount() + uint64_t(n); }
    static glm::vec2 Middle(const Widget* w) {
        const RectF r = w->element()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    bool PlayPaused() { return LevelContext::Current() && LevelContext::Current()->pauseGame; }
    PauseDialog* OpenPause() {
        script().Back(ScriptedInput::Frame(FrameAfter(1)));
        Frames(2);
        return dynamic_cast<PauseDialog*>(DialogController::instance->current());
    }

    // Shots counted as the result line counts them: each new ball that leaves the cannon.
    int shots = 0;
    Ref<Sphere> lastFlying;
    void CountShot() {
        if (!BallShooter::instance) return;
        Sphere* flying = shooter().flyingBall.get();
        if (flying && !lastFlying.Is(flying)) {
            lastFlying = flying;
            ++shots;
        }
    }

    // Balls on the tracks, and where each one is.
    std::map<uint64_t, glm::vec3> ChainBalls() {
        std::map<uint64_t, glm::vec3> out;
        for (SphereController* c : scene().FindObjectsOfType<SphereController>())
            for (const Ref<Sphere>& s : c->spheres)
                if (Sphere* b = s.get())
                    out[(uint64_t(b->id().index) << 32) | b->id().generation] = b->transform().position();
        return out;
    }
    // A canvas point on the chain, in the middle of its balls.
    glm::vec2 OnTheChain() {
        std::vector<glm::vec3> at;
        for (auto& [id, p] : ChainBalls()) at.push_back(p);
        std::sort(at.begin(), at.end(), [](glm::vec3 a, glm::vec3 b) { return a.x < b.x; });
        return ScriptedInput::ScreenPoint(at.empty() ? glm::vec3(0, 3, 0) : at[at.size() / 2]);
    }

    Button* MakeButton(const std::string& name, RectF r, GameObject* parent) {
        auto* image = scene().Create(name, parent)->AddComponent<UiImage>();
        image->anchor = image->pivot = {0.f, 0.f};
        image->position = {r.x, r.y};
        image->size = {r.w, r.h};
        auto* b = image->gameObject()->AddComponent<Button>();
        b->AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // A dialog in the lower middle of the canvas, between the chain and the cannon (it covers
    // neither), with an OK button, pushed on the level scene's modal stack. With `tappable` the
    // panel itself is a button too.
    GameObject* OpenDialog(bool tappable = false) {
        auto* panel = scene().Create("Dialog")->AddComponent<UiImage>();
        panel->anchor = panel->pivot = {0.f, 0.f};
        panel->position = {140, 1000};
        panel->size = {800, 500};
        panel->color = {0.1f, 0.1f, 0.2f, 0.9f};
        if (tappable)
            panel->gameObject()->AddComponent<Button>()->AddListener([this] { clicks.push_back("panel"); });
        MakeButton("ok", {300, 150, 200, 100}, panel->gameObject());  // canvas 440..640 x 1150..1250
        ModalStack::Ensure(scene())->Push(panel->gameObject());
        return panel->gameObject();
    }
    const glm::vec2 kOk{540, 1200};  // on the OK button
};

// The game is paused (no game time passes) and the level ends: the level-end dialog still pops in
// on the UI's own clock while the chain stands, and its replay button plays the level again.
TEST_F(DialogPlayTest, TheLevelEndDialogPopsInWhilePlayIsPausedAndTheChainStandsStill) {
    Play();
    const std::map<uint64_t, glm::vec3> rolling = ChainBalls();
    Frames(60);
    ASSERT_NE(ChainBalls(), rolling)
        << "the chain rolls before the pause, so standing still below means something";

    Time::timeScale = 0.f;
    Frames(1);
    const double pausedAt = Time::timeAsDouble();
    const std::map<uint64_t, glm::vec3> balls = ChainBalls();
    ASSERT_FALSE(balls.empty());
    const Ref<MainController> mc = MainController::instance;
    mc->OnComplete();  // lost, while paused

    auto* dialog = dynamic_cast<CompleteDialog*>(DialogController::instance->current());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isWin);
    EXPECT_TRUE(dialog->fail->activeSelf());
    GameObject* panel = dialog->gameObject();
    std::vector<float> scales;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        scales.push_back(panel->transform().localScale.x);
        EXPECT_EQ(Time::timeAsDouble(), pausedAt) << "frame " << i;
        EXPECT_EQ(ChainBalls(), balls) << "the chain moved in paused frame " << i;
    }
    EXPECT_LT(scales[0], 0.9f) << "it starts small";
    for (int i = 1; i <= 10; ++i) EXPECT_NE(scales[i], scales[i - 1]) << "it grows frame by frame: " << i;
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.f) << "ease-out back overshoots";
    EXPECT_FLOAT_EQ(scales.back(), 1.f);
    EXPECT_FALSE(Tween::IsTweening(panel));
    EXPECT_FALSE(dialog->nextButton->gameObject()->activeSelf()) << "a lost level has no next level";

    script().Tap(Middle(dialog->replayButton.get()), ScriptedInput::Frame(FrameAfter(1)));
    Frames(3);
    EXPECT_EQ(Time::timeAsDouble(), pausedAt);
    EXPECT_FALSE(mc) << "the replay button reloads the level";
    EXPECT_TRUE(MainController::instance);
}

// With a dialog open in the middle of play, a press on the field beside it (on the chain, away from
// every widget) fires nothing, turns no cannon and gives the chain nothing, and a press on the
// cannon swaps nothing. Closed, the same presses swap and fire.
TEST_F(DialogPlayTest, APressOnTheFieldUnderAnOpenDialogFiresNothing) {
    Play();
    Frames(30);
    const glm::vec3 cannonAt = shooter().assembly()->transform().position() + glm::vec3(0.2f, -0.1f, 0.f);
    const glm::vec2 cannon = ScriptedInput::ScreenPoint(cannonAt);
    glm::vec2 field = OnTheChain();
    ASSERT_EQ(UiElement::RaycastAt(field), nullptr) << "the press is on the field, not on a widget";
    ASSERT_EQ(UiElement::RaycastAt(cannon), nullptr);

    GameObject* dialog = OpenDialog();
    Frames(1);
    const RectF panel = dialog->GetComponent<UiImage>()->ScreenRect();
    ASSERT_FALSE(panel.Contains(field)) << "the press lands beside the dialog, not on it";
    ASSERT_FALSE(panel.Contains(cannon));
    Sphere* current = shooter().currentBall();
    Sphere* next = shooter().nextBall();
    const glm::vec3 aim = shooter().currentDirection;
    const size_t chain = ChainBalls().size();
    script().Down(field, ScriptedInput::Frame(FrameAfter(1)));
    script().Up(field, ScriptedInput::Frame(FrameAfter(20)));
    script().Down(cannon, ScriptedInput::Frame(FrameAfter(30)));
    script().Up(cannon, ScriptedInput::Frame(FrameAfter(50)));
    Frames(120);
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(shooter().flyingBall);
    EXPECT_EQ(shooter().currentBall(), current);
    EXPECT_EQ(shooter().nextBall(), next) << "the press on the cannon under the dialog swapped its balls";
    EXPECT_EQ(shooter().currentDirection, aim) << "the cannon turned towards the press";
    EXPECT_EQ(ChainBalls().size(), chain);
    // The dialog itself hears the pointer.
    script().Tap(kOk, ScriptedInput::Frame(FrameAfter(1)));
    Frames(3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(shots, 0);

    scene().Destroy(dialog);
    Frames(1);
    EXPECT_FALSE(ModalStack::instance->IsOpen());
    script().Tap(cannon, ScriptedInput::Frame(FrameAfter(1)));
    Frames(30);
    EXPECT_EQ(shooter().currentBall(), next) << "with no dialog the press on the cannon swaps";
    EXPECT_EQ(shots, 0);
    field = OnTheChain();
    script().Down(field, ScriptedInput::Frame(FrameAfter(1)));
    script().Up(field, ScriptedInput::Frame(FrameAfter(2)));
    Frames(90);
    EXPECT_GE(shots, 1) << "with no dialog the press on the field fires";
    EXPECT_NE(shooter().currentDirection, aim);
    EXPECT_NE(ChainBalls().size(), chain) << "the shot reached the chain";
    EXPECT_EQ(MainController::instance->numBallFallHoles, 0) << "the chain count changed only by the shot";
}

// A press on a dialog's button that is destroyed in the frame the press or the release arrives, or
// in between, clicks nothing else, reaches the field through nothing and crashes nothing.
TEST_F(DialogPlayTest, APressOnAButtonDestroyedInTheSameFrameDoesNothing) {
    enum class Gone {
        ButtonBeforePress,
        ComponentBeforePress,
        ButtonAfterPress,
        ButtonWhileHeld,
        ButtonBeforeRelease,
        DialogWhileHeld
    };
    struct Case {
        const char* name;
        Gone gone;
        // The panel under the button hears a press that never reached the button, as if the button
        // had never been there; a press the button took is its alone.
        std::vector<std::string> clicks;
        bool heldFirst = false;  // the button took the press and still lives in the press frame
    } cases[] = {
        {"button object gone before the press", Gone::ButtonBeforePress, {"panel"}},
        {"button component gone before the press", Gone::ComponentBeforePress, {"panel"}},
        {"button gone right after the press reached it", Gone::ButtonAfterPress, {}},
        {"button gone while held", Gone::ButtonWhileHeld, {}, true},
        {"button gone before the release", Gone::ButtonBeforeRelease, {}, true},
        {"whole dialog gone while held", Gone::DialogWhileHeld, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play();
        clicks.clear();
        shots = 0;
        lastFlying.Reset();
        GameObject* dialog = OpenDialog(true);
        Frames(1);
        Button* ok = nullptr;
        for (Transform* t : dialog->transform().children())
            if (t->gameObject()->name == "ok") ok = t->gameObject()->GetComponent<Button>();
        ASSERT_NE(ok, nullptr);
        const Ref<Button> okRef(ok);
        Sphere* current = shooter().currentBall();
        const size_t chain = ChainBalls().size();

        const uint64_t press = FrameAfter(1), release = FrameAfter(4);
        auto& early = engine->GetOrAddSystem<DestroyAtFrame>();
        auto* late = scene().Create("Destroyer")->AddComponent<DestroyInUpdate>();
        switch (c.gone) {
            case Gone::ButtonBeforePress:
                early.frame = press, early.object = ok->gameObject();
                break;
            case Gone::ComponentBeforePress:
                early.frame = press, early.component = ok;
                break;
            case Gone::ButtonAfterPress:
                late->frame = press, late->target = ok->gameObject();
                break;
            case Gone::ButtonWhileHeld:
                early.frame = press + 1, early.object = ok->gameObject();
                break;
            case Gone::ButtonBeforeRelease:
                early.frame = release, early.object = ok->gameObject();
                break;
            case Gone::DialogWhileHeld:
                early.frame = press + 1, early.object = dialog;
                break;
        }
        script().Down(kOk, ScriptedInput::Frame(press));
        script().Up(kOk, ScriptedInput::Frame(release));
        Frames(1);
        ASSERT_EQ(Time::frameCount(), press);
        if (c.heldFirst)
            EXPECT_EQ(UiEventSystem::Ensure()->pressed(), static_cast<Widget*>(ok)) << "the press reached it";
        Frames(4);
        ASSERT_EQ(Time::frameCount(), release + 1);
        EXPECT_FALSE(okRef);
        EXPECT_EQ(UiEventSystem::Ensure()->pressed(), nullptr);
        Frames(30);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(shots, 0);
        EXPECT_EQ(shooter().currentBall(), current);
        EXPECT_EQ(ChainBalls().size(), chain);
    }
}

// The level scene's dialog controller opens an OK dialog while play is paused: it pops in on the UI's
// clock, then holds the pointer (a press on the field beside it fires nothing and turns nothing), Esc
// closes it without running its action, and play goes on: the same press fires.
TEST_F(DialogPlayTest, AnOkDialogOverThePausedLevelTakesThePointerAndEscClosesIt) {
    Play();
    Frames(30);
    const glm::vec2 field = ScriptedInput::ScreenPoint(glm::vec3(2.5f, 6.5f, 0.f));
    ASSERT_EQ(UiElement::RaycastAt(field), nullptr) << "the press is on the field, not on a widget";

    Time::timeScale = 0.f;
    Frames(1);
    const double pausedAt = Time::timeAsDouble();
    const std::map<uint64_t, glm::vec3> balls = ChainBalls();
    ASSERT_TRUE(DialogController::instance);
    int oks = 0;
    DialogController::instance->ShowOkDialog(
        "Note", "Play waits for you.", [&] { ++oks; }, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    auto* dialog = dynamic_cast<OkDialog*>(DialogController::instance->current());
    ASSERT_NE(dialog, nullptr);
    const Ref<GameObject> root(dialog->gameObject());
    std::vector<float> scales;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        scales.push_back(root->transform().localScale.x);
        EXPECT_EQ(Time::timeAsDouble(), pausedAt) << "frame " << i;
    }
    EXPECT_LT(scales[0], 0.9f) << "it starts small";
    for (int i = 1; i <= 8; ++i) EXPECT_NE(scales[i], scales[i - 1]) << "it grows frame by frame: " << i;
    EXPECT_FLOAT_EQ(scales.back(), 1.f);
    EXPECT_EQ(ChainBalls(), balls);
    DialogOverlay* overlay = scene().FindObjectOfType<DialogOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsOn());
    ASSERT_FALSE(root->GetComponent<UiImage>()->ScreenRect().Contains(field)) << "the press is beside it";

    // Play runs again under the open dialog; the press on the field still goes to the dialog.
    Time::timeScale = 1.f;
    const glm::vec3 aim = shooter().currentDirection;
    script().Down(field, ScriptedInput::Frame(FrameAfter(1)));
    script().Up(field, ScriptedInput::Frame(FrameAfter(3)));
    Frames(60);
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(shooter().flyingBall);
    EXPECT_EQ(shooter().currentDirection, aim) << "the cannon turned towards the press";
    EXPECT_NE(ChainBalls(), balls) << "the chain rolls under a dialog that does not pause";
    // Nor does the right button reach the cannon: the shooter asks whether a dialog is open.
    Sphere* loaded = shooter().currentBall();
    script().Secondary(field, ScriptedInput::Frame(FrameAfter(1)));
    Frames(5);
    EXPECT_EQ(shooter().currentBall(), loaded) << "the right button under the dialog swapped the balls";

    script().Back(ScriptedInput::Frame(FrameAfter(1)));
    Frames(30);
    EXPECT_FALSE(root) << "Esc closed it";
    EXPECT_EQ(oks, 0) << "Esc is not the OK button";
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
    EXPECT_FALSE(ModalStack::instance->IsOpen());
    EXPECT_FALSE(overlay->IsOn());

    script().Down(field, ScriptedInput::Frame(FrameAfter(1)));
    script().Up(field, ScriptedInput::Frame(FrameAfter(3)));
    Frames(60);
    EXPECT_GE(shots, 1) << "with the dialog gone the press fires";
    EXPECT_NE(shooter().currentDirection, aim);
    EXPECT_TRUE(MainController::instance);
    EXPECT_EQ(MainController::instance->status, MainController::Status::Playing);
}

// The pause button on the top bar, the back key with no dialog up, and the window losing its focus
// open the pause menu; the chain then stands until the player presses continue (after focus loss
// from the very first frame, not half a second later), and rolls again after it.
TEST_F(DialogPlayTest, ThePauseButtonEscAndFocusLossOpenThePauseMenuAndPlayStaysFrozenUntilContinue) {
    enum class Way { Button, Esc, Focus };
    for (const Way way : {Way::Button, Way::Esc, Way::Focus}) {
        SCOPED_TRACE(way == Way::Button ? "pause button" : way == Way::Esc ? "Esc" : "focus lost");
        Play();
        Frames(30);
        std::map<uint64_t, glm::vec3> balls;
        if (way == Way::Focus) {
            engine->SetApplicationPaused(true);
            for (int i = 0; i < 30; ++i) engine->Step(1.f / 60.f);
            balls = ChainBalls();
            engine->SetApplicationPaused(false);
        } else {
            if (way == Way::Esc) {
                script().Back(ScriptedInput::Frame(FrameAfter(1)));
            } else {
                GameObject* button = scene().Find("PauseButton");
                ASSERT_NE(button, nullptr);
                script().Tap(Middle(button->GetComponent<Button>()), ScriptedInput::Frame(FrameAfter(1)));
            }
            Frames(2 + int(Dialog::PAUSE_DELAY * 60) + 1);
            balls = ChainBalls();
        }
        auto* pause = dynamic_cast<PauseDialog*>(DialogController::instance->current());
        ASSERT_NE(pause, nullptr);
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            ASSERT_EQ(ChainBalls(), balls) << "the chain moved under the pause menu in frame " << i;
        }
        EXPECT_TRUE(PlayPaused());
        script().Tap(Middle(pause->noButton.get()), ScriptedInput::Frame(FrameAfter(1)));
        Frames(30);
        EXPECT_FALSE(DialogController::instance->IsDialogShowing()) << "continue closed it";
        EXPECT_FALSE(PlayPaused());
        EXPECT_NE(ChainBalls(), balls) << "the chain rolls again";
        EXPECT_EQ(MainController::instance->status, MainController::Status::Playing);
    }
}

// Every way out of the pause menu lets play go on: its buttons, the back key, and the level-end
// dialog that takes its place. A menu closed before its pause came (0.5 s) never pauses.
TEST_F(DialogPlayTest, EveryWayOutOfThePauseMenuLetsPlayGoOn) {
    enum class Way { Continue, Close, Back, Replay, Menu, LevelEnd };
    struct Case {
        const char* name;
        Way way;
        int afterFrames;    // when the player leaves
        const char* scene;  // the scene it leads to
    } cases[] = {
        {"continue", Way::Continue, 60, SceneNames::LEVEL},
        {"close", Way::Close, 60, SceneNames::LEVEL},
        {"back key", Way::Back, 60, SceneNames::LEVEL},
        {"close before the pause came", Way::Close, 15, SceneNames::LEVEL},
        {"back key before the pause came", Way::Back, 12, SceneNames::LEVEL},
        {"replay", Way::Replay, 60, SceneNames::LEVEL},
        {"menu", Way::Menu, 60, SceneNames::MAP},
        {"the level ends", Way::LevelEnd, 60, SceneNames::LEVEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play();
        engine->RegisterScene(SceneNames::MAP, [](Scene&) {});
        PauseDialog* pause = OpenPause();
        ASSERT_NE(pause, nullptr);
        const Ref<MainController> mc = MainController::instance;
        Frames(c.afterFrames);
        EXPECT_EQ(PlayPaused(), c.afterFrames > Dialog::PAUSE_DELAY * 60);
        switch (c.way) {
            case Way::Continue:
                script().Tap(Middle(pause->noButton.get()), ScriptedInput::Frame(FrameAfter(1)));
                break;
            case Way::Close:
                script().Tap(Middle(pause->closeButton.get()), ScriptedInput::Frame(FrameAfter(1)));
                break;
            case Way::Back:
                script().Back(ScriptedInput::Frame(FrameAfter(1)));
                break;
            case Way::Replay:
                script().Tap(Middle(pause->replayButton.get()), ScriptedInput::Frame(FrameAfter(1)));
                break;
            case Way::Menu:
                script().Tap(Middle(pause->yesButton.get()), ScriptedInput::Frame(FrameAfter(1)));
                break;
            case Way::LevelEnd:
                mc->OnComplete();
                break;
        }
        Frames(60);
        EXPECT_EQ(engine->activeSceneName(), c.scene);
        const bool reloaded = !mc;
        EXPECT_EQ(reloaded, c.way == Way::Replay || c.way == Way::Menu) << "the scene changed";
        EXPECT_FALSE(PlayPaused());
        if (c.way == Way::Menu) continue;
        const std::map<uint64_t, glm::vec3> balls = ChainBalls();
        Frames(30);
        if (c.way != Way::Replay) EXPECT_NE(ChainBalls(), balls) << "the chain rolls";
        std::vector<Dialog*> open = DialogController::instance->dialogs();
        if (c.way == Way::LevelEnd) {
            ASSERT_EQ(open.size(), 1u) << "the level-end dialog took the menu's place";
            EXPECT_NE(dynamic_cast<CompleteDialog*>(open[0]), nullptr);
        } else {
            EXPECT_TRUE(open.empty());
        }
    }
}

// Once the level has ended, the back key neither closes the level-end dialog nor opens the pause
// menu, also while the last bonus points are still flying and the dialog is not up yet.
TEST_F(DialogPlayTest, AfterTheLevelEndsTheBackKeyAndThePauseButtonDoNothing) {
    Play();
    const Ref<MainController> mc = MainController::instance;
    mc->GiveCompliment(glm::vec3(0.f, 4.f, 0.f), 500);
    mc->OnComplete();
    script().Back(ScriptedInput::Frame(FrameAfter(1)));
    Frames(3);
    // While the last bonus flies, the level is over: the pause button opens no menu either.
    GameObject* pauseButton = scene().Find("PauseButton");
    ASSERT_NE(pauseButton, nullptr);
    script().Tap(Middle(pauseButton->GetComponent<Button>()), ScriptedInput::Frame(FrameAfter(1)));
    Frames(3);
    EXPECT_FALSE(DialogController::instance->IsDialogShowing()) << "the dialog waits for the bonus";
    Frames(120);
    auto* end = dynamic_cast<CompleteDialog*>(DialogController::instance->current());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->score, ScoreNumber::instance->number()) << "with the bonus";
    for (int i = 0; i < 3; ++i) {
        script().Back(ScriptedInput::Frame(FrameAfter(1)));
        Frames(30);
    }
    EXPECT_EQ(DialogController::instance->dialogs(), std::vector<Dialog*>{end});
    EXPECT_TRUE(end->IsShowing());
    EXPECT_TRUE(mc);
}

}  // namespace
}  // namespace lumo::test
