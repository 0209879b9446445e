#pragma once
#include <string>
#include <vector>

#include "record/BallType.h"

namespace lumo {

// One wave of a level: either an explicit list of balls (`listBalls`) or a random wave of
// ballFrom..ballTo balls with some special balls among them. Every wave ends with a pusher.
struct Attack {
    std::string listBalls;  // empty or blank: a random wave
    int ballFrom = 0;
    int ballTo = 0;
    float delay = 0;  // seconds before the wave begins, from when the spawner turns to it
    int numHidden = 0;
    int numBlack = 0;
    int Convat = 0;

    // One ball of a listed wave.
    struct Ball {
        enum class Kind {
            Fixed,      // exactly `type`
            AnyNormal,  // a uniformly random normal colour (Sphere1..Sphere5)
            Drawn,      // the chain's weighted colour draw
        };
        Kind kind = Kind::Drawn;
        BallType type = BallType::Sphere1;  // meaningful for Fixed only
        int iceLayer = 0;
        int protectLayer = 0;

        friend bool operator==(const Ball&, const Ball&) = default;
    };

    bool IsRandom() const;
    // The most balls the wave can bring, its closing pusher included: ballTo + 1 for a random wave.
    int MostBalls() const;
    // The balls of `listBalls` in order, the first being the first to enter the track; the closing
    // pusher is not among them.
    std::vector<Ball> Balls() const { return ParseListBalls(listBalls); }

    // The token syntax: the text is split at runs of white space and each token makes one ball.
    // "1".."5", "h", "b" and "u" fix the type; a token containing "n" takes a random normal colour
    // instead; every other token takes the drawn colour. Independently, "i" or "p" followed by a
    // digit adds that many ice or protective layers (only that one digit is read).
    static std::vector<Ball> ParseListBalls(const std::string& text);
    static Ball ParseToken(const std::string& token);
};

}  // namespace lumo
