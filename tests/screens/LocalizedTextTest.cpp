#include <gtest/gtest.h>

#include "platform/GameObject.h"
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
    EXPECT_EQ(title->gameObject()->GetComponent<TextLabel>()->text, "Niveau perdu");
    EXPECT_EQ(hint->text, "Touchez pour rejouer");
    EXPECT_EQ(hint->gameObject()->GetComponent<TextLabel>()->text, "Touchez pour rejouer");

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
    EXPECT_EQ(missing->gameObject()->GetComponent<TextLabel>()->text, "level_end.nowhere");
}

}  // namespace
}  // namespace lumo::test
