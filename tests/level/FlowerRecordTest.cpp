/*
 * Checks how a level record's optional flower is parsed: the values read, the defaults, the
 * refusals and the warnings. A case starts from the valid JSON of Drift() or Target(), may have
 * one key changed or removed by With(), and goes through Parse(), which wraps it in an otherwise
 * valid record and hands over the text. As the rest of the record raises no problem of its own,
 * errors and warnings can be pinned on the flower and counted exactly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level/LevelRecords.h"

namespace lumo::test {
namespace {

using json = nlohmann::json;

// A valid record, with a flower when one is given.
std::string WithFlower(const json& flower) {
    // nlohmann reads a brace list as an object when each element is a pair starting with a string,
    // and as an array otherwise, so the extra layer of braces makes paths and attacks arrays of
    // one object.
    json r = {{"paths", {{{"nodes", {{-3, 5}, {3, 5}, {3, -3}}}}}},
              {"attacks", {{{"ballFrom", 4}, {"ballTo", 6}}}}};
    // Null leaves the key out instead of writing a null flower, so Parse(nullptr) stands for a
    // level that has none.
    if (!flower.is_null()) r["flower"] = flower;
    return r.dump();
}

LevelRecords::Result Parse(const json& flower) {
    return LevelRecords::Parse(WithFlower(flower), "Level_9.json", LevelCatalog{});
}

// A drifting flower at (-4, -3) whose bud, at y -1.8, sends seeds down to y -3.5.
json Drift() {
    // The seed has 1.7 to sink, so at 1 per second it slides 0.5 * 1.7 = 0.85 and ends near x
    // -3.15. A velocity of {8, -1} would carry it 13.6 sideways over the same fall, to x 9.6,
    // which is the off-the-field case below.
    return {{"position", {-4, -3}},
            {"delay", 8},
            {"seed", "drift"},
            {"velocity", {0.5, -1}},
            {"stopHeight", -3.5}};
}
json Target() {
    // A delay of 2.5 shows that the key is read, which Drift()'s 8 cannot, being the default as
    // well.
    return {{"position", {3, -2}}, {"delay", 2.5}, {"seed", "target"}, {"target", {1, 0}}, {"speed", 3}};
}
// Works on its own copy of the flower. A null value removes the key, which is how the
// missing-field cases are made; a key holding null cannot be built with this.
json With(json flower, const std::string& key, const json& value) {
    if (value.is_null())
        flower.erase(key);
    else
        flower[key] = value;
    return flower;
}

std::string All(const std::vector<LevelRecords::Problem>& problems) {
    std::string s;
    for (const auto& p : problems) s += p.Text() + "\n";
    return s;
}

TEST(FlowerRecordTest, AFlowerIsReadWithItsSeedsWayAndALevelMayHaveNone) {
    EXPECT_FALSE(Parse(nullptr).attacks->flower);

    const LevelRecords::Result drift = Parse(Drift());
    ASSERT_TRUE(drift.ok()) << All(drift.errors);
    EXPECT_TRUE(drift.warnings.empty()) << All(drift.warnings);
    const FlowerRecord& d = *drift.attacks->flower;
    EXPECT_EQ(d.position, glm::vec3(-4, -3, 0));
    EXPECT_EQ(d.Bud(), glm::vec3(-4, -3 + FlowerRecord::BUD_HEIGHT, 0));
    EXPECT_FLOAT_EQ(d.delay, 8.f);
    EXPECT_EQ(d.seed, FlowerRecord::Seed::Drift);
    EXPECT_EQ(d.velocity, glm::vec3(0.5f, -1.f, 0.f));
    EXPECT_FLOAT_EQ(d.stopHeight, -3.5f);

    const LevelRecords::Result target = Parse(Target());
    ASSERT_TRUE(target.ok()) << All(target.errors);
    const FlowerRecord& t = *target.attacks->flower;
    EXPECT_EQ(t.seed, FlowerRecord::Seed::Target);
    EXPECT_EQ(t.target, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(t.speed, 3.f);
    EXPECT_FLOAT_EQ(t.delay, 2.5f);

    // Left out: 8 seconds and a drifting seed that sinks 1 per second.
    const LevelRecords::Result plain = Parse({{"position", {0, 0}}, {"stopHeight", -2}});
    ASSERT_TRUE(plain.ok()) << All(plain.errors);
    EXPECT_FLOAT_EQ(plain.attacks->flower->delay, 8.f);
    EXPECT_EQ(plain.attacks->flower->seed, FlowerRecord::Seed::Drift);
    EXPECT_EQ(plain.attacks->flower->velocity, glm::vec3(0, -1, 0));
}

TEST(FlowerRecordTest, AFlowerThatCouldNotWorkIsRefusedNamingTheField) {
    struct Case {
        const char* name;
        json flower;
        const char* field;
        const char* reason;
    };
    // Each row breaks one rule and keeps the rest. At y 9 the flower itself is within 9.6, but its
    // bud, 1.2 higher, is at 10.2; a stop height of -1 lies above Drift()'s bud at -1.8, while -20
    // is below the bud but outside the field.
    const std::vector<Case> cases = {
        {"not an object", 3, "flower", "must be an object"},
        {"no place", With(Drift(), "position", nullptr), "flower.position", "missing"},
        {"off the field", With(Drift(), "position", {6, 0}), "flower.position", "off the field"},
        {"its bud off the field", With(Drift(), "position", {0, 9}), "flower.position", "off the field"},
        {"a point of three", With(Drift(), "position", {0, 0, 1}), "flower.position",
         "must be a point [x, y]"},
        {"no wait", With(Drift(), "delay", 0), "flower.delay", "must be above 0"},
        {"a negative wait", With(Drift(), "delay", -2), "flower.delay", "must be above 0"},
        {"a wait in words", With(Drift(), "delay", "soon"), "flower.delay", "must be a number, not a string"},
        {"an hour and more", With(Drift(), "delay", 4000), "flower.delay", "at most 3600"},
        {"an unknown seed", With(Drift(), "seed", "sideways"), "flower.seed", "must be one of drift, target"},
        {"a seed that rises", With(Drift(), "velocity", {0, 1}), "flower.velocity", "must sink"},
        {"a seed that only slides", With(Drift(), "velocity", {1, 0}), "flower.velocity", "must sink"},
        {"a velocity in words", With(Drift(), "velocity", "down"), "flower.velocity", "must be a point"},
        {"a seed carried off the field", With(Drift(), "velocity", {8, -1}), "flower.velocity",
         "off the field"},
        {"no stop height", With(Drift(), "stopHeight", nullptr), "flower.stopHeight", "missing"},
        {"a stop height above the bud", With(Drift(), "stopHeight", -1), "flower.stopHeight",
         "rests below the bud"},
        {"a stop height off the field", With(Drift(), "stopHeight", -20), "flower.stopHeight",
         "must be between -9.6 and 9.6"},
        {"no target", With(Target(), "target", nullptr), "flower.target", "missing"},
        {"a target off the field", With(Target(), "target", {0, -12}), "flower.target", "off the field"},
        {"a seed that never moves", With(Target(), "speed", 0), "flower.speed", "must be above 0"},
        {"a negative speed", With(Target(), "speed", -1), "flower.speed", "must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelRecords::Result r = Parse(c.flower);
        EXPECT_FALSE(r.ok());
        // One fault must give one error: with no position the bud is unknown, yet the stop height
        // and the drift may not add complaints of their own. The ASSERT also guards errors[0]
        // below.
        ASSERT_EQ(r.errors.size(), 1u) << All(r.errors);
        EXPECT_EQ(r.errors[0].file, "Level_9.json");
        EXPECT_EQ(r.errors[0].field, c.field);
        EXPECT_NE(r.errors[0].reason.find(c.reason), std::string::npos) << r.errors[0].reason;
    }
}

TEST(FlowerRecordTest, KeysTheSeedDoesNotUseWarn) {
    struct Case {
        json flower;
        const char* field;
    };
    // The first four rows add a key that belongs to the other kind of seed; the last key is used
    // by neither.
    const std::vector<Case> cases = {
        {With(Drift(), "target", {0, 0}), "flower.target"},
        {With(Drift(), "speed", 2), "flower.speed"},
        {With(Target(), "velocity", {0, -1}), "flower.velocity"},
        {With(Target(), "stopHeight", -2), "flower.stopHeight"},
        {With(Drift(), "colour", "pink"), "flower.colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const LevelRecords::Result r = Parse(c.flower);
        // A warning alone leaves ok() true, so a leftover key does not refuse the level.
        EXPECT_TRUE(r.ok()) << All(r.errors);
        ASSERT_EQ(r.warnings.size(), 1u) << All(r.warnings);
        EXPECT_EQ(r.warnings[0].field, c.field);
    }
}

}  // namespace
}  // namespace lumo::test
