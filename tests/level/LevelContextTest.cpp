#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain/ChainContext.h"
#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/LevelContext.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"
#include "support/LevelContextFixture.h"

namespace lumo::test {
namespace {

class LevelContextTest : public EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override { Log::Capture(&log); }
    void TearDown() override { Log::Capture(nullptr); }
    int Refusals() const {
        int n = 0;
        for (const std::string& line : log)
            n += line.find("second level context was refused") != std::string::npos;
        return n;
    }
};

// A second context while one lives is refused with a log line and changes nothing: the first stays
// the one the chain reaches, and the refused one going does not take the first one's place away.
TEST_F(LevelContextTest, ASecondContextIsRefusedAndDoesNothing) {
    LevelContext* first = AddLevelContext(scene());
    ASSERT_TRUE(first->live());
    EXPECT_EQ(Refusals(), 0);

    GameObject* other = scene().Create("LevelContext2");
    LevelContext* second = other->AddComponent<LevelContext>();
    EXPECT_FALSE(second->live());
    EXPECT_EQ(Refusals(), 1);
    EXPECT_EQ(LevelContext::Current(), first);
    SphereController::isPausing() = true;
    GameState::Init();
    EXPECT_TRUE(first->isPausing);
    EXPECT_FALSE(second->isPausing);
    EXPECT_TRUE(second->states.empty());

    scene().Destroy(other);
    Frames(2);
    EXPECT_EQ(LevelContext::Current(), first);
    EXPECT_TRUE(first->isPausing) << "the refused context going leaves the live one as it was";

    // A plain chain context held by a test is refused in the same way.
    TestChainContext third;
    EXPECT_EQ(Refusals(), 2);
    EXPECT_EQ(ChainContext::Current(), first);
}

// Reads the context when it goes, as a ball or controller leaving with the level does.
class ContextProbe : public Component {
public:
    uint64_t* seenOnDestroy = nullptr;
    void OnDestroy() override {
        ChainContext* c = ChainContext::Current();
        *seenOnDestroy = c ? c->serial() : 0;
    }
};

// The context outlives everything of its level: whatever goes with the level still finds it in
// its OnDestroy, and afterwards there is none, so a new level starts from a fresh one.
TEST_F(LevelContextTest, EverythingOfTheLevelFindsItWhenItGoesAndTheNextLevelStartsAfresh) {
    LevelContext* context = AddLevelContext(scene());
    const uint64_t serial = context->serial();
    SphereController::lastSphere() = 3;
    uint64_t seen = 0;
    scene().Create("probe")->AddComponent<ContextProbe>()->seenOnDestroy = &seen;
    Frames(1);

    scene().Unload();
    EXPECT_EQ(seen, serial);
    EXPECT_EQ(ChainContext::Current(), nullptr);

    LevelContext* next = AddLevelContext(scene());
    ASSERT_TRUE(next->live());
    EXPECT_NE(next->serial(), serial);
    EXPECT_EQ(SphereController::lastSphere(), 0);
    EXPECT_EQ(Refusals(), 0);
}

// Chain code with no context at all is a fault of the caller: it stops with a line that says so
// instead of writing into state that would outlive the level.
TEST(LevelContextDeathTest, ChainCodeWithNoContextStopsWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(ChainContext::Current(), nullptr);
    // Tests run quiet; the dying child prints its line.
    EXPECT_DEATH((Log::SetQuiet(false), GameState::IsNormal()), "Chain code ran with no level context");
    EXPECT_DEATH((Log::SetQuiet(false), LevelContext::Get()), "Level code ran with no level context");
}

}  // namespace
}  // namespace lumo::test
