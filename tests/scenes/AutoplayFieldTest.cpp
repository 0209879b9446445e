#include <gtest/gtest.h>

#include <vector>

#include "level/AutoPlayer.h"
#include "level/Flowerboster.h"
#include "level/HoaBooter.h"
#include "platform/GameObject.h"
#include "record/ItemKind.h"
#include "scenes/FooterRig.h"

namespace lumo::test {
namespace {

// The small level with a flower at (-3, 0) whose seeds sink to y = -2 and rest there. The chain's
// colours take turns, so no shot makes a run: a resting seed (a shot used up on it loads a bomb) is
// the best shot there is.
class AutoplayFieldTest : public FooterRig {
public:
    void Plant() {
        json record = Record();
        record["flower"] = {{"position", {-3.f, -0.5f}},
                            {"delay", 1.f},
                            {"seed", "drift"},
                            {"velocity", {0.f, -1.f}},
                            {"stopHeight", -2.f}};
        Open(record);
        ASSERT_TRUE(HoaBooter::instance);
    }
    std::vector<Flowerboster*> Resting() {
        std::vector<Flowerboster*> out;
        for (Flowerboster* s : scene().FindObjectsOfType<Flowerboster>())
            if (s->nobom) out.push_back(s);
        return out;
    }
};

TEST_F(AutoplayFieldTest, ARestingSeedIsATokenTheAutoplayerShootsWhenNoBallMakesARun) {
    Plant();
    AutoPlayer eyes;
    ShotPlanner::View view;
    for (int i = 0; i < 60 * 6 && Resting().empty(); ++i) {
        Step(1);
        // Seeds on their way take no shot, so they are not aimed at.
        ASSERT_TRUE(eyes.Look(view));
        if (Resting().empty()) ASSERT_TRUE(view.items.empty());
    }
    ASSERT_EQ(Resting().size(), 1u);
    ASSERT_TRUE(eyes.Look(view));
    ASSERT_EQ(view.items.size(), 1u);
    EXPECT_EQ(view.items[0].kind, int(ItemKind::Bomb));
    const glm::vec3 seed = Resting()[0]->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(view.items[0].position), glm::vec2(seed)), 0.01f);

    Ref<Flowerboster> first(Resting()[0]);
    AutoPlayer& player = engine.GetOrAddSystem<AutoPlayer>();
    bool bombLoaded = false;
    for (int i = 0; i < 60 * 3 && !bombLoaded; ++i) {
        Step(1);
        bombLoaded = CurrentType() == Sphere::Type::Bomb;
    }
    EXPECT_TRUE(bombLoaded) << player.shots() << " shots";
    EXPECT_FALSE(first) << "the seed was used";
    EXPECT_EQ(player.lastPlan().item, 0)
        << "the shot was aimed at it " << player.lastPlan().ball << " " << player.lastPlan().value << " "
        << player.shots() << " " << player.plans();
}

}  // namespace
}  // namespace lumo::test
