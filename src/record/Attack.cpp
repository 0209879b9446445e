/*
 * Turns the text of a listed wave into balls and answers size questions about a wave.
 * ParseListBalls cuts the text into tokens and ParseToken reads each one. MostBalls uses that same
 * parse, so its count agrees with the list.
 */
#include "record/Attack.h"

#include <cctype>

#include "record/Const.h"

namespace lumo {

namespace {

bool IsSpace(char c) {
    // The cast matters: std::isspace is undefined for negative char values other than EOF.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digit right after the first `letter` that has one, or 0.
int LayersAfter(const std::string& token, char letter) {
    // Stops one short of the end because it looks at the next character: "i3" gives 3, a lone "i"
    // gives 0.
    for (size_t i = 0; i + 1 < token.size(); ++i)
        if (token[i] == letter && IsDigit(token[i + 1])) return token[i + 1] - '0';
    return 0;
}

}  // namespace

bool Attack::IsRandom() const {
    for (char c : listBalls)
        if (!IsSpace(c)) return false;
    return true;
}

int Attack::MostBalls() const {
    // "1 n b" gives 3 balls plus the pusher, so 4.
    return (IsRandom() ? ballTo : int(Balls().size())) + 1;
}

Attack::Ball Attack::ParseToken(const std::string& token) {
    Ball ball;
    for (size_t i = 0; i < Const::ballTypeStrings.size(); ++i)
        if (token == Const::ballTypeStrings[i]) {
            ball.kind = Ball::Kind::Fixed;
            ball.type = Const::ballTypes[i];
        }
    // Runs after the exact matches, so "n" wins; "ni2" is a random normal colour with two ice
    // layers.
    if (token.find('n') != std::string::npos) {
        ball.kind = Ball::Kind::AnyNormal;
        ball.type = BallType::Sphere1;
    }
    ball.iceLayer = LayersAfter(token, 'i');
    ball.protectLayer = LayersAfter(token, 'p');
    return ball;
}

std::vector<Attack::Ball> Attack::ParseListBalls(const std::string& text) {
    // Runs of white space separate tokens: a doubled space is not an extra ball.
    std::vector<Ball> balls;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        if (i > start) balls.push_back(ParseToken(text.substr(start, i - start)));
    }
    return balls;
}

}  // namespace lumo
