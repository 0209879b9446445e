/*
 * Turns JSON level records into attacks through LevelRecords and checks what comes back: the
 * filled fields, or errors and warnings that each name a file, a field and a reason. Most tests
 * merge a few changes over one small valid record, parse the text against a fixed catalog and look
 * at the result. An error refuses the record, while a warning leaves it loaded. Rows in tables
 * carry most of the cases, so a new field or rule usually needs a new row rather than a new test.
 * The last tests work on real files in temporary folders, where names and sizes matter as well as
 * content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chain/Paths.h"
#include "chain/Sphere.h"
#include "level/LevelRecords.h"
#include "platform/GameObject.h"
#include "platform/PathNodes.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

using json = nlohmann::json;
using Problem = LevelRecords::Problem;

// The builder keeps its own copy of the name, because it runs long after the argument is gone.
PrefabPtr Named(const std::string& name) {
    return Prefab::Make(name, [name](Scene& s) { return s.Create(name); });
}

// Three ice pictures and two protective ones, so the two limits are told apart.
const LevelCatalog& Catalog() {
    // Built once and shared. The tests compare a prefab held by a parsed record with one fetched
    // by a later call, and Named makes a new prefab each time, so a catalog rebuilt per call would
    // break those comparisons.
    static const LevelCatalog catalog = [] {
        LevelCatalog c;
        c.iceLayers = 3;
        c.protectLayers = 2;
        c.backgrounds = {{"Night", Named("Night")}, {"Lagoon", Named("Lagoon")}};
        c.defaultBackground = "Night";
        c.bosses = {{"BossA1", Named("BossA1")}};
        return c;
    }();
    return catalog;
}

// A valid record with `changes` merged over it. A key with dots reaches into objects; a null
// value removes the key.
std::string Record(const json& changes = json::object()) {
    // One track of length 14 (6 across, 8 down) and one random wave of 4 to 6 balls. Every other
    // field is left off, so parsing this text alone shows the defaults.
    json r = {{"paths", {{{"nodes", {{-3, 5}, {3, 5}, {3, -3}}}}}},
              {"attacks", {{{"ballFrom", 4}, {"ballTo", 6}}}}};
    // Each change replaces the whole value at its place. Giving paths drops the track above, and
    // giving attacks drops the wave, so a case that changes either must supply everything it needs
    // there.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        std::string pointer = "/" + it.key();
        for (char& ch : pointer)
            if (ch == '.') ch = '/';
        // The key "itemConfig.maxItems" becomes the pointer "/itemConfig/maxItems", and assigning
        // through it creates the itemConfig object if the record has none yet.
        const json::json_pointer p(pointer);
        // The erase takes the key as written, not the pointer, so null is for top-level fields
        // such as paths, attacks or numPaths.
        if (it.value().is_null())
            r.erase(it.key());
        else
            r[p] = it.value();
    }
    return r.dump();
}

// No file is read here. The name is only the label that problems carry, which is why the expected
// texts below start with Level_9.json.
LevelRecords::Result Parse(const std::string& text) {
    return LevelRecords::Parse(text, "Level_9.json", Catalog());
}

// Each problem starts on a new line, so the list can be streamed straight after an assertion's own
// message.
std::string All(const std::vector<Problem>& problems) {
    std::string s;
    for (const Problem& p : problems) s += "\n  " + p.Text();
    return s;
}

// ---- defaults and fields ----

struct Scalar {
    // A path as Record reads it, with dots reaching into objects.
    const char* key;
    // Flags are written as 0, since the getter returns false as 0.
    double byDefault;
    // Differs from the default in every row; if the two were equal, a field the parser never read
    // would still pass.
    json given;
    // Reads the field as a double whatever its own type, so whole numbers, fractions and flags fit
    // one table.
    std::function<double(const Attacks&)> get;
};

// A boss the record leaves off reads as one with the settings a new record has.
BossRecord BossOf(const Attacks& a, BossKind kind) {
    // Null when the record turned that boss off or never named it. On the plain record no boss is
    // on, so the defaults of boss settings seen through this helper are those of BossRecord::Of.
    const BossRecord* b = a.Boss(kind);
    return b ? *b : BossRecord::Of(kind);
}

// These three build getters for the table: F reads a field of the attacks, ON tells whether a boss
// is present, and BOSS reads one setting of one boss. They are undefined again right after the
// table.
#define F(name) [](const Attacks& a) { return double(a.name); }
#define ON(kind) [](const Attacks& a) { return double(a.Boss(BossKind::kind) != nullptr); }
#define BOSS(kind, setting) [](const Attacks& a) { return double(BossOf(a, BossKind::kind).setting); }
// Bosses with the same settings get different values within their group, such as fire speeds 1, 2
// and 3 for bosses 4, 6 and 7 and 5, 6 and 7 for bosses 5, 8 and 10. A key wired to its
// neighbour's record then shows up as a wrong number. A new boss setting also needs its boss's
// flag in the table, or the getter falls back to the default.
const std::vector<Scalar>& Scalars() {
    static const std::vector<Scalar> rows = {
        {"speed", 0.5, 1.25, F(speed)},
        {"maxSameBalls", 4, 6, F(maxSameBalls)},
        {"sameBallCoef", 200, 120, F(sameBallCoef)},
        {"itemConfig.maxItems", 5, 2, F(itemConfig.maxItems)},
        {"itemConfig.randomCoef", 30, 45.5, F(itemConfig.randomCoef)},
        {"itemConfig.minExplodeBalls", 4, 6, F(itemConfig.minExplodeBalls)},
        {"itemConfig.gapTime", 11, 7.5, F(itemConfig.gapTime)},
        {"numberBoosterMax", 0, 3, F(numberBoosterMax)},
        {"minBallBetween2Booster", 0, 7, F(minBallBetween2Booster)},
        {"chanceSpawnBooster", 0, 0.25, F(chanceSpawnBooster)},
        {"numberChangeColorBallMax", 2, 1, F(numberChangeColorBallMax)},
        {"minBallBetween2ColorBall", 15, 9, F(minBallBetween2ColorBall)},
        {"changeColorRate", 5, 3.5, F(changeColorRate)},
        {"chanceSpawnChangeColorBall", 0.1, 0.5, F(chanceSpawnChangeColorBall)},
        {"score", 2000, 4321, F(score)},
        {"numberShield", 0, 2, F(numberShield)},
        {"pointShield", 1000, 500, F(pointShield)},
        {"health", 5, 9, F(health)},
        {"movingSpeed", 1, 2.5, F(movingSpeed)},
        {"movingIdle", 1, 0.5, F(movingIdle)},
        {"bulletSpeed", 2, 3, F(bulletSpeed)},
        {"fireDelay", 1, 1.5, F(fireDelay)},
        {"_movingSpeed", 1, 2, F(_movingSpeed)},
        {"_bulletSpeed", 2, 4, F(_bulletSpeed)},
        {"_fireDelay", 1, 0.75, F(_fireDelay)},
        {"boss1", 0, true, ON(Boss1)},
        {"boss1_FireInterval", 8, 6, BOSS(Boss1, fireInterval)},
        {"boss1plus", 0, true, ON(Boss1Plus)},
        {"boss1plus_FireSpeed", 4, 5, BOSS(Boss1Plus, fireSpeed)},
        {"boss1plus_FireInterval", 8, 7, BOSS(Boss1Plus, fireInterval)},
        {"boss1plus_HeartStrength", 4, 3, BOSS(Boss1Plus, heartStrength)},
        {"boss2", 0, true, ON(Boss2)},
        {"boss2_FireSpeed", 4, 4.5, BOSS(Boss2, fireSpeed)},
        {"boss2_FireInterval", 8, 9, BOSS(Boss2, fireInterval)},
        {"boss2_HeartStrength", 4, 2, BOSS(Boss2, heartStrength)},
        {"boss3", 0, true, ON(Boss3)},
        {"boss3_Rotation", 0, 45, BOSS(Boss3, rotation)},
        {"boss3_FireSpeed", 4, 6, BOSS(Boss3, fireSpeed)},
        {"boss3_FireInterval", 8, 10, BOSS(Boss3, fireInterval)},
        {"boss4", 0, true, ON(Boss4)},
        {"boss6", 0, true, ON(Boss6)},
        {"boss7", 0, true, ON(Boss7)},
        {"isSet4", 0, true, BOSS(Boss4, isSet)},
        {"isSet6", 0, true, BOSS(Boss6, isSet)},
        {"isSet7", 0, true, BOSS(Boss7, isSet)},
        {"boss4_FireSpeed", 4, 1, BOSS(Boss4, fireSpeed)},
        {"boss6_FireSpeed", 4, 2, BOSS(Boss6, fireSpeed)},
        {"boss7_FireSpeed", 4, 3, BOSS(Boss7, fireSpeed)},
        {"boss4_FireInterval", 8, 1, BOSS(Boss4, fireInterval)},
        {"boss6_FireInterval", 8, 2, BOSS(Boss6, fireInterval)},
        {"boss7_FireInterval", 8, 3, BOSS(Boss7, fireInterval)},
        {"boss4_HeartStrength", 4, 1, BOSS(Boss4, heartStrength)},
        {"boss6_HeartStrength", 4, 2, BOSS(Boss6, heartStrength)},
        {"boss7_HeartStrength", 4, 3, BOSS(Boss7, heartStrength)},
        {"boss5", 0, true, ON(Boss5)},
        {"boss8", 0, true, ON(Boss8)},
        {"boss10", 0, true, ON(Boss10)},
        {"boss5_HeartStrength", 4, 5, BOSS(Boss5, heartStrength)},
        {"boss8_HeartStrength", 4, 6, BOSS(Boss8, heartStrength)},
        {"boss10_HeartStrength", 4, 7, BOSS(Boss10, heartStrength)},
        {"boss5_FireSpeed", 4, 5, BOSS(Boss5, fireSpeed)},
        {"boss8_FireSpeed", 4, 6, BOSS(Boss8, fireSpeed)},
        {"boss10_FireSpeed", 4, 7, BOSS(Boss10, fireSpeed)},
        {"boss5_FireInterval", 8, 5, BOSS(Boss5, fireInterval)},
        {"boss8_FireInterval", 8, 6, BOSS(Boss8, fireInterval)},
        {"boss10_FireInterval", 8, 7, BOSS(Boss10, fireInterval)},
        {"boss1plus_EffectTime", 5, 1, BOSS(Boss1Plus, effectTime)},
        {"boss2_EffectTime", 5, 2, BOSS(Boss2, effectTime)},
        {"boss4_EffectTime", 5, 4, BOSS(Boss4, effectTime)},
        {"boss5_EffectTime", 5, 5.5, BOSS(Boss5, effectTime)},
        {"boss6_EffectTime", 5, 6, BOSS(Boss6, effectTime)},
        {"boss7_EffectTime", 5, 7, BOSS(Boss7, effectTime)},
        {"boss8_EffectTime", 5, 8, BOSS(Boss8, effectTime)},
        {"boss10_EffectTime", 5, 10, BOSS(Boss10, effectTime)},
        {"IsKhien", 0, true, F(IsKhien)},
        {"SoLuongKhien", 0, 3, F(SoLuongKhien)},
        {"time_min", 0, 2, F(time_min)},
        {"time_max", 0, 5, F(time_max)},
        {"colors", 5, 3, F(colors)},
    };
    return rows;
}
#undef F
#undef ON
#undef BOSS

// Parses the record twice, once bare and once with every row's value, then checks each row against
// both results. The empty warning lists matter too: a key the parser did not know would still
// load, but with a warning.
TEST(LevelRecordsTest, EveryFieldTakesItsDefaultWhenAbsentAndItsValueWhenGiven) {
    const LevelRecords::Result plain = Parse(Record());
    ASSERT_TRUE(plain.ok()) << All(plain.errors);
    EXPECT_TRUE(plain.warnings.empty()) << All(plain.warnings);
    json everything = json::object();
    // All the values go into one record, so they have to suit each other as well. For example,
    // time_min 2 must not exceed time_max 5, and the wave of the base record lists no colours, so
    // colors can drop to 3.
    for (const Scalar& s : Scalars()) everything[s.key] = s.given;
    const LevelRecords::Result full = Parse(Record(everything));
    ASSERT_TRUE(full.ok()) << All(full.errors);
    EXPECT_TRUE(full.warnings.empty()) << All(full.warnings);
    for (const Scalar& s : Scalars()) {
        // Compared as floats: 0.1 stored in a float and widened to a double is no longer equal to
        // the double 0.1, but both narrow to the same float.
        EXPECT_FLOAT_EQ(s.get(*plain.attacks), s.byDefault) << s.key << " by default";
        // Flags need their own branch because get<double> throws on a JSON boolean.
        EXPECT_FLOAT_EQ(s.get(*full.attacks),
                        s.given.is_boolean() ? double(s.given.get<bool>()) : s.given.get<double>())
            << s.key << " given";
    }
}

// Covers what the table of numbers cannot hold: points, names, enums, prefabs, tracks and waves.
// The first half reads the bare record, the second a record that gives these fields together.
TEST(LevelRecordsTest, PointsNamesAndKindsTakeTheirDefaultsAndTheirValues) {
    // Copied out, because the result it comes from is a temporary that ends with this statement.
    const Attacks d = *Parse(Record()).attacks;
    EXPECT_EQ(d.shooterType, ShooterType::Rotate);
    EXPECT_FALSE(d.cannonPosition);
    EXPECT_TRUE(d.bosses.empty());
    // Boss 1 starts with one place at the origin, while boss 2 below starts with no places at all.
    EXPECT_EQ(BossOf(d, BossKind::Boss1).positions, std::vector<glm::vec3>{glm::vec3(0.f)});
    EXPECT_EQ(BossOf(d, BossKind::Boss1).ballType, Sphere::Type::Hidden);
    // The default ball depends on the kind of boss: Hidden for boss 1, Sphere1 for boss 2.
    EXPECT_EQ(BossOf(d, BossKind::Boss2).ballType, Sphere::Type::Sphere1);
    // These kinds hold stations, optional points that stay empty until the record gives them.
    for (BossKind k : {BossKind::Boss1Plus, BossKind::Boss5, BossKind::Boss10})
        for (const auto& station : BossOf(d, k).stations) EXPECT_FALSE(station);
    EXPECT_TRUE(BossOf(d, BossKind::Boss2).positions.empty() && d.worldMovingPoints.empty() &&
                d._worldMovingPoints.empty());
    EXPECT_TRUE(d.newBossName.empty() && !d.newBoss && !d.newBlockChar);
    // No background named: the catalog's default one.
    EXPECT_EQ(d.quad, Catalog().backgrounds.at("Night"));
    // Counted from the one track in the base record, which gives no numPaths.
    EXPECT_EQ(d.numPaths, 1);

    // The boss flags are on here because the settings of a boss left off are dropped, and the
    // getter would then return defaults instead of the values given.
    const LevelRecords::Result r = Parse(Record({
        {"shooterType", "Down"},
        {"cannonPosition", {1, -7}},
        {"boss1", true},
        {"boss1plus", true},
        {"boss2", true},
        {"boss7", true},
        {"boss10", true},
        {"boss1_Position", {1, 2, 3}},
        {"boss1_ballType", "Black"},
        {"boss2_ballType", "Sphere3"},
        {"PositionA", {-1, 6}},
        {"PositionB10", {2, 6, -1}},
        {"boss7_Positions", {{0, 1}, {2, 3, 4}}},
        {"_worldMovingPoints", {{1, 1}, {-1, 2}}},
        {"quad", "Lagoon"},
        {"newBoss", {{"template", "BossA1"}, {"health", 7}, {"worldMovingPoints", {{0, 5}}}}},
        {"newBlockChar", {{"template", "BossA1"}, {"fireDelay", 2.5}}},
        {"paths",
         {{{"name", "Left"}, {"color", "#ff8000"}, {"nodes", {{-3, 5}, {-3, -3}}}},
          {{"nodes", {{3, 5}, {3, -3, 0}}}}}},
        {"attacks",
         {{{"listBalls", "1 h"}, {"delay", 2}}, {{"ballFrom", 3}, {"ballTo", 5}, {"numBlack", 2}}}},
    }));
    ASSERT_TRUE(r.ok()) << All(r.errors);
    EXPECT_TRUE(r.warnings.empty()) << All(r.warnings);
    const Attacks& a = *r.attacks;
    EXPECT_EQ(a.shooterType, ShooterType::Down);
    // A point given as two numbers lies on the play plane, with z 0.
    EXPECT_EQ(a.cannonPosition, glm::vec3(1, -7, 0));
    EXPECT_EQ(BossOf(a, BossKind::Boss1).positions, std::vector<glm::vec3>{glm::vec3(1, 2, 3)});
    EXPECT_EQ(BossOf(a, BossKind::Boss1).ballType, Sphere::Type::Black);
    EXPECT_EQ(BossOf(a, BossKind::Boss2).ballType, Sphere::Type::Sphere3);
    // The letters A, B and C pick stations 0, 1 and 2, and the number after the letter picks the
    // boss. A key without a number belongs to boss 1plus, so PositionA lands here and PositionB10
    // below lands in boss 10's station 1.
    EXPECT_EQ(BossOf(a, BossKind::Boss1Plus).stations[0], glm::vec3(-1, 6, 0));
    EXPECT_EQ(BossOf(a, BossKind::Boss10).stations[1], glm::vec3(2, 6, -1));
    EXPECT_EQ(BossOf(a, BossKind::Boss7).positions, (std::vector<glm::vec3>{{0, 1, 0}, {2, 3, 4}}));
    EXPECT_EQ(a._worldMovingPoints, (std::vector<glm::vec2>{{1, 1}, {-1, 2}}));
    EXPECT_EQ(a.quadName, "Lagoon");
    // The name is looked up in the catalog and the record holds the prefab itself; a name the
    // catalog lacks is an error.
    EXPECT_EQ(a.quad, Catalog().backgrounds.at("Lagoon"));
    EXPECT_EQ(a.newBossName, "BossA1");
    EXPECT_EQ(a.newBoss, Catalog().bosses.at("BossA1"));
    // Settings inside newBoss fill the same fields as the top-level keys. That is why giving
    // health in both places is refused further down.
    EXPECT_EQ(a.health, 7);
    EXPECT_EQ(a.worldMovingPoints, (std::vector<glm::vec2>{{0, 5}}));
    EXPECT_EQ(a.newBlockChar, Catalog().bosses.at("BossA1"));
    // Settings inside newBlockChar go to the fields that start with an underscore, so its
    // fireDelay of 2.5 must leave the plain fireDelay at its default of 1.
    EXPECT_FLOAT_EQ(a._fireDelay, 2.5f);
    EXPECT_FLOAT_EQ(a.fireDelay, 1.f) << "the block character's settings are its own";
    // The track count follows the tracks given.
    EXPECT_EQ(a.numPaths, 2);
    ASSERT_EQ(a.tracks.size(), 2u);
    EXPECT_EQ(a.tracks[0].name, "Left");
    // The pairs of hex digits in #ff8000 are 255, 128 and 0.
    EXPECT_EQ(a.tracks[0].color, Color::FromRgba8(255, 128, 0));
    // A track without a name is numbered by its place, counting from 1, so the second one is
    // Track2. Without a colour it is white.
    EXPECT_EQ(a.tracks[1].name, "Track2");
    EXPECT_EQ(a.tracks[1].color, Color::White());
    // One node was written with two numbers and one with three; both come out at z 0.
    EXPECT_EQ(a.tracks[1].nodes, (std::vector<glm::vec3>{{3, 5, 0}, {3, -3, 0}}));
    ASSERT_EQ(a.attacks.size(), 2u);
    // Kept as the text the record gives, not as a list of balls.
    EXPECT_EQ(a.attacks[0].listBalls, "1 h");
    EXPECT_FLOAT_EQ(a.attacks[0].delay, 2.f);
    EXPECT_EQ(a.attacks[1].ballFrom, 3);
    EXPECT_EQ(a.attacks[1].ballTo, 5);
    // Two is the most such a wave can take: with ballFrom 3 and ballTo 5 there are 2 places for
    // special balls, and the table of errors refuses a third.
    EXPECT_EQ(a.attacks[1].numBlack, 2);
    EXPECT_EQ(a.attacks[1].numHidden, 0);
}

// The kinds a spawn chooses from: the six registry items by default; a record may list its own, with
// a weight each, or list kinds alone to weigh them alike.
TEST(LevelRecordsTest, ItemListsAndWeightsTakeTheirDefaultsAndTheirValues) {
    using K = ItemKind;
    struct Case {
        const char* name;
        json itemConfig;
        std::vector<K> items;
        std::vector<float> weights;
    };
    // The order matters, as weights are matched to items by position. Coin is a valid kind but is
    // not in the default list, so a record has to name it.
    const std::vector<K> six{K::Backward, K::Pause, K::Bomb, K::Color, K::MultiColor, K::RainBomb};
    // The third case lists Coin twice and expects both entries kept, each with its own weight; a
    // list is not reduced to distinct kinds. A weight of 0 is accepted as long as some other
    // weight is above 0.
    const Case cases[] = {
        {"none given", json::object(), six, {100, 100, 100, 100, 100, 20}},
        {"weights alone", {{"weights", {1, 2, 3, 4, 5, 0}}}, six, {1, 2, 3, 4, 5, 0}},
        {"kinds alone", {{"items", {"Coin", "Bomb", "Coin"}}}, {K::Coin, K::Bomb, K::Coin}, {100, 100, 100}},
        {"both", {{"items", {"Pause", "Coin"}}, {"weights", {30, 70.5}}}, {K::Pause, K::Coin}, {30, 70.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing the whole object covers the empty itemConfig of the first case, which must read
        // like one that is absent.
        const LevelRecords::Result r = Parse(Record({{"itemConfig", c.itemConfig}}));
        ASSERT_TRUE(r.ok()) << All(r.errors);
        EXPECT_TRUE(r.warnings.empty()) << All(r.warnings);
        EXPECT_EQ(r.attacks->itemConfig.items, c.items);
        EXPECT_EQ(r.attacks->itemConfig.weights, c.weights);
    }
}

// The accepted side of the rule that a boss setting is given once: health stands in newBoss and
// not at the top, so there is nothing to disagree with.
TEST(LevelRecordsTest, NewBossSettingsMayBeGivenNewBossOnly) {
    const LevelRecords::Result r = Parse(Record({{"newBoss", {{"template", "BossA1"}, {"health", 3}}}}));
    ASSERT_TRUE(r.ok()) << All(r.errors);
    EXPECT_EQ(r.attacks->health, 3);
}

// Declared ahead of its definition in the problems section, because the boss test needs it first.
void ExpectRefused(const std::string& text, const std::string& field, const std::string& reason);

// A valid record with raw `keys` in front, in the order written (a JSON object would sort them).
std::string WithKeys(const std::string& keys) {
    // Drops the opening brace of the base record and puts the new keys in its place: "boss2": true
    // gives {"boss2": true, "attacks": ... . The keys must not repeat paths or attacks, since a
    // key given twice is refused.
    const std::string r = Record();
    return "{" + keys + (keys.empty() ? "" : ", ") + r.substr(1);
}

// Builds an expected record from the defaults of its kind, so a case states only what differs. The
// comparison still covers the whole record, and a setting that leaks in from another boss fails
// it.
BossRecord Boss(BossKind kind, const std::function<void(BossRecord&)>& change = nullptr) {
    BossRecord r = BossRecord::Of(kind);
    if (change) change(r);
    return r;
}

// The file keeps its flat boss keys; the record holds one boss per flag that is true, in kind order,
// with the settings of that boss alone.
TEST(LevelRecordsTest, BossKeysBecomeOneBossRecordPerBossTurnedOn) {
    using K = BossKind;
    using BT = BallType;
    // The keys are raw JSON text, and the expected bosses are listed in kind order.
    struct Case {
        const char* name;
        std::string keys;
        std::vector<BossRecord> bosses;
    };
    // Several rows carry keys of a boss that stays off next to those of one that is on, such as
    // boss4_Positions beside boss 6. They must leave no trace in the expected records, and no
    // warning either.
    const Case cases[] = {
        {"no boss keys", "", {}},
        {"a flag alone: that boss with the settings of a new record", R"("boss2": true)", {Boss(K::Boss2)}},
        {"a flag given false", R"("boss3": false, "boss3_Rotation": 45)", {}},
        {"settings of bosses left off: checked, then unused",
         R"("boss4_FireSpeed": 1, "PositionA5": [1, 1], "boss2_ballType": "Black", "isSet7": true)",
         {}},
        {"boss 1: its place, its shot and its interval",
         R"("boss1_Position": [1, 2], "boss1_ballType": "Black", "boss1_FireInterval": 6, "boss1": true)",
         {Boss(K::Boss1,
               [](BossRecord& r) {
                   // The file gives boss 1 a single place, [1, 2]; the record keeps it as a list
                   // of one, with z 0.
                   r.positions = {{1, 2, 0}};
                   r.ballType = BT::Black;
                   r.fireInterval = 6;
               })}},
        {"boss 1plus takes the unnumbered stations, boss 5's stay with boss 5",
         R"("boss1plus": true, "PositionA": [1, 2], "PositionC": [3, 4, 5], "PositionB5": [9, 9],
            "boss1plus_FireSpeed": 5, "boss1plus_FireInterval": 7, "boss1plus_HeartStrength": 3,
            "boss1plus_EffectTime": 1)",
         {Boss(K::Boss1Plus,
               [](BossRecord& r) {
                   // PositionB is not given, so the middle station stays empty instead of the
                   // third moving up.
                   r.stations = {glm::vec3(1, 2, 0), std::nullopt, glm::vec3(3, 4, 5)};
                   r.fireSpeed = 5;
                   r.fireInterval = 7;
                   r.heartStrength = 3;
                   r.effectTime = 1;
               })}},
        {"boss 2: its places and its colour",
         R"("boss2": true, "boss2_Positions": [[0, 1], [2, 3]], "boss2_ballType": "Sphere4",
            "boss2_HeartStrength": 2)",
         {Boss(K::Boss2,
               [](BossRecord& r) {
                   // Here the file gives a list of places, where bosses 1 and 3 have a single one.
                   // All end up in the same positions field.
                   r.positions = {{0, 1, 0}, {2, 3, 0}};
                   r.ballType = BT::Sphere4;
                   r.heartStrength = 2;
               })}},
        {"boss 3: its place and its turn",
         R"("boss3": true, "boss3_Position": [0, 6], "boss3_Rotation": -90, "boss3_FireSpeed": 6)",
         {Boss(K::Boss3,
               [](BossRecord& r) {
                   // The single boss3_Position again becomes a list of one.
                   r.positions = {{0, 6, 0}};
                   r.rotation = -90;
                   r.fireSpeed = 6;
               })}},
        {"boss 6 with its own places, not boss 4's",
         R"("boss6": true, "isSet6": true, "boss6_Positions": [[0, 1], [2, 3, 4]],
            "boss4_Positions": [[7, 7]], "boss6_FireInterval": 2, "boss6_EffectTime": 6)",
         {Boss(K::Boss6,
               [](BossRecord& r) {
                   r.isSet = true;
                   r.positions = {{0, 1, 0}, {2, 3, 4}};
                   r.fireInterval = 2;
                   r.effectTime = 6;
               })}},
        {"boss 10 with its own stations",
         R"("boss10": true, "PositionB10": [2, 6, -1], "PositionB8": [1, 1], "boss10_FireSpeed": 7)",
         {Boss(K::Boss10,
               [](BossRecord& r) {
                   // PositionB10 is station 1 of boss 10; stations 0 and 2 stay empty. PositionB8
                   // belongs to boss 8, which is off.
                   r.stations[1] = glm::vec3(2, 6, -1);
                   r.fireSpeed = 7;
               })}},
        {"several bosses: kind order, whatever the order of the keys",
         R"("boss10": true, "boss8_HeartStrength": 6, "boss2": true, "boss8": true, "boss1plus": true)",
         {Boss(K::Boss1Plus), Boss(K::Boss2), Boss(K::Boss8, [](BossRecord& r) { r.heartStrength = 6; }),
          Boss(K::Boss10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelRecords::Result r = Parse(WithKeys(c.keys));
        ASSERT_TRUE(r.ok()) << All(r.errors);
        EXPECT_TRUE(r.warnings.empty()) << All(r.warnings);
        // Stops the test on a difference in count, because the loop below indexes both lists
        // together.
        ASSERT_EQ(r.attacks->bosses.size(), c.bosses.size());
        for (size_t i = 0; i < c.bosses.size(); ++i) {
            SCOPED_TRACE(BossKindName(c.bosses[i].kind));
            EXPECT_TRUE(r.attacks->bosses[i] == c.bosses[i]);
            // The lookup must return the entry inside the list, not a copy or another boss's
            // record.
            EXPECT_EQ(r.attacks->Boss(c.bosses[i].kind), &r.attacks->bosses[i]);
        }
    }

    // A bad value refuses the record, with or without its flag; an unknown boss key only warns.
    struct Bad {
        // Raw keys again. Several of them come without their boss's flag, to show that settings
        // are checked even when they will not be used.
        const char* keys;
        const char* field;
        const char* reason;
    };
    const Bad bad[] = {
        {R"("boss2": "yes")", "boss2", "must be true or false"},
        {R"("boss5": true, "boss5_HeartStrength": 0)", "boss5_HeartStrength", "must be between 1 and"},
        {R"("boss2_FireInterval": 0)", "boss2_FireInterval", "must be above 0"},
        {R"("boss7": true, "boss7_Positions": [[1]])", "boss7_Positions[0]", "must be a point"},
        {R"("boss1_ballType": "Sphere9")", "boss1_ballType", "must be one of"},
        {R"("boss3_Rotation": 4000)", "boss3_Rotation", "must be between -3600 and 3600"},
        {R"("PositionC8": [1, 2, 3, 4])", "PositionC8", "must be a point"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.keys);
        ExpectRefused(WithKeys(b.keys), b.field, b.reason);
    }
    // No boss has the number 9, so the key is treated like any other unknown field: one warning,
    // no boss, and the record still loads.
    const LevelRecords::Result unknown = Parse(WithKeys(R"("boss9": true)"));
    ASSERT_TRUE(unknown.ok()) << All(unknown.errors);
    EXPECT_TRUE(unknown.attacks->bosses.empty());
    ASSERT_EQ(unknown.warnings.size(), 1u);
    EXPECT_EQ(unknown.warnings[0].Text(), "Level_9.json: boss9: unknown field; ignored");
}

// Building the track object needs a scene, which the plain tests of this suite do without.
class LevelRecordsTemplateTest : public EngineTest {};

// Follows the tracks one step beyond parsing: the record holds a prefab in paths, and building it
// yields one object with a node list per track and a Paths component made from them.
TEST_F(LevelRecordsTemplateTest, TheTrackObjectHoldsTheNodeListsInOrderAndBuildsTheTracks) {
    const LevelRecords::Result r = Parse(Record({{"paths",
                                                  {{{"name", "A"}, {"nodes", {{-3, 5}, {-3, -3}}}},
                                                   {{"name", "B"}, {"nodes", {{3, 5}, {3, 0}, {2, -3}}}}}}}));
    ASSERT_TRUE(r.ok()) << All(r.errors);
    ASSERT_TRUE(r.attacks->paths);
    GameObject* o = r.attacks->paths->build(scene());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag, "Paths");
    // One list per track, in the order of the record. Paths numbers its waypoints the same way, so
    // track A is index 0 in both.
    const std::vector<PathNodes*> lists = o->GetComponents<PathNodes>();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->name, "A");
    EXPECT_EQ(lists[1]->nodes.size(), 3u);
    auto* paths = o->GetComponent<Paths>();
    ASSERT_NE(paths, nullptr);
    // Smoothed: (nodes + 2) x 5 points, ending on the last node.
    EXPECT_EQ(paths->waypoints[0].size(), 20u);
    // Track B has three nodes, so (3 + 2) x 5 gives 25 points; track A with two gives 20.
    EXPECT_EQ(paths->waypoints[1].size(), 25u);
    // The last point is the hole, and smoothing must not move it.
    EXPECT_EQ(paths->waypoints[1].back(), glm::vec3(2, -3, 0));
}

// ---- problems ----

// The record is refused, and among its errors is one naming the file, `field` and `reason`.
void ExpectRefused(const std::string& text, const std::string& field, const std::string& reason) {
    // Other errors may stand beside the wanted one, since one bad value can break several rules.
    // Each of them must still name the file.
    const LevelRecords::Result r = Parse(text);
    EXPECT_FALSE(r.ok());
    bool found = false;
    for (const Problem& p : r.errors) {
        EXPECT_EQ(p.file, "Level_9.json");
        if (p.field == field && p.reason.find(reason) != std::string::npos) {
            found = true;
            // A problem with the document as a whole has an empty field, and its text then leaves
            // out the field and its colon.
            EXPECT_EQ(p.Text(), "Level_9.json: " + (p.field.empty() ? "" : p.field + ": ") + p.reason);
        }
    }
    // Prints the errors that did come, so a failed case shows whether the field or the wording was
    // off.
    EXPECT_TRUE(found) << "wanted " << field << ": ..." << reason << "; got" << All(r.errors);
}

// One row per rule that refuses a record. The reason is matched as a part of the message, so a row
// quotes only the words that tell its rule apart.
TEST(LevelRecordsTest, EveryErrorNamesTheFileTheFieldAndTheReason) {
    struct Case {
        const char* name;
        std::string text;
        const char* field;
        const char* reason;
    };
    // One track more than a level may have. It is kept as text and parsed again where the case
    // uses it.
    const std::string three =
        json{{{"nodes", {{0, 0}, {1, 1}}}}, {{"nodes", {{0, 2}, {1, 3}}}}, {{"nodes", {{0, 4}, {1, 5}}}}}
            .dump();
    // Fields count from 0 but the balls in a message count from 1: in "1 i4" the second ball has
    // the 4 ice layers, and the field is attacks[0].listBalls. The ice and protection limits, 3
    // and 2, are those of the catalog at the top, as are the known backgrounds and bosses. For
    // special balls the sum counts: 2 hidden and 1 black make 3, more than the 2 places of that
    // wave. Changing the catalog or the base record can therefore change these messages.
    const Case cases[] = {
        {"not JSON", "{\"speed\": 1,", "", "is not valid JSON"},
        {"empty file", "", "", "is not valid JSON"},
        {"not an object", "[1, 2]", "", "must be a JSON object"},
        {"a key given twice", R"({"speed": 1, "speed": 2})", "speed", "is given twice"},
        {"a nested key given twice",
         R"({"attacks": [{"ballFrom": 1, "ballTo": 1}, {"ballFrom": 1, "ballTo": 2, "ballTo": 3}]})",
         "attacks[1].ballTo", "is given twice"},
        {"nested too deeply", std::string(100, '[') + std::string(100, ']'), "", "nested deeper"},
        {"a number out of range", "{\"speed\": 1e999}", "", "is not valid JSON"},
        {"a string for a number", Record({{"speed", "fast"}}), "speed", "must be a number, not a string"},
        {"a speed of zero", Record({{"speed", 0}}), "speed", "must be above 0"},
        {"a fraction for a whole number", Record({{"maxSameBalls", 2.5}}), "maxSameBalls",
         "must be a whole number"},
        {"a whole number too large", Record({{"score", 1e12}}), "score", "must be between 1 and 2147483647"},
        {"a negative count", Record({{"SoLuongKhien", -1}}), "SoLuongKhien", "must be between 0 and 100,"},
        {"a number for a flag", Record({{"boss1", 1}}), "boss1", "must be true or false"},
        {"an unknown aiming mode", Record({{"shooterType", "Sideways"}}), "shooterType",
         "must be one of Rotate, Up, Down"},
        {"an aiming mode by number", Record({{"shooterType", 1}}), "shooterType", "must be one of"},
        {"a ball type no ball has", Record({{"boss1_ballType", "WillExplode"}}), "boss1_ballType",
         "must be one of"},
        {"a point of one number", Record({{"cannonPosition", {1}}}), "cannonPosition", "must be a point"},
        {"a point with a string", Record({{"cannonPosition", {1, "a"}}}), "cannonPosition[1]",
         "must be a number"},
        {"a point far away", Record({{"PositionA", {1, 5000}}}), "PositionA[1]",
         "must be between -1000 and 1000"},
        {"a 3D point where 2D is asked", Record({{"worldMovingPoints", {{1, 2, 3}}}}), "worldMovingPoints[0]",
         "must be a point [x, y]"},
        {"tracks not a list", Record({{"paths", 5}}), "paths", "must be an array"},
        {"more than two tracks", Record({{"paths", json::parse(three)}}), "paths", "has 3 tracks"},
        {"no track", Record({{"paths", json::array()}}), "paths", "has 0 tracks"},
        {"a track of one node", Record({{"paths", {{{"nodes", {{0, 0}}}}}}}), "paths[0].nodes",
         "at least two"},
        {"a track without nodes", Record({{"paths", {{{"name", "A"}}}}}), "paths[0]", "has no nodes"},
        {"a repeated node", Record({{"paths", {{{"nodes", {{0, 0}, {0, 0}, {1, 1}}}}}}}), "paths[0].nodes[1]",
         "repeats the node before it"},
        {"a colour by name", Record({{"paths", {{{"nodes", {{0, 0}, {1, 1}}}, {"color", "red"}}}}}),
         "paths[0].color", "must be a colour"},
        {"a track count that disagrees", Record({{"numPaths", 2}}), "numPaths", "is 2 but paths has 1 track"},
        {"no tracks at all", Record({{"paths", nullptr}}), "paths", "missing"},
        {"no waves at all", Record({{"attacks", nullptr}}), "attacks", "missing"},
        {"an empty wave list", Record({{"attacks", json::array()}}), "attacks", "is empty"},
        {"a wave that is not an object", Record({{"attacks", {5}}}), "attacks[0]", "must be an object"},
        {"a random wave without a size", Record({{"attacks", {{{"ballFrom", 3}}}}}), "attacks[0]",
         "needs ballFrom and ballTo"},
        {"a random wave of no balls", Record({{"attacks", {{{"ballFrom", 0}, {"ballTo", 3}}}}}),
         "attacks[0].ballFrom", "must be between 1 and 1000"},
        {"a random wave upside down", Record({{"attacks", {{{"ballFrom", 5}, {"ballTo", 3}}}}}),
         "attacks[0].ballTo", "must be at least ballFrom (5)"},
        {"more special balls than places",
         Record({{"attacks", {{{"ballFrom", 3}, {"ballTo", 5}, {"numHidden", 2}, {"numBlack", 1}}}}}),
         "attacks[0]", "numHidden + numBlack + Convat is 3, more than the 2 places"},
        {"a ball list that is not text", Record({{"attacks", {{{"listBalls", 12}}}}}), "attacks[0].listBalls",
         "must be a string"},
        {"more ice than the covers show", Record({{"attacks", {{{"listBalls", "1 i4"}}}}}),
         "attacks[0].listBalls", "ball 2 has 4 ice layers; the ball templates have 3 ice cover pictures"},
        {"more protection than the covers show", Record({{"attacks", {{{"listBalls", "np3"}}}}}),
         "attacks[0].listBalls", "ball 1 has 3 protective layers; the ball templates have 2"},
        {"a colour the level does not play", Record({{"colors", 3}, {"attacks", {{{"listBalls", "1 4"}}}}}),
         "attacks[0].listBalls", "ball 2 is colour 4 but the level has 3 colours"},
        {"any colour in a level of four", Record({{"colors", 4}, {"attacks", {{{"listBalls", "1 n"}}}}}),
         "attacks[0].listBalls", "ball 2 takes any of the five colours"},
        {"an unknown background", Record({{"quad", "Mars"}}), "quad",
         "\"Mars\" is not a background (known: Lagoon, Night)"},
        {"an unknown boss", Record({{"newBoss", {{"template", "Dragon"}}}}), "newBoss.template",
         "\"Dragon\" is not a boss template (known: BossA1)"},
        {"a boss without its template", Record({{"newBoss", {{"health", 3}}}}), "newBoss", "has no template"},
        {"a boss by name only", Record({{"newBoss", "BossA1"}}), "newBoss", "must be an object"},
        {"a boss setting given twice",
         Record({{"newBoss", {{"template", "BossA1"}, {"health", 3}}}, {"health", 4}}), "newBoss.health",
         "is also given at the top as health"},
        {"a block character setting given twice",
         Record({{"newBlockChar", {{"template", "BossA1"}, {"fireDelay", 2}}}, {"_fireDelay", 1}}),
         "newBlockChar.fireDelay", "is also given at the top as _fireDelay"},
        {"shields that wait less than nothing", Record({{"time_min", 5}, {"time_max", 2}}), "time_max",
         "must be at least time_min (5)"},
        {"an item chance above certainty", Record({{"itemConfig", {{"randomCoef", 150}}}}),
         "itemConfig.randomCoef", "must be between 0 and 100"},
        {"item settings that are not an object", Record({{"itemConfig", 3}}), "itemConfig",
         "must be an object"},
        {"fewer than no items", Record({{"itemConfig", {{"maxItems", -1}}}}), "itemConfig.maxItems",
         "must be between 0 and 1000, not -1"},
        {"item weights that are all 0", Record({{"itemConfig", {{"weights", {0, 0, 0, 0, 0, 0}}}}}),
         "itemConfig.weights", "are all 0"},
        {"a negative item weight",
         Record({{"itemConfig", {{"items", {"Bomb", "Coin"}}, {"weights", {100, -5}}}}}),
         "itemConfig.weights[1]", "must be between 0 and 1000000, not -5"},
        {"an item weight that is not a number", Record({{"itemConfig", {{"weights", {100, "a lot"}}}}}),
         "itemConfig.weights[1]", "must be a number, not a string"},
        {"item weights that are not a list", Record({{"itemConfig", {{"weights", 100}}}}),
         "itemConfig.weights", "must be a non-empty array of numbers, not 100"},
        {"more weights than items",
         Record({{"itemConfig", {{"items", {"Bomb", "Coin"}}, {"weights", {100, 50, 20}}}}}),
         "itemConfig.weights", "has 3 weights for 2 items; give one weight per item"},
        {"weights for fewer kinds than the default list", Record({{"itemConfig", {{"weights", {1, 2}}}}}),
         "itemConfig.weights", "has 2 weights for 6 items (the default list)"},
        {"an unknown item kind", Record({{"itemConfig", {{"items", {"Bomb", "Freeze"}}}}}),
         "itemConfig.items[1]",
         "must be one of Backward, Pause, Bomb, Color, MultiColor, RainBomb, Coin, not \"Freeze\""},
        {"an empty item list", Record({{"itemConfig", {{"items", json::array()}}}}), "itemConfig.items",
         "must be a non-empty array of item kinds, not an empty array"},
    };
    // The name of the case is added to any failure inside the helper, which would otherwise report
    // only its own lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.text, c.field, c.reason);
    }
}

// Records that read as JSON of the right kinds but could not be played as they stand: text after
// the document, nesting past the limit, things off the field or off the play plane, tracks that
// cannot hold their waves, entries at a hole, and levels beyond the caps.
TEST(LevelRecordsTest, RecordsThatCouldNotBePlayedAreRefused) {
    // The reason is a string of its own here, not a literal, because one row works out a byte
    // position from the length of the record.
    struct Case {
        const char* name;
        std::string text;
        const char* field;
        std::string reason;
    };
    // Changes for Record that swap in a single track with these nodes and keep the default wave.
    auto track = [](json nodes) { return json{{"paths", {{{"nodes", std::move(nodes)}}}}}; };
    // Back and forth along one line: long enough, but every pass lies over the last.
    json folded = json::array();
    // The twelve nodes alternate between x -3 and x 3, and y changes between 0 and 0.05 after
    // every second node. No node equals the one before it, so the repeat check stays silent. The
    // eleven passes add up to about 66, far more than 41 balls need, which leaves the folding as
    // the fault.
    for (int i = 0; i < 12; ++i) folded.push_back({i % 2 ? 3.0 : -3.0, i % 4 < 2 ? 0.0 : 0.05});
    // Twenty nodes at the same x and y with z from 0 to 19. As points in space they all differ, so
    // they are not repeats, but seen on the play plane the track has no length. The node at index
    // 1 is the first one off the plane.
    json onePoint = json::array();
    for (int i = 0; i < 20; ++i) onePoint.push_back({1.0, 1.0, double(i)});
    // Byte positions count from 1: {"speed" takes 8 bytes, so the NUL after it is byte 9. The ball
    // cap counts each wave at its largest plus a pusher: 500 + 1 and 499 + 1 make 1001, one over.
    // In the short track case the second wave is the longest, 7 listed balls and a pusher, and
    // needs 4.16 on a track of length 3. The entry (-3, 5) lies about 1.4 from the other track's
    // hole at (-2, 6), less than the 2 required.
    const Case cases[] = {
        {"a NUL byte and more after the record", Record() + std::string(1, '\0') + "{\"speed\": 99}", "",
         "a NUL byte at byte " + std::to_string(Record().size() + 1)},
        {"a NUL byte inside the record", "{\"speed\"" + std::string(1, '\0') + ": 1}", "",
         "a NUL byte at byte 9"},
        {"text after the record", Record() + " {}", "", "is not valid JSON"},
        {"nested 33 deep", Record({{"deep", json::parse(std::string(32, '[') + std::string(32, ']'))}}), "",
         "nested deeper than 32 levels"},
        {"a hole far off the field", Record(track({{-3, 5}, {3, 5}, {40, -3}})), "paths[0].nodes[2]",
         "the hole (40, -3) is off the field: a track node must lie x from -5.4 to 5.4, y from -9.6 to 9.6"},
        {"a node off the field", Record(track({{-3, 5}, {3, 9.7}, {3, -3}})), "paths[0].nodes[1]",
         "(3, 9.7) is off the field"},
        {"an entry more than a little off screen", Record(track({{-6.5, 5}, {3, 5}, {3, -3}})),
         "paths[0].nodes[0]",
         "the entry (-6.5, 5) is off the field: a track may start at most 1 beyond the edge, x from -6.4 to "
         "6.4, y from -10.6 to 10.6"},
        {"a cannon far off the field", Record({{"cannonPosition", {0, -40}}}), "cannonPosition",
         "(0, -40) is off the field: the cannon must stand x from -5.4 to 5.4"},
        {"a node off the play plane", Record(track({{-3, 5}, {3, 5, 0.25}, {3, -3}})), "paths[0].nodes[1]",
         "lies off the play plane (z 0.25); track nodes have z 0"},
        {"nodes that differ only off the play plane", Record(track(onePoint)), "paths[0].nodes[1]",
         "lies off the play plane (z 1)"},
        {"a track too short for its longest wave",
         Record({{"paths", {{{"nodes", {{-3, 0}, {0, 0}}}}}},
                 {"attacks", {{{"ballFrom", 2}, {"ballTo", 3}}, {{"listBalls", "1 2 3 4 5 1 2"}}}}}),
         "paths[0].nodes", "long; its longest wave (attacks[1], 8 balls with its pusher) needs 4.16"},
        {"a track folded onto itself",
         Record({{"paths", {{{"nodes", folded}}}}, {"attacks", {{{"ballFrom", 40}, {"ballTo", 40}}}}}),
         "paths[0].nodes", "fold the track onto itself"},
        {"a closed loop", Record(track({{-3, 5}, {3, 5}, {3, -3}, {-3, -3}, {-3, 5}})), "paths[0].nodes[0]",
         "from the track's own hole (a closed loop starts at its hole); the entry and every hole must be at "
         "least 2 apart"},
        {"an entry at the other track's hole",
         Record(
             {{"paths", {{{"nodes", {{-3, 5}, {3, 5}, {3, -3}}}}, {{"nodes", {{4, -5}, {4, 6}, {-2, 6}}}}}}}),
         "paths[0].nodes[0]", "from the hole of paths[1]"},
        {"more balls than a level may bring",
         Record({{"attacks", {{{"ballFrom", 400}, {"ballTo", 500}}, {{"ballFrom", 499}, {"ballTo", 499}}}}}),
         "attacks", "bring up to 1001 balls with their pushers; a level may bring at most 1000"},
        {"more shields than a level may bring", Record({{"SoLuongKhien", 101}}), "SoLuongKhien",
         "must be between 0 and 100"},
    };
    // These rows share the helper with the table above, so the same rules on file name and text
    // apply.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.text, c.field, c.reason);
    }
}

// The limits themselves still load: nesting of exactly 32, white space after the record, an entry
// just off screen, and a hole and a cannon on the very edge of the field.
TEST(LevelRecordsTest, RecordsOnTheLimitsLoad) {
    // The record's own object is the first level, so 31 brackets inside it make 32. The table
    // above uses 32 brackets to make 33. The white space at the end must not count as text after
    // the record.
    const std::string deepest =
        Record({{"deep", json::parse(std::string(31, '[') + std::string(31, ']'))}}) + " \n\t\r\n";
    const LevelRecords::Result nested = Parse(deepest);
    ASSERT_TRUE(nested.ok()) << All(nested.errors);
    // Loads, but not silently: the parser does not know a field called deep, and that one warning
    // is expected.
    ASSERT_EQ(nested.warnings.size(), 1u) << All(nested.warnings);
    EXPECT_EQ(nested.warnings[0].field, "deep");

    // Everything sits exactly on a limit. The entry at (-6.4, 10.6) is 1 beyond the edge both
    // ways, the hole at (5.4, -9.6) and the cannon at (5.4, 9.6) are corners of the field, and 100
    // is the most shields allowed. A check written with the wrong comparison would refuse one of
    // them.
    const LevelRecords::Result edges = Parse(Record({
        {"cannonPosition", {5.4, 9.6}},
        {"paths", {{{"nodes", {{-6.4, 10.6}, {-5.4, 9.6}, {-5.4, -9.6}, {5.4, -9.6}}}}}},
        {"attacks", {{{"ballFrom", 30}, {"ballTo", 40}}, {{"listBalls", "1 2 3"}}}},
        {"SoLuongKhien", 100},
    }));
    ASSERT_TRUE(edges.ok()) << All(edges.errors);
    // Being past the edge is allowed for an entry, and the node must keep its place instead of
    // being pulled back onto the field.
    EXPECT_EQ(edges.attacks->tracks[0].nodes.front(), glm::vec3(-6.4f, 10.6f, 0.f));
}

// Each row has one slip and must give exactly one warning, on the full path of the field, with the
// record still accepted.
TEST(LevelRecordsTest, UnknownAndIgnoredFieldsWarnAndTheRecordStillLoads) {
    struct Case {
        json changes;
        const char* field;
        const char* reason;
    };
    // Names must match exactly, including case: maxitems is not maxItems, and colour is not color.
    // The last row differs from the others in that numHidden is a known field; it has no effect
    // there because the wave spells out its balls.
    const Case cases[] = {
        {{{"speeed", 3}}, "speeed", "unknown field; ignored"},
        {{{"attacks", {{{"ballFrom", 2}, {"ballTo", 2}, {"bals", 1}}}}}, "attacks[0].bals", "unknown field"},
        {{{"paths", {{{"nodes", {{0, 0}, {4, 4}}}, {"colour", "#ffffff"}}}}},
         "paths[0].colour",
         "unknown field"},
        {{{"itemConfig", {{"maxitems", 1}}}}, "itemConfig.maxitems", "unknown field"},
        {{{"newBoss", {{"template", "BossA1"}, {"hp", 1}}}}, "newBoss.hp", "unknown field"},
        {{{"attacks", {{{"listBalls", "1 2"}, {"numHidden", 1}}}}},
         "attacks[0].numHidden",
         "ignored: the wave lists its balls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const LevelRecords::Result r = Parse(Record(c.changes));
        EXPECT_TRUE(r.ok()) << All(r.errors);
        // Stops here on any other count, since the lines below read the first warning.
        ASSERT_EQ(r.warnings.size(), 1u) << All(r.warnings);
        EXPECT_EQ(r.warnings[0].file, "Level_9.json");
        EXPECT_EQ(r.warnings[0].field, c.field);
        EXPECT_NE(r.warnings[0].reason.find(c.reason), std::string::npos) << r.warnings[0].reason;
    }
    // The value under the misspelled key goes nowhere, so speed keeps its default of 0.5.
    EXPECT_FLOAT_EQ(Parse(Record({{"speeed", 3}})).attacks->speed, 0.5f);

    // What a record names is echoed with its control characters escaped and cut when long.
    const LevelRecords::Result odd = Parse(Record({{"sp\x1b[2Jeed", 1}, {std::string(5000, 'k'), 1}}));
    // The long key comes first because the JSON object sorts its keys when written, and k sorts
    // before s. The order in which the test lists them plays no part.
    ASSERT_EQ(odd.warnings.size(), 2u);
    // The escape character, a single byte, is printed as the four characters \x1b, so a record
    // cannot send control codes to the terminal through its messages.
    EXPECT_EQ(odd.warnings[1].Text(), "Level_9.json: sp\\x1b[2Jeed: unknown field; ignored");
    // The key alone is 5000 characters; the whole line, with file and reason, has to stay under
    // 400.
    EXPECT_LT(odd.warnings[0].Text().size(), 400u);
}

// Level 3 is never written, level 4 is too large and level 5 is a folder, so each number stands
// for one way a load can fail before any JSON is looked at.
TEST(LevelRecordsTest, FilesThatCannotBeReadAreNamed) {
    TempDir dir;
    // One byte over the limit. The content is only spaces, which is not valid JSON either, but the
    // expected error is the one about the size.
    WriteBytes(dir.File("Level_4.json"), std::string(LevelRecords::MAX_FILE_BYTES + 1, ' '));
    std::filesystem::create_directory(dir.File("Level_5.json"));
    struct Case {
        int level;
        const char* reason;
    } cases[] = {
        {3, "no such level record"}, {4, "bytes; a level record may have at most"}, {5, "is not a file"}};
    for (const Case& c : cases) {
        const LevelRecords::Result r = LevelRecords::Load(c.level, Catalog(), dir.path());
        EXPECT_FALSE(r.ok());
        ASSERT_EQ(r.errors.size(), 1u) << All(r.errors);
        // Load builds the file name from the folder and the level number and reports the whole
        // path, while Parse reports whatever label it was handed.
        EXPECT_EQ(r.errors[0].file, dir.File("Level_" + std::to_string(c.level) + ".json"));
        EXPECT_NE(r.errors[0].reason.find(c.reason), std::string::npos) << r.errors[0].reason;
    }
    // The same folder with an ordinary record loads, so the failures above come from the files and
    // not from the place.
    WriteBytes(dir.File("Level_6.json"), Record());
    EXPECT_TRUE(LevelRecords::Load(6, Catalog(), dir.path()).ok());
}

// One bad record must not end the check: the report lists every record found and gathers the
// problems of all of them.
TEST(LevelRecordsTest, AFolderIsCheckedRecordByRecord) {
    TempDir dir;
    WriteBytes(dir.File("Level_1.json"), Record());
    WriteBytes(dir.File("Level_2.json"), Record({{"speed", "fast"}}));
    // The content is valid and only the name is at fault. Loading level 2 looks for Level_2.json,
    // without the zero, so this file gets a warning and not an error.
    WriteBytes(dir.File("Level_02.json"), Record());
    WriteBytes(dir.File("notes.txt"), "not a record");
    const LevelRecords::FolderReport report = LevelRecords::ValidateFolder(dir.path(), Catalog());
    // Sorted by name as text, so Level_02 comes before Level_1. The text file is not listed and
    // causes no warning.
    EXPECT_EQ(report.files, (std::vector<std::string>{dir.File("Level_02.json"), dir.File("Level_1.json"),
                                                      dir.File("Level_2.json")}));
    ASSERT_EQ(report.errors.size(), 1u) << All(report.errors);
    EXPECT_EQ(report.errors[0].Text(), dir.File("Level_2.json") + ": speed: must be a number, not a string");
    ASSERT_EQ(report.warnings.size(), 1u) << All(report.warnings);
    EXPECT_EQ(report.warnings[0].file, dir.File("Level_02.json"));
    EXPECT_NE(report.warnings[0].reason.find("no level loads it"), std::string::npos);

    // An empty folder counts as an error rather than as a folder with nothing wrong, and a missing
    // folder is told apart from it below.
    TempDir empty;
    const auto none = LevelRecords::ValidateFolder(empty.path(), Catalog());
    ASSERT_EQ(none.errors.size(), 1u);
    EXPECT_NE(none.errors[0].reason.find("holds no level records"), std::string::npos);
    const auto missing = LevelRecords::ValidateFolder(dir.File("nowhere"), Catalog());
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].Text(), dir.File("nowhere") + ": is not a folder");
}

// The map shows a button per level up to the highest record; other files of the folder do not count.
TEST(LevelRecordsTest, TheLastLevelIsTheHighestNumberedRecord) {
    // Names of the files to create, and the level number expected from them.
    struct Case {
        std::vector<std::string> files;
        int last;
    };
    // Numbers are compared as numbers: 12 beats 9, although "9" sorts after "12" as text. Gaps do
    // not matter, as the second list of records goes from 1 to 9 to 12. Names with letters, a
    // minus sign, no number or another ending are passed over, even where their number would be
    // higher.
    const std::vector<Case> cases{
        {{}, 0},
        {{"Level_1.json", "Level_2.json", "Level_3.json"}, 3},
        {{"Level_1.json", "Level_12.json", "Level_9.json"}, 12},
        {{"Level_2.json", "Level_x.json", "Level_7.txt", "Level_.json", "Level_-4.json", "Level_5.json.bak"},
         2},
        {{"notes.txt"}, 0},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so files of one case cannot raise the result of the next.
        TempDir dir;
        // These are not valid records, since paths and attacks are missing. The answer depends on
        // the names alone.
        for (const std::string& f : c.files) WriteBytes(dir.File(f), "{}");
        EXPECT_EQ(LevelRecords::LastLevel(dir.path()), c.last) << ::testing::PrintToString(c.files);
    }
    // A folder that does not exist gives 0, the same as one without records.
    TempDir dir;
    EXPECT_EQ(LevelRecords::LastLevel(dir.File("nowhere")), 0);
}

}  // namespace
}  // namespace lumo::test
