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
#include "level/MainController.h"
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
#include "screens/DialogController.h"
#include "screens/DialogOverlay.h"
#include "screens/LevelEndNotice.h"
#include "screens/OkDialog.h"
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
        LevelController::SetCurrentLevel(1);
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
        engine->LoadSceneNow(SceneNames::LEVEL);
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
    // panel itself is a button too, as the level-end notice is.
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

// The game is paused (no game time passes) and the level ends: the level-end notice still pops in
// on the UI's own clock, and its tap waits out its delay on that clock too, while the chain stands.
TEST_F(DialogPlayTest, TheLevelEndNoticePopsInWhilePlayIsPausedAndTheChainStandsStill) {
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

    Frames(1);
    LevelEndNotice* notice = scene().FindObjectOfType<LevelEndNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), "Level lost");
    GameObject* panel = scene().Find("LevelEndPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ModalStack::instance && ModalStack::instance->IsOpen());
    const double shownAt = Time::unscaledTimeAsDouble();

    std::vector<float> scales{panel->transform().localScale.x};
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        scales.push_back(panel->transform().localScale.x);
        EXPECT_EQ(Time::timeAsDouble(), pausedAt) << "frame " << i;
        EXPECT_EQ(ChainBalls(), balls) << "the chain moved in paused frame " << i;
    }
    EXPECT_LT(scales[0], 0.8f) << "it starts small";
    for (int i = 1; i <= 10; ++i) EXPECT_NE(scales[i], scales[i - 1]) << "it grows frame by frame: " << i;
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.f) << "ease-out back overshoots";
    EXPECT_FLOAT_EQ(scales.back(), 1.f);
    EXPECT_FALSE(Tween::IsTweening(panel));

    // A tap before the delay has passed on the UI's clock does nothing; one after it plays again.
    ASSERT_LT(Time::unscaledTimeAsDouble() - shownAt, LevelEndNotice::REPLAY_DELAY);
    script().Tap({540, 1700}, ScriptedInput::Frame(FrameAfter(1)));
    Frames(3);
    EXPECT_TRUE(mc) << "tapped too early, the level was reloaded";
    Frames(int(LevelEndNotice::REPLAY_DELAY * 60));
    EXPECT_EQ(Time::timeAsDouble(), pausedAt);
    script().Tap({540, 1700}, ScriptedInput::Frame(FrameAfter(1)));
    Frames(3);
    EXPECT_FALSE(mc) << "the tap reloads the level";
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

}  // namespace
}  // namespace lumo::test
