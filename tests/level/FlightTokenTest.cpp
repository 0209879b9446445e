#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "chain/GameState.h"
#include "level/FlightToken.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"
#include "support/LevelContextFixture.h"

namespace lumo::test {
namespace {

int FlyingTokens() {
    int n = 0;
    for (GameState::State s : GameState::states()) n += s == GameState::State::Flying;
    return n;
}

class FlightTokenTest : public EngineTest {};

// With a shot of the cannon in the air, a holder takes one token and gives back exactly one, once,
// however its flight ends: the shot's token stays.
TEST_F(FlightTokenTest, AHolderGivesBackItsOwnTokenOnceHoweverItEnds) {
    AddLevelContext(scene());
    struct Case {
        const char* what;
        std::function<void(FlightToken&)> during;
    } cases[] = {
        {"goes untouched", [](FlightToken&) {}},
        {"released, then goes", [](FlightToken& t) { t.Release(); }},
        {"released twice", [](FlightToken& t) { t.Release(), t.Release(); }},
        {"taken twice holds one", [](FlightToken& t) { t.Take(); }},
        {"a contact rule ended its flight",
         [](FlightToken& t) {
             GameState::EndFlying();
             t.HandOver();
         }},
    };
    for (const Case& c : cases) {
        GameState::Init();
        GameState::BeginFlying();  // the shot
        GameObject* bomb = scene().Create("bomb");
        FlightToken* token = bomb->AddComponent<FlightToken>();
        token->Take();
        EXPECT_EQ(FlyingTokens(), 2) << c.what;
        c.during(*token);
        scene().Destroy(bomb);
        Frames(1);
        EXPECT_EQ(FlyingTokens(), 1) << c.what;
    }
    GameState::Init();
}

}  // namespace
}  // namespace lumo::test
