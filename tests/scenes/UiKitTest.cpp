#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "art/UiArt.h"
#include "platform/GameObject.h"
#include "platform/ImageFile.h"
#include "platform/PointerEvents.h"
#include "platform/RenderFixture.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "scenes/DialogTemplates.h"
#include "scenes/UiKit.h"
#include "screens/DialogController.h"
#include "screens/OkDialog.h"
#include "screens/YesNoDialog.h"
#include "services/Localization.h"
#include "support/ScopedPrefs.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/UiEventSystem.h"

namespace lumo::test {
namespace {

using Icon = UiKit::Icon;

// Share of the picture's pixels that are at least half covered.
float Coverage(const Image& image) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) covered += image.GetPixel(x, y).a >= 0.5f;
    return float(covered) / float(image.width() * image.height());
}

// Every icon is drawn, and drawn differently from every other: a shape that fell through to
// nothing, or two kinds sharing one picture, shows up here.
TEST(UiArtTest, EveryIconIsItsOwnVisibleShape) {
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < UiArt::ICON_COUNT; ++i) {
        const SpritePtr s = UiKit::IconSprite(Icon(i), 96.f);
        ASSERT_TRUE(s && s->image) << i;
        EXPECT_EQ(s->image->width(), 96) << i;
        const float c = Coverage(*s->image);
        EXPECT_GT(c, 0.12f) << "icon " << i << " is hardly there";
        EXPECT_LT(c, 0.75f) << "icon " << i << " fills its square";
        EXPECT_TRUE(seen.insert(s->image->pixels()).second) << "icon " << i << " looks like another";
        EXPECT_EQ(UiKit::IconSprite(Icon(i), 96.f), s) << "painted once";
    }
}

// A frame as a player sees it: a row of icon buttons and the three text button styles, and over
// them the OK message. With LUMO_SAVE_FRAMES set to a folder the frame is also written there.
class UiKitScreenshotTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        PointerEvents::Ensure();
        UiEventSystem::Ensure();
        Localization::Reset();
        render->clearColor = Color{0.30f, 0.62f, 0.86f, 1.f};
        GameObject* row = scene().Create("Row");
        for (int i = 0; i < UiArt::ICON_COUNT; ++i) {
            const glm::vec2 at(-405.f + float(i % 6) * 162.f, -800.f + float(i / 6) * 165.f);
            UiKit::IconButton(scene(), row, "Icon", Icon(i), at, 140.f);
        }
        const UiKit::Style styles[] = {UiKit::Style::Primary, UiKit::Style::Secondary, UiKit::Style::Danger};
        for (int i = 0; i < 3; ++i)
            UiKit::TextButton(scene(), row, "Text", "button.yes", {-340.f + float(i) * 340.f, 700.f},
                              UiKit::BUTTON_SIZE, styles[i]);
        dialogs = DialogTemplates::Install(scene());
        Render();
        Keep("uikit_kit.png");
        dialogs->ShowOkDialog("Well done!", "Every track is cleared.", nullptr, DialogShow::STACK);
        Settle();
        ok = dynamic_cast<OkDialog*>(dialogs->current());
        ASSERT_NE(ok, nullptr);
        Render();
        Keep("uikit_ok_dialog.png");
    }
    void TearDown() override {
        RenderTest::TearDown();
        Localization::Reset();
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("LUMO_SAVE_FRAMES"))
            ImageFile::SavePng(*frame, std::string(dir) + "/" + name);
    }
    RectF RectOf(Button* b) { return b->element()->ScreenRect(); }
    // Lets a dialog pop in without drawing every frame of it.
    void Settle() {
        render->SetDrawing(false);
        RunFor(0.6f);
        render->SetDrawing(true);
    }

    DialogController* dialogs = nullptr;
    // A language switched by one test must not carry into the next.
    test::ScopedPrefs prefs;
    OkDialog* ok = nullptr;
};

TEST_F(UiKitScreenshotTest, TheDialogShowsItsPanelButtonAndTexts) {
    const RectF button = RectOf(ok->okButton.get());
    const RectF panel = ok->gameObject()->GetComponent<UiImage>()->ScreenRect();
    // The OK face is green beside its label; the panel is violet inside a golden rim.
    const Color face = At({button.x + 30.f, button.y + button.h * 0.4f});
    EXPECT_GT(face.g, face.r + 0.2f);
    EXPECT_GT(face.g, face.b + 0.2f);
    const Color body = At({panel.x + panel.w / 2, panel.y + panel.h * 0.62f});
    EXPECT_GT(body.b, body.r);
    EXPECT_GT(body.r, body.g);
    const Color rim = At({panel.x + 20.f, panel.y + panel.h / 2});
    EXPECT_GT(rim.r, 0.8f);
    EXPECT_GT(rim.g, rim.b + 0.3f);
    // The label reads "OK" in white, in the middle of the face.
    const Text* label = ok->okButton->gameObject()->GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "OK");
    EXPECT_LE(label->measuredSize().x, button.w * 0.84f);
    EXPECT_EQ(ok->title->text, "Well done!");

    // Held down, the face sinks onto its lip: its top edge goes from the light face to the lip.
    const glm::vec2 top{button.x + button.w / 2, button.y + UiArt::FaceLift(button.h) + 9.f};
    const Color before = At(top);
    const float labelTop = label->gameObject()->GetComponent<UiElement>()->ScreenRect().y;
    engine.input().PushPointerDown({button.x + button.w / 2, button.y + button.h / 2});
    Render();
    Keep("uikit_ok_pressed.png");
    const Color held = At(top);
    EXPECT_GT(before.r + before.g + before.b, held.r + held.g + held.b + 0.3f);
    // The label goes down with the face, and comes back up on release.
    const float sunk = label->gameObject()->GetComponent<UiElement>()->ScreenRect().y;
    EXPECT_NEAR(sunk - labelTop, UiArt::FaceSink(button.h), 0.01f);
    engine.input().PushPointerUp({0.f, 0.f});
    Render();
    EXPECT_EQ(label->gameObject()->GetComponent<UiElement>()->ScreenRect().y, labelTop);
}

// The yes-no question in French: yes on a green face, no on a red one, each label inside its face.
TEST_F(UiKitScreenshotTest, TheQuestionShowsItsAnswersInTheirColours) {
    ASSERT_TRUE(Localization::SetLanguage("FR"));
    dialogs->ShowYesNoDialog("", Localization::Text("button.replay_question"), nullptr, nullptr,
                             DialogShow::STACK);
    Settle();
    auto* question = dynamic_cast<YesNoDialog*>(dialogs->current());
    ASSERT_NE(question, nullptr);
    Render();
    Keep("uikit_question_fr.png");
    struct Case {
        Button* button;
        const char* label;
        bool green;
    };
    for (const Case& c :
         {Case{question->yesButton.get(), "Oui", true}, Case{question->noButton.get(), "Non", false}}) {
        const RectF r = RectOf(c.button);
        const Color face = At({r.x + 30.f, r.y + r.h * 0.4f});
        EXPECT_GT(c.green ? face.g : face.r, (c.green ? face.r : face.g) + 0.3f) << c.label;
        const Text* label = c.button->gameObject()->GetComponentInChildren<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.label);
        EXPECT_LE(label->measuredSize().x, r.w * 0.84f) << c.label;
    }
}

}  // namespace
}  // namespace lumo::test
