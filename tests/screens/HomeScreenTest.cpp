/*
 * Drives the home scene through simulated pointer presses and back-key input, then checks what the
 * player would see and what the preferences hold. Open() registers the scenes and starts at the
 * first one, which by itself leads on to home; the helpers then press widgets by name and report
 * the kind of dialog in focus. Dialogs take time to pop in and out, so the tests let them settle
 * between one input and the next. Preferences and the current language are state shared with the
 * code under test, and several tests read them back directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LaunchOptions.h"
#include "platform/Scene.h"
#include "platform/UiElement.h"
#include "platform/UiImage.h"
#include "progress/CPlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneNames.h"
#include "screens/ButtonMusicToggle.h"
#include "screens/ButtonSoundToggle.h"
#include "screens/Dialog.h"
#include "screens/DialogController.h"
#include "screens/FirstSceneController.h"
#include "screens/LocalizedText.h"
#include "screens/SettingsDialog.h"
#include "services/BaseController.h"
#include "services/Localization.h"
#include "services/Music.h"
#include "services/Sound.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "util/ScreenFader.h"

namespace lumo::test {
namespace {

// The real home scene, as the game registers it, driven through the engine's input: presses land
// where the player would press, and Esc is the back key.
class HomeScreenTest : public EngineTest {
protected:
    // Gives access to the raw stored values, so a test can compare what is kept with what
    // CPlayerPrefs returns.
    ScopedPrefs prefs;

    // The language is reached through static calls and belongs to no scene, so it is reset on both
    // sides of a test; otherwise a switch made in one could show up in the next.
    void SetUp() override { Localization::Reset(); }
    void TearDown() override { Localization::Reset(); }

    // The game's scenes; `withMap` adds a stand-in map so that Play has somewhere to go.
    void Open(bool withMap = true) {
        // Registration comes before the load, which finds its scene by name. The load names FIRST,
        // not HOME: the two frames after it are enough for the first scene to hand over.
        GameScenes::Register(engine, LaunchOptions{});
        if (withMap) engine.RegisterScene(SceneNames::MAP, [](Scene&) {});
        engine.LoadSceneNow(SceneNames::FIRST);
        Frames(2);
    }
    // A missing widget is recorded as a failure but still returned as null, so a caller must check
    // the result before using it, as Tap() does.
    GameObject* Named(const std::string& name) {
        GameObject* o = scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // Presses and releases the middle of the named widget.
    void Tap(const std::string& name) {
        GameObject* o = Named(name);
        if (!o) return;
        // The position is read at the moment of the press, so a widget inside a dialog that is
        // still popping in should be left to settle first.
        const glm::vec2 at = o->GetComponent<UiElement>()->ScreenRect().center();
        engine.input().PushPointerDown(at);
        // Press and release fall in separate frames, so the UI gets to process the one before the
        // other arrives.
        Frames(1);
        engine.input().PushPointerUp(at);
        Frames(1);
    }
    void Back() {
        engine.input().PushBack();
        Frames(1);
    }
    DialogController& dialogs() { return *DialogController::instance; }
    // The kind of the dialog with the focus, or -1 with none.
    int Current() {
        Dialog* d = dialogs().current();
        return d ? int(d->dialogType) : -1;
    }
    // Lets a pop-in or pop-out finish.
    void Settle() { RunFor(Dialog::SHOWING_SECONDS + 0.3f); }
};

TEST_F(HomeScreenTest, TheFirstSceneSetsTheGameUpAndEachVisitCounts) {
    // Encryption off before the game starts: the first scene switches it on.
    CPlayerPrefs::useRijndael(false);
    Open();
    ASSERT_TRUE(FirstSceneController::instance);
    EXPECT_EQ(engine.activeSceneName(), SceneNames::HOME) << "the game opens on the home screen";
    EXPECT_EQ(engine.targetFrameRate(), 60);
    const struct {
        std::string key, value;
    } stamps[] = {{"android_version", "1.0.0"}, {"ios_version", "1.0"}, {"wp_version", "1.0.0.0"}};
    for (const auto& s : stamps) {
        EXPECT_EQ(CPlayerPrefs::GetString(s.key), s.value) << s.key;
        // Reads past CPlayerPrefs to the stored string: the getter above must give back "1.0.0",
        // while the raw text must differ from it.
        const PreferenceStore::Value* raw = prefs.store().Find(s.key);
        ASSERT_NE(raw, nullptr) << s.key;
        ASSERT_TRUE(std::holds_alternative<std::string>(*raw)) << s.key;
        EXPECT_NE(std::get<std::string>(*raw), s.value) << s.key << ": stored encrypted";
    }
    const std::string visits = BaseController::VisitsKey(SceneNames::HOME);
    EXPECT_EQ(visits, "numof_enter_scene_Home");
    EXPECT_EQ(CPlayerPrefs::GetInt(visits), 1);
    // Entering home a second time, without passing through the first scene, takes the count from 1
    // to 2.
    engine.LoadScene(SceneNames::HOME);
    Frames(2);
    EXPECT_EQ(CPlayerPrefs::GetInt(visits), 2);
}

TEST_F(HomeScreenTest, TheBackKeyOffersToQuitAndClosesTheQuestionAgain) {
    Open();
    ASSERT_EQ(Current(), -1);
    Back();
    EXPECT_EQ(Current(), int(DialogType::QuitGame)) << "one press opens the quit question";
    Settle();
    Back();
    Settle();
    EXPECT_EQ(Current(), -1) << "the next press closes it, and does not open another";
    EXPECT_TRUE(dialogs().dialogs().empty());
    EXPECT_FALSE(engine.quitRequested());
    // With the settings open, the back key closes them; it does not offer to quit.
    Tap("Settings");
    ASSERT_EQ(Current(), int(DialogType::Settings));
    Settle();
    Back();
    Settle();
    EXPECT_EQ(Current(), -1);
}

// "No" has to come first: both rounds share one engine, and a quit request left by "Yes" would
// spoil the check that "No" makes none.
TEST_F(HomeScreenTest, TheQuitQuestionEndsTheGameOnlyOnYes) {
    const struct {
        const char* button;
        bool quits;
    } cases[] = {{"No", false}, {"Yes", true}};
    for (const auto& c : cases) {
        Open();
        Tap("Quit");
        ASSERT_EQ(Current(), int(DialogType::QuitGame)) << c.button;
        Settle();
        Tap(c.button);
        Settle();
        EXPECT_EQ(engine.quitRequested(), c.quits) << c.button;
        EXPECT_EQ(Current(), -1) << c.button;
    }
}

TEST_F(HomeScreenTest, PlayGoesToTheMap) {
    Open();
    Tap("Play");
    // Waits two fader durations with 0.2 s to spare. The map is the empty scene from Open(), so
    // only the change of scene is tested.
    RunFor(2 * ScreenFader::DURATION + 0.2f);
    EXPECT_EQ(engine.activeSceneName(), SceneNames::MAP);
}

// Goes to French and then back to English, so labels must follow a switch in both directions while
// the dialog stays open.
TEST_F(HomeScreenTest, TheLanguageSwitchRelabelsEveryOpenLabel) {
    Open();
    Tap("Settings");
    Settle();
    auto* settings = scene().FindObjectOfType<SettingsDialog>();
    ASSERT_NE(settings, nullptr);
    ASSERT_GE(settings->languages.size(), 2u);
    const struct {
        const char* code;
        const char* play;   // the home screen's button, under the dialog
        const char* title;  // the dialog's own title
    } cases[] = {{"FR", "Jouer", "Réglages"}, {"EN", "Play", "Settings"}};
    for (const auto& c : cases) {
        Tap(std::string("Language") + c.code);
        EXPECT_EQ(Localization::CurrentLanguage(), c.code);
        EXPECT_EQ(CPlayerPrefs::GetString(Localization::LANGUAGE_KEY), c.code);
        EXPECT_EQ(Named("Play")->GetComponentInChildren<Text>()->text, c.play);
        EXPECT_EQ(settings->title->text, c.title);
        const std::vector<LocalizedText*> labels = scene().FindObjectsOfType<LocalizedText>();
        // Without a minimum, the loop below would pass even if it found no labels.
        EXPECT_GE(labels.size(), 8u) << "the home screen's labels and the dialog's";
        for (LocalizedText* l : labels)
            EXPECT_EQ(l->gameObject()->GetComponent<Text>()->text, Localization::Text(l->key))
                << c.code << " " << l->key;
        for (const SettingsDialog::LanguageButton& b : settings->languages)
            EXPECT_EQ(b.button->graphic()->sprite,
                      b.code == c.code ? settings->chosenFace : settings->otherFace)
                << c.code << " marks " << b.code;
        EXPECT_EQ(Named("LanguageFR")->GetComponentInChildren<Text>()->text, "Français") << "its own name";
        EXPECT_EQ(Current(), int(DialogType::Settings)) << "the dialog stays open";
    }
}

TEST_F(HomeScreenTest, TheTogglesStoreMusicAndSoundAtOnce) {
    Open();
    Tap("Settings");
    Settle();
    const struct {
        const char* button;
        const char* key;
        bool (*enabled)();
    } cases[] = {{"Music", "music_enabled", Music::IsEnabled}, {"Sound", "sound_enabled", Sound::IsEnabled}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.enabled()) << c.button << " starts on";
        // Two taps per toggle, off and then on, so each setting ends the loop switched on.
        for (bool expected : {false, true}) {
            Tap(c.button);
            EXPECT_EQ(c.enabled(), expected) << c.button;
            ASSERT_TRUE(CPlayerPrefs::HasKey(c.key)) << c.key;
            // The default passed is the opposite of the expected value, so a read that fell back
            // to it would fail the check.
            EXPECT_EQ(CPlayerPrefs::GetBool(c.key, !expected), expected) << c.key;
        }
    }
    // Switched off and shown again, the dialog shows what is stored.
    Tap("Music");
    Tap("Close");
    Settle();
    // The dialog must be gone before Settings is pressed again, so that what follows tests a new
    // showing.
    ASSERT_EQ(Current(), -1);
    Tap("Settings");
    Settle();
    auto* settings = scene().FindObjectOfType<SettingsDialog>();
    ASSERT_NE(settings, nullptr);
    // Music had one more tap after the loop and is off; sound had only its two and is on.
    EXPECT_FALSE(settings->musicToggle->IsOn());
    EXPECT_TRUE(settings->soundToggle->IsOn());
}

}  // namespace
}  // namespace lumo::test
