#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chain/MatchFixture.h"
#include "level/BonusText.h"
#include "level/Compliment.h"
#include "level/FlightSpark.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "level/SpawnAndMoveObjects.h"
#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "util/CUtils.h"

namespace lumo::test {
namespace {

using C = ComplimentType;

// The level controller over a real chain (runs explode through the chain's match rule), with the
// banner, the bonus sparks and the floating bonus text of the level scene, made of plain objects.
class ComplimentBannerTest : public MatchTest {
protected:
    Compliment* banner = nullptr;
    SpriteRenderer* picture = nullptr;

    void SetUp() override {
        MatchTest::SetUp();
        MainController::a = 0;
        main->scoreMoveTarget = {8, 7, 0};
        GameObject* o = scene().Create("banner");
        banner = o->AddComponent<Compliment>();
        banner->anim = o->AddComponent<Animator>();
        picture = o->AddComponent<SpriteRenderer>();
        banner->sRenderer = picture;
        banner->sprites = Sprites(7);
        main->compliment = banner;
        auto* sparks = main->gameObject()->AddComponent<SpawnAndMoveObjects>();
        sparks->objectTemplate = Prefab::Make("spark", [](Scene& s) {
            GameObject* spark = s.Create("spark");
            spark->AddComponent<FlightSpark>();
            return spark;
        });
        sparks->quality = 3;
        sparks->gapTime = 0.05f;
        sparks->tweenArgs.speed = 7.f;
        main->bonusSparks = sparks;
        monoUtils->bonusText = Prefab::Make("bonusText", [](Scene& s) {
            GameObject* root = s.Create("bonusText");
            s.Create("amount", root)->AddComponent<TextLabel>("");
            s.Create("word", root)->AddComponent<TextLabel>("BONUS");
            root->AddComponent<BonusText>();
            return root;
        });
        Frames(1);
    }

    // One shot whose contact makes a run of `n` reds in a chain "G RRR..R G": the run explodes.
    // n = 0: a shot that explodes nothing.
    void Shoot(int n) {
        main->OnCannonShoot();
        if (n == 0) return;
        std::vector<Sphere*> balls = Chain("G" + std::string(size_t(n), 'R') + "G");
        chain->OnListSpheresChanged(balls[1], 3);
    }
    std::optional<C> Showing() const {
        if (!banner->anim->IsInState(Compliment::SHOW_STATE)) return std::nullopt;
        for (size_t i = 0; i < banner->sprites.size(); ++i)
            if (picture->sprite == banner->sprites[i]) return C(i);
        ADD_FAILURE() << "the banner shows a picture of no compliment";
        return std::nullopt;
    }
    // The flight time of a bonus from the middle of the last shot's run.
    float Flight(int n) const {
        const glm::vec3 middle{kFront - Sphere::SPACING * float(1 + n / 2), 0, 0};
        return glm::distance(middle, main->scoreMoveTarget) / 7.f;
    }
};

// Each shot of a streak, far enough apart for the banner to rest between them: the first run scores
// its points with no banner, the third and fourth show their streak banners, the fifth shows its
// banner and pays 500 once its flight lands; after a shot that explodes nothing, a nine-ball run
// starts the streak again, scores 1170 and shows the top banner with 8000.
TEST_F(ComplimentBannerTest, StreaksAndLongRunsShowTheirBannersAndPayOnArrival) {
    struct Shot {
        int n;
        int streak;
        std::optional<C> banner;
        int bonus;
    } shots[] = {
        {3, 1, std::nullopt, 0},  {3, 2, std::nullopt, 0}, {3, 3, C::Threehit, 0}, {3, 4, C::Fourhit, 0},
        {3, 5, C::GoodJob, 500},  {0, 5, std::nullopt, 0},  // explodes nothing: the streak stands for now
        {9, 1, C::Awesome, 8000},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.streak);
        const int before = score->number();
        Shoot(s.n);
        EXPECT_EQ(score->number() - before, s.n * (s.n + 1) * 13) << "the run's own points at once";
        EXPECT_EQ(main->numContinuousExplode, s.streak);
        EXPECT_EQ(Showing(), s.banner);
        if (s.bonus) {
            EXPECT_EQ(Live("spark"), 1) << "the first spark leaves with the bonus";
            RunFor(Flight(s.n) - 0.1f);
            EXPECT_EQ(score->number() - before, s.n * (s.n + 1) * 13) << "the bonus is still flying";
            RunFor(0.2f);
            EXPECT_EQ(score->number() - before, s.n * (s.n + 1) * 13 + s.bonus);
        }
        ClearChain();
        RunFor(2.f);
        EXPECT_EQ(Showing(), std::nullopt) << "the banner has gone back to rest";
        EXPECT_EQ(picture->color.a, 0.f);
        EXPECT_EQ(Live("spark"), 0) << "every spark has landed";
    }
}

// A banner asked for while another plays is dropped, but its bonus is paid.
TEST_F(ComplimentBannerTest, ABusyBannerDropsTheNewBannerButPaysTheBonus) {
    for (int i = 0; i < 3; ++i) {
        Shoot(3);
        ClearChain();
        if (i < 2) RunFor(2.f);
    }
    ASSERT_EQ(Showing(), C::Threehit);
    RunFor(0.3f);
    const int before = score->number();
    Shoot(5);
    EXPECT_EQ(main->compliments.back().banner, C::GoodJob);
    EXPECT_EQ(Showing(), C::Threehit) << "the playing banner keeps the screen";
    RunFor(Flight(5) + 0.1f);
    EXPECT_EQ(score->number() - before, 390 + 500);
    RunFor(1.5f);
    EXPECT_EQ(Showing(), std::nullopt) << "the dropped banner does not come later";
}

// A bonus sends its sparks from where it starts by the middle point just in front of the field to
// beside the score, and "+N" floats there; the text fades out after 0.7 s over 0.3 s and removes
// itself when its rise is over.
TEST_F(ComplimentBannerTest, ABonusSendsSparksAndAFadingBonusText) {
    const glm::vec3 begin{2, 1, 0};
    main->GiveCompliment(begin, 500);
    SpawnAndMoveObjects* sparks = main->bonusSparks.get();
    const glm::vec3 middle = SpawnAndMoveObjects::MiddlePoint(begin, main->scoreMoveTarget);
    const std::vector<glm::vec3> expected = {begin, middle - glm::vec3(0, 0, 1),
                                             main->scoreMoveTarget - glm::vec3(0.3f, 0, 0)};
    ASSERT_EQ(sparks->waypoints.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(CUtils::EqualVector3(sparks->waypoints[i], expected[i]));

    Frames(1);
    BonusText* text = scene().FindObjectOfType<BonusText>();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->textMeshs.size(), 2u);
    TextLabel* amount = text->textMeshs[0].get();
    TextLabel* word = text->textMeshs[1].get();
    EXPECT_EQ(amount->text, "+500");
    EXPECT_EQ(word->text, "BONUS") << "only the first text is written";
    struct Moment {
        float at;
        float low, high;  // the alpha of both texts lies in [low, high]
    } moments[] = {{0.65f, 1.f, 1.f}, {0.85f, 0.3f, 0.7f}, {0.97f, 0.f, 0.15f}};
    float now = kStep;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        RunFor(m.at - now);
        now = m.at;
        for (const TextLabel* t : {amount, word}) {
            EXPECT_GE(t->color.a, m.low);
            EXPECT_LE(t->color.a, m.high);
        }
    }
    RunFor(0.1f);
    EXPECT_EQ(Live("bonusText"), 0) << "it removes itself at the end of its rise";
}

}  // namespace
}  // namespace lumo::test
