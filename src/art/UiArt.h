#pragma once
#include <glm/glm.hpp>

#include "platform/Image.h"
#include "platform/Sprite.h"

namespace lumo {

// The pictures of the screens: button faces, round icon buttons, icons and dialog panels. Each is
// painted once at the size it is shown at (canvas pixels) and kept, so a screen that asks for them
// while it is built never paints during play. With painting off the pictures keep their sizes and
// stay blank.
class UiArt {
public:
    enum class Style { Primary, Secondary, Danger };
    enum class Icon {
        Pause,
        Play,
        Home,
        Map,
        Replay,
        Next,
        Settings,
        Music,
        MusicOff,
        Sound,
        SoundOff,
        Close,
        Star,
        StarEmpty,
        Lock,
        Shop,
    };
    static constexpr int ICON_COUNT = 16;

    // A rounded button face with a lip under it; `pressed` is the look while held (sunk onto the lip).
    // A wide face keeps one round of its plain middle, drawn again across when shown.
    static SpritePtr ButtonFace(Style style, glm::ivec2 size, bool pressed);
    // The round face of an icon button.
    static SpritePtr RoundFace(int diameter, bool pressed);
    // How far above the middle of a face its top sits, so what is drawn on it can be centred there.
    static float FaceLift(float height);
    // How far a face sinks while held.
    static float FaceSink(float height);
    // An icon on a clear square: white with a soft shade for the ones drawn on buttons, coloured
    // for stars and the lock.
    static SpritePtr Glyph(Icon icon, int size);
    // A rounded dialog panel with a rim.
    static SpritePtr Panel(glm::ivec2 size);

    // The same pictures freshly painted, not kept (for measuring and checking the painting).
    static ImagePtr ButtonFaceImage(Style style, glm::ivec2 size, bool pressed);
    static ImagePtr PanelImage(glm::ivec2 size);
};

}  // namespace lumo
