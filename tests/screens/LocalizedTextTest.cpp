#include <gtest/gtest.h>

#include <memory>

#include "platform/GameObject.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/UiElement.h"
#include "screens/LocalizedText.h"
#include "services/Localization.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "ui/Text.h"

namespace lumo::test {
namespace {

class LocalizedTextTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    TempDir dir;

    void SetUp() override {
        WriteBytes(dir.File("EN.json"), R"({"title": "Level lost", "hint": "Tap to play again"})");
        WriteBytes(dir.File("FR.json"), R"({"title": "Niveau perdu", "hint": "Touchez pour rejouer"})");
        Localization::SetFolder(dir.path());
    }
    void TearDown() override { Localization::Reset(); }

    // A laid-out label in a box, as the screens make them.
    Text* Label(const std::string& key) {
        GameObject* o = scene().Create(key);
        o->AddComponent<UiElement>()->size = {600.f, 80.f};
        auto* text = o->AddComponent<Text>("", 40);
        o->AddComponent<LocalizedText>(key);
        return text;
    }
    // What the label draws: the renderer has the text laid out just before.
    static std::string Drawn(const Text* text) {
        TextLabel* label = text->gameObject()->GetComponent<TextLabel>();
        if (!label) return "(no label)";
        label->PrepareToDraw();
        return label->text;
    }
};

TEST_F(LocalizedTextTest, EveryOpenLabelRelabelsTheMomentTheLanguageChanges) {
    Text* title = Label("title");
    Text* hint = Label("hint");
    EXPECT_EQ(title->text, "Level lost");
    EXPECT_EQ(hint->text, "Tap to play again");
    Frames(1);
    ASSERT_TRUE(Localization::SetLanguage("FR"));
    // No frame in between: the text and the picture the label draws are French already.
    EXPECT_EQ(title->text, "Niveau perdu");
    EXPECT_EQ(Drawn(title), "Niveau perdu");
    EXPECT_EQ(hint->text, "Touchez pour rejouer");
    EXPECT_EQ(Drawn(hint), "Touchez pour rejouer");

    // A label that is gone hears no more switches; the others still do.
    const size_t listening = Localization::onChangedLanguage.size();
    scene().Destroy(hint->gameObject());
    Frames(1);
    EXPECT_EQ(Localization::onChangedLanguage.size(), listening - 1);
    ASSERT_TRUE(Localization::SetLanguage("EN"));
    EXPECT_EQ(title->text, "Level lost");
}

TEST_F(LocalizedTextTest, APlainLabelIsRelabelledTooAndAMissingKeyShowsItsName) {
    GameObject* o = scene().Create("plain");
    auto* label = o->AddComponent<TextLabel>("", 30);
    o->AddComponent<LocalizedText>("title");
    EXPECT_EQ(label->text, "Level lost");
    ASSERT_TRUE(Localization::SetLanguage("FR"));
    EXPECT_EQ(label->text, "Niveau perdu");

    Text* missing = Label("level_end.nowhere");
    EXPECT_EQ(missing->text, "level_end.nowhere");
    Frames(1);
    EXPECT_EQ(Drawn(missing), "level_end.nowhere");
}

// Where frames are drawn a label is laid out as it is made, so the first frame that shows it does
// not stop to measure it; where nothing is drawn it is laid out only when asked.
TEST_F(LocalizedTextTest, ALabelIsLaidOutAsItIsMadeOnlyWhereFramesAreDrawn) {
    Text* headless = Label("title");
    EXPECT_EQ(headless->layouts(), 0);
    Frames(2);
    EXPECT_EQ(headless->layouts(), 0);
    ASSERT_TRUE(Localization::SetLanguage("FR"));
    EXPECT_EQ(headless->layouts(), 0);
    EXPECT_EQ(Drawn(headless), "Niveau perdu");
    EXPECT_EQ(headless->layouts(), 1);

    engine.GetOrAddSystem<RenderSystem>().SetBackend(std::make_unique<OffscreenBackend>(108, 192));
    Text* drawn = Label("hint");
    EXPECT_EQ(drawn->layouts(), 1);
    EXPECT_EQ(drawn->gameObject()->GetComponent<TextLabel>()->text, "Touchez pour rejouer");
    ASSERT_TRUE(Localization::SetLanguage("EN"));
    EXPECT_EQ(drawn->layouts(), 2);
    EXPECT_EQ(drawn->gameObject()->GetComponent<TextLabel>()->text, "Tap to play again");
}

}  // namespace
}  // namespace lumo::test
