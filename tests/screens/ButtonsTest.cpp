#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "scenes/DialogTemplates.h"
#include "screens/ButtonGotoScene.h"
#include "screens/ButtonMusicToggle.h"
#include "screens/ButtonOpenDialog.h"
#include "screens/ButtonPause.h"
#include "screens/ButtonPlay.h"
#include "screens/ButtonReplay.h"
#include "screens/ButtonSoundToggle.h"
#include "screens/CButton.h"
#include "screens/Dialog.h"
#include "screens/DialogController.h"
#include "screens/ExitGame.h"
#include "screens/TButton.h"
#include "screens/TabBehaviour.h"
#include "screens/YesNoDialog.h"
#include "services/Localization.h"
#include "services/Music.h"
#include "services/Sound.h"
#include "support/EngineFixture.h"
#include "support/ScopedAudio.h"
#include "support/ScopedPrefs.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace lumo::test {
namespace {

// Three scenes as the game has them, each with the dialog controller and its generic templates,
// plus plain stand-ins for the quit, pause and settings dialogs, and a sound player. The test counts
// how often each scene was built and reads what the player would see: the scene, the open dialogs.
class ButtonsTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    ScopedAudio audio;
    std::map<std::string, int> built;

    void SetUp() override {
        Localization::Reset();
        for (const char* name : {"Home", "Map", "Level"})
            engine.RegisterScene(name, [this, name](Scene& s) {
                ++built[name];
                s.Create("Sound")->AddComponent<Sound>();
                DialogController* dialogs = DialogTemplates::Install(s);
                for (DialogType type : {DialogType::QuitGame, DialogType::Pause, DialogType::Settings})
                    dialogs->baseDialogs[size_t(type)] = Plain(type);
            });
        engine.LoadSceneNow("Home");
        Frames(1);
    }
    void TearDown() override { Localization::Reset(); }

    static PrefabPtr Plain(DialogType type) {
        return Prefab::Make("Plain", [type](Scene& s) {
            GameObject* o = s.Create(DialogName(type));
            o->AddComponent<UiImage>()->size = {500.f, 300.f};
            o->AddComponent<Dialog>()->hidingSeconds = 0.f;
            return o;
        });
    }
    static std::string DialogName(DialogType type) {
        switch (type) {
            case DialogType::QuitGame:
                return "Quit";
            case DialogType::Pause:
                return "Pause";
            case DialogType::Settings:
                return "Settings";
            case DialogType::YesNo:
                return "YesNoDialog";
            case DialogType::Ok:
                return "OkDialog";
            default:
                return "?";
        }
    }

public:
    // A button of that kind on a fresh object with a ui Button.
    template <class B>
    B* Make() {
        GameObject* o = scene().Create("Button");
        o->AddComponent<UiImage>();
        o->AddComponent<Button>();
        B* b = o->AddComponent<B>();
        return b;
    }

protected:
    static void Click(Component* b) { b->gameObject()->GetComponent<Button>()->Click(); }

    DialogController* dialogs() { return DialogController::instance.get(); }
    // The open dialogs by kind, bottom first; the current one last.
    std::string Dialogs() {
        std::string out;
        for (Dialog* d : dialogs()->dialogs()) out += (out.empty() ? "" : " ") + d->gameObject()->name;
        return out;
    }
    void OpenOk() {
        dialogs()->ShowOkDialog("", "", nullptr, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
        Frames(1);
    }
    // The button clicks heard so far: true for each click the player hears, false for a muted one.
    std::vector<bool> Clicks() {
        std::vector<bool> out;
        for (const AudioPlayRecord& p : audio.backend().PlaysOf("ButtonDefault"))
            out.push_back(p.volume > 0.f);
        return out;
    }
};

// Every navigation button, clicked over what the player may have open: the scene it goes to and the
// dialogs left open, and one click sound each.
TEST_F(ButtonsTest, EachButtonClickDoesItsOwnPart) {
    struct Case {
        const char* what;
        bool okOpen;  // an OK message is up when the button is clicked
        std::function<Component*(ButtonsTest&)> make;
        const char* scene;    // the scene after the click ...
        bool built;           // ... built anew
        const char* dialogs;  // the dialogs open when the scene stays
    };
    const std::vector<Case> cases = {
        {"play goes to its scene", false,
         [](ButtonsTest& t) -> Component* {
             auto* b = t.Make<ButtonPlay>();
             b->gotoScene = "Map";
             b->useScreenFader = false;
             return b;
         },
         "Map", true, ""},
        {"go-to goes to its scene", false,
         [](ButtonsTest& t) -> Component* {
             auto* b = t.Make<ButtonGotoScene>();
             b->sceneName = "Level";
             return b;
         },
         "Level", true, ""},
        {"a scene no one has stays where it is", false,
         [](ButtonsTest& t) -> Component* {
             auto* b = t.Make<ButtonGotoScene>();
             b->sceneName = "Nowhere";
             return b;
         },
         "Home", false, ""},
        {"open dialog, default mode", false,
         [](ButtonsTest& t) -> Component* {
             auto* b = t.Make<ButtonOpenDialog>();
             b->dialogType = DialogType::Settings;
             return b;
         },
         "Home", false, "Settings"},
        {"open dialog, default mode, over another: not shown", true,
         [](ButtonsTest& t) -> Component* {
             auto* b = t.Make<ButtonOpenDialog>();
             b->dialogType = DialogType::Settings;
             return b;
         },
         "Home", false, "OkDialog"},
        {"open dialog stacked over another", true,
         [](ButtonsTest& t) -> Component* {
             auto* b = t.Make<ButtonOpenDialog>();
             b->dialogType = DialogType::Settings;
             b->dialogShow = DialogShow::STACK;
             return b;
         },
         "Home", false, "OkDialog Settings"},
        {"pause replaces what is open", true,
         [](ButtonsTest& t) -> Component* { return t.Make<ButtonPause>(); }, "Home", false, "Pause"},
        {"replay without asking plays the scene again", false,
         [](ButtonsTest& t) -> Component* {
             auto* b = t.Make<ButtonReplay>();
             b->useScreenFader = false;
             return b;
         },
         "Home", true, ""},
        {"replay asks first, over what is open", true,
         [](ButtonsTest& t) -> Component* {
             auto* b = t.Make<ButtonReplay>();
             b->showConfirmDialog = true;
             return b;
         },
         "Home", false, "OkDialog YesNoDialog"},
    };
    for (const Case& c : cases) {
        engine.LoadSceneNow("Home");
        Frames(1);
        built.clear();
        audio.backend().ClearPlays();
        if (c.okOpen) OpenOk();
        Component* b = c.make(*this);
        Frames(1);
        Click(b);
        Frames(2);
        EXPECT_EQ(engine.activeSceneName(), c.scene) << c.what;
        EXPECT_EQ(!built.empty(), c.built) << c.what;
        if (!c.built) EXPECT_EQ(Dialogs(), c.dialogs) << c.what;
        EXPECT_EQ(Clicks().size(), 1u) << c.what;
    }
}

TEST_F(ButtonsTest, ReplayQuestionReplaysOnYesAndBringsBackWhatWasOpenOnNo) {
    built.clear();
    OpenOk();
    auto* replay = Make<ButtonReplay>();
    replay->showConfirmDialog = true;
    replay->useScreenFader = false;
    Frames(1);

    Click(replay);
    Frames(1);
    auto* question = dynamic_cast<YesNoDialog*>(dialogs()->current());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message->text, "Do you want to replay the game ?");
    ASSERT_TRUE(Localization::SetLanguage("FR"));
    EXPECT_EQ(question->message->text, Localization::Text(ButtonReplay::QUESTION_KEY)) << "relabelled";
    question->noButton->Click();
    Frames(2);
    EXPECT_EQ(Dialogs(), "OkDialog");
    EXPECT_TRUE(built.empty());

    Click(replay);
    Frames(1);
    question = dynamic_cast<YesNoDialog*>(dialogs()->current());
    ASSERT_NE(question, nullptr);
    question->yesButton->Click();
    Frames(2);
    EXPECT_EQ(built["Home"], 1) << "the scene is built again";
}

// Sound on and off: the first click plays before the switch, the second after it, so switching off
// is heard once (the second click is muted) and switching on is heard once too (the first was).
TEST_F(ButtonsTest, SoundToggleClicksBeforeAndAfterTheSwitch) {
    struct Case {
        bool storedOn;
        std::vector<bool> heard;
    };
    for (const Case& c : {Case{true, {true, false}}, Case{false, {false, true}}}) {
        Sound::SetEnabled(c.storedOn);
        auto* toggle = Make<ButtonSoundToggle>();
        toggle->on = std::make_shared<Sprite>();
        toggle->off = std::make_shared<Sprite>();
        Frames(1);
        EXPECT_EQ(toggle->IsOn(), c.storedOn) << "shows the stored setting";
        EXPECT_EQ(toggle->gameObject()->GetComponent<UiImage>()->sprite,
                  c.storedOn ? toggle->on : toggle->off);
        audio.backend().ClearPlays();
        Click(toggle);
        Frames(1);
        EXPECT_EQ(Sound::IsEnabled(), !c.storedOn);
        EXPECT_EQ(toggle->IsOn(), !c.storedOn);
        EXPECT_EQ(Clicks(), c.heard) << "stored " << c.storedOn;
        EXPECT_EQ(toggle->gameObject()->GetComponent<UiImage>()->sprite,
                  c.storedOn ? toggle->off : toggle->on)
            << "the picture follows, and stays after the button's own look runs";
    }
}

TEST_F(ButtonsTest, MusicToggleStopsAndRestartsTheTrackAtOnce) {
    scene().Create("Music")->AddComponent<Music>();
    Music::Play(Music::Type::Home);
    RunFor(1.f);
    auto* toggle = Make<ButtonMusicToggle>();
    Frames(1);
    ASSERT_TRUE(toggle->IsOn());
    ASSERT_TRUE(Music::instance->audioSource->isPlaying());
    Click(toggle);
    Frames(1);
    EXPECT_FALSE(Music::IsEnabled());
    EXPECT_FALSE(Music::instance->audioSource->isPlaying()) << "stopped at once";
    Click(toggle);
    RunFor(1.f);
    EXPECT_TRUE(Music::IsEnabled());
    EXPECT_TRUE(Music::instance->audioSource->isPlaying());
    EXPECT_EQ(Clicks().size(), 4u) << "two clicks each";
}

// A key that goes to another scene is the scene's only while no dialog is open; with one open the
// back key closes it and nothing else happens that frame.
TEST_F(ButtonsTest, GotoKeyActsOnlyWhileNoDialogIsOpen) {
    struct Case {
        int key;
        bool dialogOpen;
        const char* scene;
        const char* dialogs;
    };
    const Case cases[] = {
        {ButtonGotoScene::BACK_KEY, false, "Map", ""},
        {ButtonGotoScene::BACK_KEY, true, "Home", ""},  // the back key closed the message instead
        {ButtonGotoScene::SPACE_KEY, false, "Map", ""},
        {ButtonGotoScene::SPACE_KEY, true, "Home", "OkDialog"},
    };
    for (const Case& c : cases) {
        engine.LoadSceneNow("Home");
        Frames(1);
        auto* b = Make<ButtonGotoScene>();
        b->sceneName = "Map";
        b->useKeyCode = true;
        b->keyCode = c.key;
        Frames(1);
        if (c.dialogOpen) OpenOk();
        if (c.key == ButtonGotoScene::BACK_KEY)
            engine.input().PushBack();
        else
            engine.input().PushKeyDown(Input::Key::Space);
        Frames(2);
        EXPECT_EQ(engine.activeSceneName(), c.scene) << c.key << " " << c.dialogOpen;
        if (engine.activeSceneName() == "Home")
            EXPECT_EQ(Dialogs(), c.dialogs) << c.key << " " << c.dialogOpen;
    }
}

// The quit question comes with the back key when nothing is open; with a dialog open the key closes
// that dialog only, and with the question itself open it closes the question (it does not reopen).
TEST_F(ButtonsTest, ExitGameAsksToQuitOnlyWhenTheBackKeyIsFree) {
    // Made before and after the dialog controller, so both update orders are covered.
    for (bool before : {true, false}) {
        engine.RegisterScene("Exit", [this, before](Scene& s) {
            if (before) s.Create("Exit")->AddComponent<ExitGame>();
            DialogController* d = DialogTemplates::Install(s);
            d->baseDialogs[size_t(DialogType::QuitGame)] = Plain(DialogType::QuitGame);
            if (!before) s.Create("Exit")->AddComponent<ExitGame>();
        });
        engine.LoadSceneNow("Exit");
        Frames(1);
        auto back = [&] {
            engine.input().PushBack();
            Frames(1);
            return Dialogs();
        };
        EXPECT_EQ(back(), "Quit") << before;
        EXPECT_EQ(back(), "") << before;
        OpenOk();
        EXPECT_EQ(back(), "") << before << ": the message closed, no question came";
        EXPECT_EQ(back(), "Quit") << before;
    }
}

TEST_F(ButtonsTest, CButtonShowsEitherLookOnEveryImage) {
    GameObject* o = scene().Create("CButton");
    auto* face = o->AddComponent<UiImage>();
    auto* button = o->AddComponent<Button>();
    auto* badge = scene().Create("Badge", o)->AddComponent<UiImage>();
    auto* label = scene().Create("Label", o)->AddComponent<Text>("Buy");
    auto* c = o->AddComponent<CButton>();
    c->button = button;
    c->buttonText = label;
    c->images = {face, badge};
    const SpritePtr a0 = std::make_shared<Sprite>(), a1 = std::make_shared<Sprite>();
    const SpritePtr i0 = std::make_shared<Sprite>(), i1 = std::make_shared<Sprite>();
    c->activeSprites = {a0, a1};
    c->inactiveSprites = {i0, i1};
    c->activeTextColor = Color{1.f, 1.f, 0.f, 1.f};
    c->inActiveTextColor = Color{0.5f, 0.5f, 0.5f, 1.f};
    Frames(1);
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    for (bool active : {false, true, false}) {
        c->SetActiveSprite(active);
        Frames(1);  // the button's own look runs in between
        EXPECT_EQ(c->IsActive(), active);
        EXPECT_EQ(face->sprite, active ? a0 : i0) << active;
        EXPECT_EQ(badge->sprite, active ? a1 : i1) << active;
        EXPECT_EQ(label->color, active ? c->activeTextColor : c->inActiveTextColor) << active;
        const int before = clicks;
        button->Click();
        EXPECT_EQ(clicks - before, active ? 1 : 0) << "an inactive button takes no click";
    }
    c->SetText("Sold");
    EXPECT_EQ(label->text, "Sold");
}

// Tabs start on the first tab whose content is shown; a change shows that tab's content only and
// plays the click.
TEST_F(ButtonsTest, TabsStartOnTheFirstShownContentAndShowOneAtATime) {
    struct Case {
        std::vector<bool> shownAtStart;
        int startTab;
    };
    for (const Case& c :
         {Case{{false, true, true}, 1}, Case{{true, false, false}, 0}, Case{{false, false, false}, -1}}) {
        GameObject* o = scene().Create("Tabs");
        auto* tabs = o->AddComponent<TabBehaviour>();
        std::vector<GameObject*> contents;
        for (size_t i = 0; i < c.shownAtStart.size(); ++i) {
            GameObject* b = scene().Create("Tab", o);
            b->AddComponent<UiImage>();
            tabs->tabButtons.push_back(b->AddComponent<Button>());
            contents.push_back(scene().Create("Content", o));
            contents.back()->SetActive(c.shownAtStart[i]);
            tabs->tabContents.push_back(contents.back());
        }
        Frames(1);
        EXPECT_EQ(tabs->currentTab(), c.startTab);
        for (int pick : {2, 0, 1}) {
            audio.backend().ClearPlays();
            tabs->tabButtons[size_t(pick)]->Click();
            EXPECT_EQ(tabs->currentTab(), pick);
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(contents[size_t(j)]->activeSelf(), j == pick) << pick << " " << j;
            EXPECT_EQ(Clicks().size(), 1u);
        }
        scene().Destroy(o);
        Frames(1);
    }
}

}  // namespace
}  // namespace lumo::test
