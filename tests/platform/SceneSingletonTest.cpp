#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneSingleton.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

class Solo : public Component {
public:
    static SceneSingleton<Solo> instance;
    void Awake() override { instance.Set(this); }
    void OnDestroy() override { instance.Clear(this); }
};
SceneSingleton<Solo> Solo::instance;

class SceneSingletonTest : public EngineTest {};

// The latest one is the instance; an earlier one going leaves it; the holder going clears it, and
// nothing of the scene is reached after the scene is gone.
TEST_F(SceneSingletonTest, TheLatestHolderIsTheInstanceUntilItGoes) {
    GameObject* a = scene().Create("a");
    Solo* first = a->AddComponent<Solo>();
    EXPECT_EQ(Solo::instance.get(), first);
    GameObject* b = scene().Create("b");
    Solo* second = b->AddComponent<Solo>();
    EXPECT_EQ(Solo::instance.get(), second);

    scene().Destroy(a);
    Frames(1);
    EXPECT_EQ(Solo::instance.get(), second);

    scene().Destroy(b);
    EXPECT_FALSE(Solo::instance) << "reads as none once marked";
    Frames(1);
    EXPECT_TRUE(Ref<Solo>(Solo::instance).IsNone()) << "cleared when it went";

    scene().Create("c")->AddComponent<Solo>();
    ASSERT_TRUE(Solo::instance);
    scene().Unload();
    EXPECT_FALSE(Solo::instance);
    EXPECT_TRUE(Solo::instance.Is(nullptr));
}

}  // namespace
}  // namespace lumo::test
