#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/PointerEvents.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiImage.h"
#include "scenes/ServiceObject.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "ui/Button.h"
#include "ui/UiEventSystem.h"
#include "util/CUtils.h"
#include "util/ScreenFader.h"

namespace lumo::test {
namespace {

constexpr float kFade = ScreenFader::DURATION;
// Where each scene's button sits on the canvas, and a point on it.
const glm::vec2 kButtonPoint{540.f, 960.f};

// Two small scenes built as the game builds its own: the service object (with the fader) first, then
// a button in the middle of the canvas that asks for the other scene, and a dialog-like panel drawn
// high. The test counts builds and clicks.
class ScreenFaderTest : public EngineTest {
protected:
    void SetUp() override {
        PointerEvents::Ensure();
        UiEventSystem::Ensure();
        for (const char* name : {"A", "B"}) {
            const std::string other = std::string(name) == "A" ? "B" : "A";
            engine.RegisterScene(name, [this, name, other](Scene& s) {
                ServiceObject::Ensure(s);
                ++built[name];
                GameObject* o = s.Create(std::string(name) + "Button");
                auto* image = o->AddComponent<UiImage>();
                image->size = {400.f, 200.f};
                image->position = kButtonPoint - glm::vec2(540.f, 960.f);
                auto* button = o->AddComponent<Button>();
                button->AddListener([this, name, other] {
                    ++clicks[name];
                    CUtils::LoadScene(other);
                });
                auto* panel = s.Create("Panel")->AddComponent<UiImage>();
                panel->size = {100.f, 100.f};
                panel->position = {-400.f, -800.f};
                panel->sortOrder = 1000;
            });
        }
        engine.LoadSceneNow("A");
        Frames(1);
    }

    void Tap(glm::vec2 p = kButtonPoint) {
        engine.input().PushPointerDown(p);
        Frames(1);
        engine.input().PushPointerUp(p);
        Frames(1);
    }

    ScreenFader* fader() { return ScreenFader::instance.get(); }

    ScopedPrefs prefs;
    std::map<std::string, int> built, clicks;
};

// One scene change by name, frame by frame: the picture darkens over DURATION of unscaled time, the
// scene changes once it is dark, and it clears over DURATION again; also with game time stopped.
TEST_F(ScreenFaderTest, ASceneChangeFadesOutSwitchesAndFadesInOnUnscaledTime) {
    for (float scale : {1.f, 0.f}) {
        SCOPED_TRACE("timeScale " + std::to_string(scale));
        built.clear();
        engine.LoadSceneNow("A");
        Frames(1);
        Time::timeScale = scale;
        ASSERT_NE(fader(), nullptr);
        ASSERT_FALSE(fader()->fading());
        const double gameStart = Time::timeAsDouble();
        Tap();
        ASSERT_EQ(clicks["A"], scale == 1.f ? 1 : 2);
        ASSERT_TRUE(fader()->fading());
        const double asked = Time::unscaledTimeAsDouble();

        std::vector<float> out, in;
        double switchedAt = -1, clearAt = -1;
        for (int i = 0; i < 120 && clearAt < 0; ++i) {
            const bool wasA = engine.activeSceneName() == "A";
            Frames(1);
            (wasA ? out : in).push_back(fader()->alpha());
            if (wasA && engine.activeSceneName() == "B") switchedAt = Time::unscaledTimeAsDouble();
            if (!fader()->fading()) clearAt = Time::unscaledTimeAsDouble();
            // Over everything while it shows: the last element drawn is the fader's image.
            if (fader()->fading()) {
                const auto order = UiElement::InDrawOrder(scene());
                ASSERT_FALSE(order.empty());
                EXPECT_EQ(order.back()->gameObject(), fader()->gameObject());
            }
        }
        ASSERT_GT(switchedAt, 0) << "the scene changed";
        ASSERT_GT(clearAt, 0) << "the fade ended";
        EXPECT_EQ(built["B"], 1);
        // Dark before the change, after DURATION of unscaled time (to within the frame it ends in).
        EXPECT_GE(switchedAt - asked, kFade - 1e-4);
        EXPECT_LE(switchedAt - asked, kFade + 2 * kStep);
        EXPECT_FLOAT_EQ(out.back(), 1.f);
        for (size_t i = 1; i < out.size(); ++i) EXPECT_GT(out[i], out[i - 1]) << "darkens, frame " << i;
        EXPECT_GE(out.size(), size_t(kFade / kStep));
        // Clear again DURATION after the new scene is up.
        EXPECT_GE(clearAt - switchedAt, kFade - 1e-4);
        EXPECT_LE(clearAt - switchedAt, kFade + 2 * kStep);
        EXPECT_FLOAT_EQ(in.back(), 0.f);
        for (size_t i = 1; i < in.size(); ++i) EXPECT_LT(in[i], in[i - 1]) << "clears, frame " << i;
        EXPECT_FALSE(fader()->gameObject()->GetComponent<UiImage>()->enabled) << "hidden once clear";
        if (scale == 0.f) EXPECT_EQ(Time::timeAsDouble(), gameStart) << "no game time passed";
    }
}

// A double press on a scene-change button, and any other request while the screen fades, change the
// scene once; the second press never reaches the button.
TEST_F(ScreenFaderTest, ASecondRequestDuringTheFadeChangesTheSceneOnce) {
    Tap();
    ASSERT_TRUE(fader()->fading());
    Frames(5);
    Tap();  // mid fade-out, on the same button
    EXPECT_EQ(clicks["A"], 1);
    EXPECT_FALSE(CUtils::LoadScene("A"));
    EXPECT_FALSE(CUtils::ReloadScene());
    EXPECT_FALSE(CUtils::LoadScene("B", false));
    EXPECT_FALSE(fader()->GotoScene("A"));
    RunFor(kFade + 3 * kStep);
    ASSERT_EQ(engine.activeSceneName(), "B");
    Tap();  // mid fade-in, on the new scene's button
    EXPECT_EQ(clicks["B"], 0);
    EXPECT_FALSE(CUtils::LoadScene("A"));
    RunFor(2 * kFade);
    EXPECT_EQ(engine.activeSceneName(), "B");
    EXPECT_EQ(built["A"], 1);
    EXPECT_EQ(built["B"], 1);
    EXPECT_FALSE(fader()->fading());

    // Without the fader two requests in one frame change the scene once too.
    EXPECT_TRUE(CUtils::LoadScene("A", false));
    EXPECT_FALSE(CUtils::LoadScene("A", false));
    Frames(2);
    EXPECT_EQ(built["A"], 2);
    EXPECT_FALSE(fader()->fading());
}

// A name no scene has is refused: no fade, no change.
TEST_F(ScreenFaderTest, AnUnknownSceneIsRefusedWithoutAFade) {
    for (bool useFader : {true, false}) {
        EXPECT_FALSE(CUtils::LoadScene("Nowhere", useFader));
        EXPECT_FALSE(CUtils::LoadScene("a", useFader));  // names are exact
        EXPECT_FALSE(fader()->fading());
        EXPECT_FALSE(engine.sceneChangePending());
    }
    EXPECT_FALSE(fader()->GotoScene("Nowhere"));
    EXPECT_FALSE(fader()->fading());
    RunFor(1.f);
    EXPECT_EQ(engine.activeSceneName(), "A");
    EXPECT_EQ(built["A"], 1);

    // The running scene reloads by its own name, through the fade.
    EXPECT_TRUE(CUtils::ReloadScene());
    EXPECT_TRUE(fader()->fading());
    RunFor(3 * kFade);
    EXPECT_EQ(built["A"], 2);
    EXPECT_FALSE(fader()->fading());
}

// The fader takes the pointer while it shows: gameplay's "over UI" test holds anywhere on the canvas,
// no widget below hears a press, and once clear the scene's button works again.
TEST_F(ScreenFaderTest, ThePointerIsTakenDuringTheFade) {
    const std::vector<glm::vec2> points{{10.f, 10.f}, kButtonPoint, {1070.f, 1910.f}};
    for (glm::vec2 p : points) {
        engine.input().PushPointerMove(p);
        Frames(1);
        EXPECT_EQ(CUtils::IsPointerOverUIObject(), p == kButtonPoint) << p.x << "," << p.y;
    }
    ASSERT_TRUE(fader()->GotoScene("B"));
    int frames = 0;
    while (fader()->fading() && frames < 120) {
        const glm::vec2 p = points[size_t(frames) % points.size()];
        engine.input().PushPointerMove(p);
        Frames(1);
        ++frames;
        if (fader()->fading()) EXPECT_TRUE(CUtils::IsPointerOverUIObject()) << "frame " << frames;
        if (frames % 4 == 0 && fader()->fading()) Tap();
    }
    EXPECT_EQ(engine.activeSceneName(), "B");
    EXPECT_EQ(clicks["A"], 0);
    EXPECT_EQ(clicks["B"], 0);
    engine.input().PushPointerMove({10.f, 10.f});
    Frames(1);
    EXPECT_FALSE(CUtils::IsPointerOverUIObject()) << "given back once clear";
    Tap();
    EXPECT_EQ(clicks["B"], 1);
}

}  // namespace
}  // namespace lumo::test
