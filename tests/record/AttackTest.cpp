#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/Attack.h"

namespace lumo::test {
namespace {

using T = BallType;
using K = Attack::Ball::Kind;
using Ball = Attack::Ball;

std::string Show(const Ball& b) {
    const char* kind = b.kind == K::Fixed ? "fixed" : b.kind == K::AnyNormal ? "any normal" : "drawn";
    return std::string(kind) + (b.kind == K::Fixed ? " type " + std::to_string(int(b.type)) : "") + " ice " +
           std::to_string(b.iceLayer) + " protect " + std::to_string(b.protectLayer);
}

TEST(AttackTest, TokensGiveTypeAndLayers) {
    struct Case {
        const char* token;
        Ball ball;
    } cases[] = {
        {"1", {K::Fixed, T::Sphere1, 0, 0}},
        {"5", {K::Fixed, T::Sphere5, 0, 0}},
        {"h", {K::Fixed, T::Hidden, 0, 0}},
        {"b", {K::Fixed, T::Black, 0, 0}},
        {"u", {K::Fixed, T::Convat, 0, 0}},
        {"n", {K::AnyNormal, T::Sphere1, 0, 0}},
        {"ni2", {K::AnyNormal, T::Sphere1, 2, 0}},
        // Not an exact match: the drawn colour, whatever digit or letter it starts with.
        {"i3", {K::Drawn, T::Sphere1, 3, 0}},
        {"2p1", {K::Drawn, T::Sphere1, 0, 1}},
        {"hi2", {K::Drawn, T::Sphere1, 2, 0}},
        {"6", {K::Drawn, T::Sphere1, 0, 0}},
        {"x", {K::Drawn, T::Sphere1, 0, 0}},
        // "n" anywhere wins over the rest of the token.
        {"5n", {K::AnyNormal, T::Sphere1, 0, 0}},
        // Only the one digit after the letter counts; a letter without a digit adds nothing.
        {"i12", {K::Drawn, T::Sphere1, 1, 0}},
        {"i", {K::Drawn, T::Sphere1, 0, 0}},
        {"ip3", {K::Drawn, T::Sphere1, 0, 3}},
        {"i2p3", {K::Drawn, T::Sphere1, 2, 3}},
        {"pi4", {K::Drawn, T::Sphere1, 4, 0}},
        {"i0", {K::Drawn, T::Sphere1, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(Attack::ParseToken(c.token)), Show(c.ball)) << c.token;
}

TEST(AttackTest, AListIsSplitAtRunsOfWhiteSpace) {
    struct Case {
        const char* text;
        std::vector<Ball> balls;
    } cases[] = {
        // The wave of the level designers' example, in order (the closing pusher is the spawner's).
        {"1 1 n h i2 ni1",
         {{K::Fixed, T::Sphere1, 0, 0},
          {K::Fixed, T::Sphere1, 0, 0},
          {K::AnyNormal, T::Sphere1, 0, 0},
          {K::Fixed, T::Hidden, 0, 0},
          {K::Drawn, T::Sphere1, 2, 0},
          {K::AnyNormal, T::Sphere1, 1, 0}}},
        // Doubled spaces, tabs and line breaks are not extra balls.
        {"  3\t\t4 \n\r u  ",
         {{K::Fixed, T::Sphere3, 0, 0}, {K::Fixed, T::Sphere4, 0, 0}, {K::Fixed, T::Convat, 0, 0}}},
        {"", {}},
        {" \t\n", {}},
    };
    for (const Case& c : cases) {
        const std::vector<Ball> got = Attack::ParseListBalls(c.text);
        ASSERT_EQ(got.size(), c.balls.size()) << '"' << c.text << '"';
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(Show(got[i]), Show(c.balls[i])) << c.text << " ball " << i;
    }
}

TEST(AttackTest, AWaveWithoutListedBallsIsRandom) {
    for (const char* text : {"", "   ", "\t\n"}) EXPECT_TRUE(Attack{text}.IsRandom()) << '"' << text << '"';
    for (const char* text : {"1", " x ", "\tn"}) EXPECT_FALSE(Attack{text}.IsRandom()) << '"' << text << '"';
}

}  // namespace
}  // namespace lumo::test
