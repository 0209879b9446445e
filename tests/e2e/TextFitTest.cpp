#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "art/ComplimentArt.h"
#include "level/ComplimentType.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/FontCache.h"
#include "platform/GameObject.h"
#include "platform/LaunchOptions.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/UiElement.h"
#include "platform/UiImage.h"
#include "progress/LevelController.h"
#include "progress/ProgressSaver.h"
#include "scenes/DialogTemplates.h"
#include "scenes/GameScenes.h"
#include "scenes/HomeDialogs.h"
#include "scenes/LevelFeedback.h"
#include "scenes/LevelScene.h"
#include "scenes/MapScene.h"
#include "scenes/SceneNames.h"
#include "screens/ButtonReplay.h"
#include "screens/DialogController.h"
#include "screens/LocalizedText.h"
#include "screens/SaveProblemNotice.h"
#include "screens/SettingsDialog.h"
#include "services/Localization.h"
#include "support/LevelSceneStart.h"
#include "support/RefusingStore.h"
#include "support/ScopedPrefs.h"
#include "support/ScopedSettings.h"
#include "support/TempDir.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace lumo::test {
namespace {

using json = nlohmann::json;

// Every screen that shows text, opened for real, in every shipped language: each text must fit the
// box it is shown in, and between them the screens must show every key of the tables. Switching
// language while a screen is open relabels it at once, so each screen is opened once and the
// languages are switched over it.
class TextFitTest : public ::testing::Test {
protected:
    ScopedPrefs prefs;
    TempDir records;
    std::unique_ptr<Engine> engine;
    std::map<std::string, std::set<std::string>> shown;  // language -> keys seen

    void SetUp() override {
        Localization::Reset();
        languages = Localization::Languages();
        ASSERT_GE(languages.size(), 2u);
    }
    void TearDown() override {
        engine.reset();
        LevelScene::recordsFolder.clear();
        Localization::Reset();
        ProgressSaver::Reset();
    }

    std::vector<std::string> languages;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    }

    static json Record(const std::string& balls) {
        return json{{"speed", 4.f},
                    {"colors", 4},
                    {"paths", {{{"name", "Top"}, {"nodes", {{-5.0, 7.5}, {0.0, 7.0}, {4.8, 7.5}}}}}},
                    {"attacks", {{{"listBalls", balls}}}}};
    }

    void OpenLevel(int level) {
        LevelScene::recordsFolder = records.path();
        engine.reset();  // one engine at a time
        engine = OpenLevelScene(level);
        Frames(2);
    }

    // Plays a level of our own until its level-end dialog is up.
    void PlayToTheEnd(const std::string& balls, bool won) {
        WriteBytes(records.File("Level_1.json"), Record(balls).dump());
        OpenLevel(1);
        MainController* mc = MainController::instance.get();
        ASSERT_NE(mc, nullptr);
        auto ended = [] { return DialogController::instance->IsDialogShowing(DialogType::Complete); };
        for (int i = 0; i < 60 * 60 && !ended(); ++i) Frames(1);
        ASSERT_TRUE(ended()) << balls;
        ASSERT_EQ(mc->isWin, won) << balls;
        Frames(2);
    }

    // Every localized label on screen, in every language, switched while the screen is open.
    void CheckEveryLanguage(const std::string& screen, size_t labels) {
        for (const std::string& code : languages) {
            ASSERT_TRUE(Localization::SetLanguage(code));
            const std::vector<LocalizedText*> found = engine->scene().FindObjectsOfType<LocalizedText>();
            ASSERT_EQ(found.size(), labels) << screen;
            for (LocalizedText* t : found) {
                const Text* text = t->gameObject()->GetComponent<Text>();
                const UiElement* box = t->gameObject()->GetComponent<UiElement>();
                ASSERT_NE(text, nullptr) << screen << " " << t->key;
                ASSERT_NE(box, nullptr) << screen << " " << t->key;
                const std::string where = screen + " " + code + " " + t->key + " \"" + text->text + "\"";
                EXPECT_EQ(text->text, Localization::Text(t->key)) << where << ": relabelled at once";
                EXPECT_NE(text->text, t->key) << where << ": the table has the key";
                const glm::vec2 size = text->measuredSize();
                EXPECT_GT(size.x, 0.f) << where;
                EXPECT_LE(size.x, box->size.x) << where << " at " << text->fittedFontSize() << " px";
                EXPECT_LE(size.y, box->size.y) << where << " at " << text->fittedFontSize() << " px";
                shown[code].insert(t->key);
            }
        }
        ASSERT_TRUE(Localization::SetLanguage(Localization::DEFAULT_LANGUAGE));
    }
};

TEST_F(TextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    // Every level scene carries its two tips (the swap tip and the boss tip), shown or not.
    constexpr size_t kTips = 2;
    // Lost: five balls reach the hole.
    // The level-end dialog holds the titles of both ends, each shown on its own end.
    PlayToTheEnd("1 2 3 4 1 2 3", false);
    CheckEveryLanguage("level lost", 7 + kTips);

    // Won, with a next level to go on to.
    WriteBytes(records.File("Level_2.json"), Record("1 2").dump());
    PlayToTheEnd("1 2", true);
    CheckEveryLanguage("level won", 7 + kTips);

    // The pause menu, over a level in play.
    OpenLevel(2);
    engine->input().PushBack();
    Frames(30);
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Pause));
    CheckEveryLanguage("pause", 6 + kTips);

    // A level with no record.
    OpenLevel(7);
    ASSERT_FALSE(MainController::instance->loadError.empty());
    CheckEveryLanguage("load error", 1 + kTips);
    engine.reset();

    // Progress that cannot be saved.
    auto store = std::make_unique<RefusingStore>();
    store->readOnly = true;
    std::unique_ptr<PreferenceStore> previous = PreferenceStore::Install(std::move(store));
    engine = std::make_unique<Engine>();
    engine->scene().Create("SaveProblemNotice")->AddComponent<SaveProblemNotice>();
    Frames(2);
    ASSERT_EQ(engine->scene().FindObjectOfType<SaveProblemNotice>()->shown(), 1);
    CheckEveryLanguage("save problem", 1);
    engine.reset();
    PreferenceStore::Install(std::move(previous));

    // The generic OK message, and the replay question in the yes-no dialog.
    engine = std::make_unique<Engine>();
    DialogController* dialogs = DialogTemplates::Install(engine->scene());
    Frames(1);
    dialogs->ShowOkDialog("", "", nullptr, DialogShow::STACK);
    Frames(30);
    CheckEveryLanguage("ok message", 1);
    engine.reset();
    engine = std::make_unique<Engine>();
    DialogTemplates::Install(engine->scene());
    GameObject* replay = engine->scene().Create("Replay");
    replay->AddComponent<UiImage>();
    replay->AddComponent<Button>();
    replay->AddComponent<ButtonReplay>()->showConfirmDialog = true;
    Frames(1);
    replay->GetComponent<Button>()->Click();
    Frames(30);
    CheckEveryLanguage("replay question", 3);
    engine.reset();
    // The map with both store buttons and the rate offer open.
    {
        ScopedSettings settings("https://store.example.org/lumo", "https://store.example.org/developer");
        LevelController::SetUnlockLevel(6);
        engine = std::make_unique<Engine>();
        engine->RegisterScene(SceneNames::MAP, [](Scene& s) { MapScene::Build(s); });
        engine->LoadSceneNow(SceneNames::MAP);
        Frames(2);
        ASSERT_NE(DialogController::instance.get(), nullptr);
        ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Rate));
        CheckEveryLanguage("map", 7);
        engine.reset();
    }

    // The home screen, then its settings over it, then the quit question in their place.
    engine = std::make_unique<Engine>();
    GameScenes::Register(*engine, LaunchOptions{});
    engine->LoadSceneNow(SceneNames::HOME);
    Frames(2);
    CheckEveryLanguage("home", 4);
    for (const auto& [type, name, labels] : {std::tuple{DialogType::Settings, "settings", size_t(8)},
                                             std::tuple{DialogType::QuitGame, "quit", size_t(8)}}) {
        DialogController::instance->ShowDialog(type, DialogShow::REPLACE_CURRENT);
        Frames(30);
        CheckEveryLanguage(name, labels);
        // Each language button names its language in that language, whichever is chosen.
        if (auto* settings = engine->scene().FindObjectOfType<SettingsDialog>())
            for (const SettingsDialog::LanguageButton& b : settings->languages) {
                const Text* text = b.button->gameObject()->GetComponentInChildren<Text>();
                const UiElement* box = text->gameObject()->GetComponent<UiElement>();
                const auto own = Localization::ReadTable(b.code);
                ASSERT_TRUE(own) << b.code;
                EXPECT_EQ(text->text, own->at(HomeDialogs::LANGUAGE_NAME_KEY)) << b.code;
                EXPECT_LE(text->measuredSize().x, box->size.x) << b.code << " \"" << text->text << "\"";
                shown[b.code].insert(HomeDialogs::LANGUAGE_NAME_KEY);
            }
    }
    engine.reset();

    // The compliment banners carry their words in their pictures, on one line that must fit the
    // ribbon; the floating bonus shows its word under the amount.
    for (const std::string& code : languages) {
        ASSERT_TRUE(Localization::SetLanguage(code));
        std::vector<std::string> keys = {LevelFeedback::BONUS_WORD_KEY};
        for (int i = 0; i < ComplimentArt::BANNERS; ++i)
            keys.push_back(LevelFeedback::BannerKey(ComplimentType(i)));
        for (const std::string& key : keys) {
            const std::string words = Localization::Text(key);
            const std::string where = code + " " + key + " \"" + words + "\"";
            EXPECT_NE(words, key) << where << ": the table has the key";
            EXPECT_TRUE(FontCache::Instance().HasGlyphs(words, true)) << where;
            if (key == LevelFeedback::BONUS_WORD_KEY) {
                EXPECT_LE(FontCache::Instance().TextWidth(words, int(LevelFeedback::BONUS_WORD_SIZE), true),
                          LevelFeedback::BONUS_WORD_WIDTH)
                    << where;
            } else {
                const int size = ComplimentArt::FontSize(words);
                EXPECT_GT(size, ComplimentArt::MIN_FONT) << where << ": written smaller than it should";
                EXPECT_LE(FontCache::Instance().TextWidth(words, size, true), ComplimentArt::TEXT_WIDTH)
                    << where;
            }
            shown[code].insert(key);
        }
    }
    ASSERT_TRUE(Localization::SetLanguage(Localization::DEFAULT_LANGUAGE));

    const auto english = Localization::ReadTable(Localization::DEFAULT_LANGUAGE);
    ASSERT_TRUE(english);
    std::set<std::string> keys;
    for (const auto& [key, text] : *english) keys.insert(key);
    for (const std::string& code : languages)
        EXPECT_EQ(shown[code], keys) << code << ": keys no screen shows";
}

}  // namespace
}  // namespace lumo::test
