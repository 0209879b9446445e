#pragma once

namespace lumo {

// Sorting layers of the play field, back to front: shadows lie under every ball, covers over
// their ball, field items over the track, effects and markers over everything on the track.
struct ArtLayers {
    static constexpr int Background = -100;
    static constexpr int TrackGroove = -60;
    static constexpr int TrackLine = -55;
    static constexpr int TrackMarks = -50;
    static constexpr int Shadow = -20;
    static constexpr int Ball = 0;
    static constexpr int Cover = 10;
    static constexpr int Item = 15;  // field items lie over the balls, under their bursts
    static constexpr int Effect = 20;
    static constexpr int Marker = 30;
};

}  // namespace lumo
