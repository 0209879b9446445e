/*
 * Checks the shipped level records as data, without running a scene. The suite loads every level
 * once into a shared list, and the tests then walk that list: one compares it with the folder's
 * report, one measures the built tracks against the field and the cannon, one collects the kinds
 * of play found, and one checks where flower seeds rest. Distances are in field units, and tracks
 * are measured on the points that Paths builds from the recorded nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chain/Paths.h"
#include "level/LevelRecords.h"
#include "record/FlowerRecord.h"
#include "record/ItemKind.h"
#include "scenes/CannonRig.h"
#include "scenes/LevelScene.h"

namespace lumo::test {
namespace {

// The level records the game ships: every one loads cleanly, fits the field, and together they show
// the kinds of play the game has.
class LevelContentTest : public ::testing::Test {
protected:
    struct Level {
        std::string file;
        Attacks attacks;
    };
    static std::vector<Level> levels;

    static void SetUpTestSuite() {
        // In level order (the folder lists Level_10 before Level_2).
        const LevelCatalog catalog = LevelScene::Catalog();
        for (int n = 1; n <= LevelRecords::LastLevel(); ++n) {
            LevelRecords::Result r = LevelRecords::Load(n, catalog);
            // A record that fails to load is left out without a failure here. The first test
            // notices it, because the list is then shorter than the number of the last level.
            if (r.ok())
                levels.push_back(
                    {LevelRecords::Directory() + "/" + LevelRecords::RecordName(n) + ".json", *r.attacks});
        }
    }
};

std::vector<LevelContentTest::Level> LevelContentTest::levels;

// The booster footer takes the bottom 250 px of the 1920 px canvas, 2.5 field units.
constexpr float kFooterTop = -9.6f + 2.5f;
// The centre of a hole must lie this far above the footer: -9.6 + 2.5 puts the footer's top at
// -7.1, so the lowest centre allowed is -6.65.
constexpr float kHoleRadius = 0.45f;

TEST_F(LevelContentTest, EveryRecordLoadsWithoutAProblem) {
    const LevelRecords::FolderReport report =
        LevelRecords::ValidateFolder(LevelRecords::Directory(), LevelScene::Catalog());
    // Each problem becomes a failure of its own, so one run names them all, and a warning fails
    // the test just as an error does.
    for (const auto& p : report.errors) ADD_FAILURE() << p.Text();
    for (const auto& p : report.warnings) ADD_FAILURE() << p.Text();
    // The map shows one button per level up to the last record.
    EXPECT_GE(LevelRecords::LastLevel(), 16);
    EXPECT_EQ(levels.size(), size_t(LevelRecords::LastLevel())) << "every level up to the last loads";
    const std::set<std::string> files(report.files.begin(), report.files.end());
    for (const Level& l : levels) EXPECT_TRUE(files.count(l.file)) << l.file;
    // Every loaded level was found among the files above, so equal counts mean that no file lies
    // outside the numbering.
    EXPECT_EQ(files.size(), levels.size()) << "levels are numbered from 1 without gaps";
}

TEST_F(LevelContentTest, TracksStayInTheFieldClearOfTheCannonAndApart) {
    const glm::vec2 defaultCannon(CannonRig::DEFAULT_POSITION);
    for (const Level& l : levels) {
        SCOPED_TRACE(l.file);
        // A record may place the cannon itself; without a position of its own the level is
        // measured from the rig's default.
        const glm::vec2 cannon =
            l.attacks.cannonPosition ? glm::vec2(*l.attacks.cannonPosition) : defaultCannon;
        std::vector<std::vector<glm::vec3>> tracks;
        for (const Attacks::Track& t : l.attacks.tracks) tracks.push_back(Paths::BuildTrack(t.nodes, t.name));
        for (size_t k = 0; k < tracks.size(); ++k) {
            const auto& pts = tracks[k];
            // Ends the test on a track with too few points, which also keeps the calls to back()
            // below from reading an empty list.
            ASSERT_GT(pts.size(), 20u);
            float length = 0, nearCannon = 1e9f;
            for (size_t i = 0; i < pts.size(); ++i) {
                EXPECT_LE(std::abs(pts[i].x), 5.0f) << "track " << k << " point " << i;
                EXPECT_LE(pts[i].y, 8.4f) << "track " << k << " point " << i << " under the score bar";
                EXPECT_GE(pts[i].y, -9.1f) << "track " << k << " point " << i;
                // Measured in the plane, with depth dropped, while the length below adds up the
                // full distances between neighbouring points.
                nearCannon = std::min(nearCannon, glm::distance(glm::vec2(pts[i]), cannon));
                if (i) length += glm::distance(pts[i], pts[i - 1]);
            }
            EXPECT_GE(nearCannon, 1.6f) << "track " << k << " runs over the cannon";
            // The last point of a track is where its hole sits, so the start may lie elsewhere but
            // the end has to clear both the footer and the score bar.
            EXPECT_GE(pts.back().y, kFooterTop + kHoleRadius)
                << "track " << k << ": the hole is under the footer";
            EXPECT_LE(pts.back().y, 7.6f) << "track " << k << ": the hole is under the score bar";
            EXPECT_GE(length, 25.f) << "track " << k << " is too short to fill the field";
        }
        if (tracks.size() == 2) {
            float apart = 1e9f;
            for (const glm::vec3& p : tracks[0])
                for (const glm::vec3& q : tracks[1]) apart = std::min(apart, glm::distance(p, q));
            EXPECT_GE(apart, 0.75f) << "the grooves of the two tracks touch";
        }
    }
}

TEST_F(LevelContentTest, TheLevelsTogetherShowEveryKindOfPlay) {
    // Gathers one label for each feature found in any level. The labels are plain strings compared
    // with the list at the end, so a changed spelling has to be changed in both places.
    std::set<std::string> seen;
    for (const Level& l : levels) {
        const Attacks& a = l.attacks;
        seen.insert(a.tracks.size() == 2 ? "two tracks" : "one track");
        seen.insert(std::string("aiming ") + (a.shooterType == ShooterType::Rotate ? "Rotate"
                                              : a.shooterType == ShooterType::Up   ? "Up"
                                                                                   : "Down"));
        // A feature counts only when the record can really bring it: the switch or chance must be
        // on and the amount above zero.
        if (a.IsKhien && a.SoLuongKhien > 0) seen.insert("shields");
        if (a.numberBoosterMax > 0 && a.chanceSpawnBooster > 0) seen.insert("boosters");
        if (a.attacks.size() >= 4) seen.insert("many pushers");
        if (a.flower) seen.insert("flower");
        // Items and weights are matched by index. An item with no weight, or with a weight of
        // zero, does not count as shown.
        if (a.itemConfig.maxItems > 0 && a.itemConfig.randomCoef > 0)
            for (size_t i = 0; i < a.itemConfig.items.size(); ++i)
                if (i < a.itemConfig.weights.size() && a.itemConfig.weights[i] > 0)
                    seen.insert("item " + std::to_string(int(a.itemConfig.items[i])));
        for (const Attack& w : a.attacks) {
            // A random wave gives its special balls as settings of the wave, so the walk over
            // listed balls is skipped for it.
            if (w.IsRandom()) {
                seen.insert("random waves");
                if (w.numHidden) seen.insert("hidden");
                if (w.numBlack) seen.insert("black");
                if (w.Convat) seen.insert("target");
                continue;
            }
            seen.insert("listed waves");
            for (const Attack::Ball& b : w.Balls()) {
                // The three special types count only on a Fixed ball, while ice and protective
                // layers count on a ball of any kind.
                if (b.kind == Attack::Ball::Kind::Fixed && b.type == Sphere::Type::Hidden)
                    seen.insert("hidden");
                if (b.kind == Attack::Ball::Kind::Fixed && b.type == Sphere::Type::Black)
                    seen.insert("black");
                if (b.kind == Attack::Ball::Kind::Fixed && b.type == Sphere::Type::Convat)
                    seen.insert("target");
                if (b.iceLayer) seen.insert("ice");
                if (b.protectLayer) seen.insert("protective layers");
            }
        }
    }
    for (const char* kind : {"one track", "two tracks", "aiming Rotate", "aiming Up", "aiming Down",
                             "shields", "boosters", "many pushers", "flower", "random waves", "listed waves",
                             "hidden", "black", "target", "ice", "protective layers"})
        EXPECT_TRUE(seen.count(kind)) << "no level has " << kind;
    for (int k = 0; k < ITEM_KIND_COUNT; ++k)
        EXPECT_TRUE(seen.count("item " + std::to_string(k)))
            << "no level brings the field item of kind " << k;
}

// Where a seed of the flower comes to rest: a drifting seed sinks from the bud to its stop height,
// a flying one goes to its target.
glm::vec2 SeedRest(const FlowerRecord& f) {
    if (f.seed == FlowerRecord::Seed::Target) return glm::vec2(f.target);
    const glm::vec2 bud(f.Bud());
    // The fall needs a negative vertical speed. From a bud at height 5 to a stop at 2 with
    // velocity (0.4, -1.5) it takes 3 / 1.5 = 2 s, and the seed drifts 0.8 sideways meanwhile.
    const float seconds = (bud.y - f.stopHeight) / -f.velocity.y;
    return bud + glm::vec2(f.velocity) * seconds;
}

// Projects p onto the line and clamps the result to the segment, so a point beyond an end is
// measured to that end. With a (0, 0), b (4, 0) and p (6, 1), t is 24 / 16 = 1.5, clamped to 1,
// and the distance to (4, 0) is about 2.24. The ends must differ, since t is divided by the
// squared length.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::distance(p, a + t * ab);
}

// A seed is there to be shot: it rests off every track, where no chain ball rolls over it, and the
// cannon sees it with no groove in between; the plant itself stands clear of the tracks.
TEST_F(LevelContentTest, FlowerSeedsRestOffTheTracksInTheCannonsLineOfFire) {
    const glm::vec2 defaultCannon(CannonRig::DEFAULT_POSITION);
    for (const Level& l : levels) {
        if (!l.attacks.flower) continue;
        SCOPED_TRACE(l.file);
        const FlowerRecord& f = *l.attacks.flower;
        const glm::vec2 cannon =
            l.attacks.cannonPosition ? glm::vec2(*l.attacks.cannonPosition) : defaultCannon;
        const glm::vec2 rest = SeedRest(f);
        float toSeed = 1e9f, toLineOfFire = 1e9f, toPlant = 1e9f;
        for (const Attacks::Track& t : l.attacks.tracks)
            for (const glm::vec3& q : Paths::BuildTrack(t.nodes, t.name)) {
                const glm::vec2 p(q);
                toSeed = std::min(toSeed, glm::distance(p, rest));
                // The line of fire ends at the seed, so this distance is never larger than the one
                // to the seed, and its limit below is the lower of the two.
                toLineOfFire = std::min(toLineOfFire, DistanceToSegment(p, cannon, rest));
                // The plant is treated as a straight stem from its foot to the bud.
                toPlant = std::min(toPlant, DistanceToSegment(p, glm::vec2(f.position), glm::vec2(f.Bud())));
            }
        EXPECT_GE(toSeed, 0.8f)
            << "a chain ball rolls over the seed";  // a ball's and a seed's radius, and room
        EXPECT_GE(toLineOfFire, 0.5f) << "a groove stands between the cannon and the seed";
        EXPECT_GE(toPlant, 0.6f) << "the flower stands on a track";
    }
}

}  // namespace
}  // namespace lumo::test
