#pragma once

namespace lumo {

// Every picture the level scene can show, painted while the level is built: a picture painted on
// first use in play is a frame that stutters. Art that a level shows during play (balls of every
// kind, covers, effects, markers, field items, footer buttons, banners) is added to Paint, in one
// line per kind; the pictures are kept, so a second level paints nothing again.
class LevelArt {
public:
    static void Paint();
};

}  // namespace lumo
