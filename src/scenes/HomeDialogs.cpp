/*
 * Builds the templates for the home screen's settings dialog and quit question, and paints their
 * pictures ahead of time. Install puts both templates into the controller's slots, then runs
 * PreparePictures; the widgets are made only when a template's builder runs. A builder lays a
 * panel as the root, adds the dialog component to it and hands that component its labels, buttons
 * and switches. The builders and the painting share the size constants and LanguageButtonWidth, so
 * that each picture asked for at opening is one already painted.
 */
#include "scenes/HomeDialogs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/UiArt.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "scenes/UiKit.h"
#include "screens/ButtonMusicToggle.h"
#include "screens/ButtonSoundToggle.h"
#include "screens/DialogController.h"
#include "screens/QuitGameDialog.h"
#include "screens/SettingsDialog.h"
#include "services/Localization.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace lumo {

namespace {

constexpr glm::vec2 kSettingsSize{900.f, 920.f};
constexpr glm::vec2 kQuitSize{880.f, 600.f};
constexpr float kToggleDiameter = 150.f;

// A setting's name on the left of its row.
void RowLabel(Scene& scene, GameObject* parent, const char* name, const char* key, float y) {
    // The box is 480 wide around x -150, so the left-aligned text starts at -390 and the box ends
    // at 90, clear of the switch, whose left edge is at 260 - 75 = 185.
    Text* t =
        UiKit::Label(scene, parent, name, key, {-150.f, y}, {480.f, 110.f}, 56, UiKit::TEXT_COLOR, true);
    t->alignment = TextLabel::Alignment::Left;
}

// A language's own name, from its own table: it reads the same whichever language is chosen.
std::string OwnName(const std::string& code) {
    // A table that can't be read, or one without the key, falls back to the language code, so the
    // button still has a caption.
    if (const auto table = Localization::ReadTable(code))
        if (const auto it = table->find(HomeDialogs::LANGUAGE_NAME_KEY); it != table->end())
            return it->second;
    return code;
}

// The language buttons share the row between them, up to a width.
float LanguageButtonWidth() {
    // An empty list counts as one, which keeps the divisor above zero. Two languages give 780 / 2
    // - 20 = 370, cut to 360; three give 240, and with gaps of 30 the row is 3 * 240 + 2 * 30 =
    // 780 wide, inside the 900 panel.
    const size_t count = std::max<size_t>(1, Localization::Languages().size());
    return std::min(360.f, 780.f / float(count) - 20.f);
}

constexpr float kLanguageHeight = 130.f;
constexpr float kCloseDiameter = 120.f;
constexpr glm::vec2 kQuitButton{340.f, 130.f};

// The dialogs are built when they open: their pictures are painted with the scene instead.
void PreparePictures() {
    UiArt::Panel(glm::ivec2(kSettingsSize));
    UiArt::Panel(glm::ivec2(kQuitSize));
    // Rounded the same way as the face size in Settings, so both ask for the same whole-pixel
    // picture: seven languages give a width of 91.43, painted as 91.
    const glm::ivec2 language{int(std::lround(LanguageButtonWidth())), int(kLanguageHeight)};
    for (bool pressed : {false, true}) {
        UiArt::RoundFace(int(kCloseDiameter), pressed);
        UiArt::RoundFace(int(kToggleDiameter), pressed);
        // The chosen language wears Primary and the others Secondary, so both styles are needed at
        // this size.
        for (UiArt::Style style : {UiArt::Style::Primary, UiArt::Style::Secondary})
            UiArt::ButtonFace(style, language, pressed);
        for (UiArt::Style style : {UiArt::Style::Danger, UiArt::Style::Secondary})
            UiArt::ButtonFace(style, glm::ivec2(kQuitButton), pressed);
    }
    const float icon = UiKit::IconSize(kToggleDiameter);
    for (UiKit::Icon i :
         {UiKit::Icon::Music, UiKit::Icon::MusicOff, UiKit::Icon::Sound, UiKit::Icon::SoundOff})
        UiKit::IconSprite(i, icon);
    UiKit::IconSprite(UiKit::Icon::Close, UiKit::IconSize(kCloseDiameter));
}

}  // namespace

PrefabPtr HomeDialogs::Settings() {
    return Prefab::Make("SettingsDialog", [](Scene& scene) {
        // The dialog's root is the panel: it pops in and takes the pointer.
        UiImage* panel = UiKit::Panel(scene, nullptr, "SettingsDialog", {0.f, 0.f}, kSettingsSize);
        GameObject* root = panel->gameObject();
        auto* dialog = root->AddComponent<SettingsDialog>();
        dialog->title = UiKit::Label(scene, root, "Title", "home.settings_title", {0.f, -350.f},
                                     {640.f, 120.f}, 76, UiKit::TITLE_COLOR, true);
        Button* close =
            UiKit::IconButton(scene, root, "Close", UiKit::Icon::Close, {360.f, -360.f}, kCloseDiameter);
        dialog->closeButton = close;

        RowLabel(scene, root, "MusicLabel", "home.music", -170.f);
        dialog->musicToggle =
            UiKit::IconSwitch<ButtonMusicToggle>(scene, root, "Music", UiKit::Icon::Music,
                                                 UiKit::Icon::MusicOff, {260.f, -170.f}, kToggleDiameter);
        RowLabel(scene, root, "SoundLabel", "home.sound", 0.f);
        dialog->soundToggle = UiKit::IconSwitch<ButtonSoundToggle>(
            scene, root, "Sound", UiKit::Icon::Sound, UiKit::Icon::SoundOff, {260.f, 0.f}, kToggleDiameter);

        UiKit::Label(scene, root, "LanguageLabel", "home.language", {0.f, 160.f}, {760.f, 100.f}, 56,
                     UiKit::TEXT_COLOR, true);
        // One button per language table, side by side; each names its language in that language.
        const std::vector<std::string> codes = Localization::Languages();
        const float width = LanguageButtonWidth();
        for (size_t i = 0; i < codes.size(); ++i) {
            // Centres the row on x 0: three buttons of 240 step by 270 and land at -270, 0 and
            // 270, and a single button lands at 0.
            const float x = (float(i) - float(codes.size() - 1) / 2.f) * (width + 30.f);
            const std::string name = "Language" + codes[i];
            Button* b = UiKit::TextButton(scene, root, name.c_str(), "", {x, 310.f}, {width, kLanguageHeight},
                                          UiKit::Style::Primary);
            // The word comes from that language's own table, not the current one, so it is written
            // straight to the label instead of being looked up by a key.
            b->gameObject()->GetComponentInChildren<Text>()->text = OwnName(codes[i]);
            dialog->languages.push_back({codes[i], b});
        }
        // The size the buttons were painted at, so a swapped face matches.
        const glm::ivec2 face{int(std::lround(width)), int(kLanguageHeight)};
        // Every language button is built with the Primary face; these four let the dialog keep it
        // on the chosen language and give the rest the Secondary one, at rest and pressed.
        dialog->chosenFace = UiArt::ButtonFace(UiArt::Style::Primary, face, false);
        dialog->chosenPressedFace = UiArt::ButtonFace(UiArt::Style::Primary, face, true);
        dialog->otherFace = UiArt::ButtonFace(UiArt::Style::Secondary, face, false);
        dialog->otherPressedFace = UiArt::ButtonFace(UiArt::Style::Secondary, face, true);
        return root;
    });
}

PrefabPtr HomeDialogs::QuitGame() {
    return Prefab::Make("QuitGameDialog", [](Scene& scene) {
        UiImage* panel = UiKit::Panel(scene, nullptr, "QuitGameDialog", {0.f, 0.f}, kQuitSize);
        GameObject* root = panel->gameObject();
        auto* dialog = root->AddComponent<QuitGameDialog>();
        dialog->title = UiKit::Label(scene, root, "Title", "home.quit_title", {0.f, -200.f}, {760.f, 110.f},
                                     72, UiKit::TITLE_COLOR, true);
        dialog->message = UiKit::Label(scene, root, "Message", "home.quit_message", {0.f, -40.f},
                                       {760.f, 160.f}, 48, UiKit::TEXT_COLOR, false);
        dialog->yesButton = UiKit::TextButton(scene, root, "Yes", "home.quit_yes", {-200.f, 170.f},
                                              kQuitButton, UiKit::Style::Danger);
        dialog->noButton = UiKit::TextButton(scene, root, "No", "home.quit_no", {200.f, 170.f}, kQuitButton,
                                             UiKit::Style::Secondary);
        return root;
    });
}

void HomeDialogs::Install(DialogController& dialogs) {
    // The enum value is the slot number, so baseDialogs must already reach past both types.
    // Whatever a slot held before is replaced.
    dialogs.baseDialogs[size_t(DialogType::Settings)] = Settings();
    dialogs.baseDialogs[size_t(DialogType::QuitGame)] = QuitGame();
    PreparePictures();
}

}  // namespace lumo
