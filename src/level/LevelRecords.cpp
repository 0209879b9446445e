/*
 * Turns the JSON text of a level record into an Attacks value and reports problems by file, field
 * path and reason. LoadFile hands the text to Parse, ParseJson builds the document, and its keys
 * are matched against tables whose setters check a value and store it. Checks that need several
 * fields together run after the tables. One Result collects the problems through a shared Context,
 * and reading goes on after most errors, so one pass can name many. A record with an error yields
 * no Attacks, while warnings alone do not stop it. ValidateFolder runs the same path over a
 * folder.
 */
#include "level/LevelRecords.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "chain/Paths.h"
#include "chain/Sphere.h"
#include "platform/GameObject.h"
#include "platform/PathNodes.h"
#include "platform/Scene.h"
#include "platform/Spline.h"

#ifndef LUMO_RESOURCE_DIR
// The folder used when the build names none; Directory() lets the environment variable of the same
// name win over it.
#define LUMO_RESOURCE_DIR "resources"
#endif

namespace lumo {

namespace {

using json = nlohmann::json;
using Result = LevelRecords::Result;

// Coordinates beyond this are a typing slip, not a design: the field is about 11 x 19 units.
constexpr double kMaxCoordinate = 1000;
// How deep objects and arrays may nest. ParseJson counts the record itself as level 1, so the 33rd
// level is refused.
constexpr int kMaxDepth = 32;

// Ten significant digits keep a limit such as 2147483647 whole, while 0.1 still prints without a
// tail of digits.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// A coordinate kept as a float, without the float's tail digits.
std::string Coord(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", double(v));
    return buf;
}

// A measured length, to three figures.
std::string Measure(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", double(v));
    return buf;
}

// Leaves z out, since the field checks look at x and y alone.
std::string PointText(glm::vec3 p) {
    return "(" + Coord(p.x) + ", " + Coord(p.y) + ")";
}

// A point right on the edge counts as on the field. `margin` moves all four edges outward by the
// same amount.
bool OnField(glm::vec3 p, float margin) {
    return std::abs(p.x) <= LevelRecords::FIELD_HALF_WIDTH + margin &&
           std::abs(p.y) <= LevelRecords::FIELD_HALF_HEIGHT + margin;
}

// Adds the margin the same way OnField does, so a message names the very limits the point was
// tested against. Change the two together.
std::string FieldText(float margin) {
    const std::string x = Coord(LevelRecords::FIELD_HALF_WIDTH + margin);
    const std::string y = Coord(LevelRecords::FIELD_HALF_HEIGHT + margin);
    return "x from -" + x + " to " + x + ", y from -" + y + " to " + y;
}

// Numbers and booleans are shown by value, strings and containers by kind, so a long list does not
// land in a message. The parser keeps negative whole numbers as signed and the others as unsigned;
// reading each back through its own 64-bit type keeps its digits exact.
std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_float:
            return Num(v.get<double>());
        case json::value_t::number_integer:
            return std::to_string(v.get<int64_t>());
        case json::value_t::number_unsigned:
            return std::to_string(v.get<uint64_t>());
        default:
            return "a value of another kind";
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Both ends belong to the range, except `lo` when loOpen is set. {0, 3600, true} takes 0.1 and
// 3600 but refuses 0.
struct Range {
    double lo = -kInf;
    double hi = kInf;
    bool loOpen = false;  // lo itself is not allowed
};

// Sets no limit of its own; ReadInt still narrows it to what a 32-bit integer holds.
constexpr Range kAny{};
constexpr Range kNonNegative{0, kInf};
constexpr Range kUnit{0, 1};
constexpr Range kAtLeastOne{1, kInf};

// Words the limit by which ends exist: {0, 1} gives "must be between 0 and 1", {1, kInf} gives
// "must be at least 1", and {0, 3600, true} gives "must be above 0 and at most 3600".
std::string RangeText(const Range& r) {
    const bool top = std::isfinite(r.hi);
    if (r.loOpen) return "must be above " + Num(r.lo) + (top ? " and at most " + Num(r.hi) : "");
    if (!std::isfinite(r.lo)) return top ? "must be at most " + Num(r.hi) : "must be a number";
    return top ? "must be between " + Num(r.lo) + " and " + Num(r.hi) : "must be at least " + Num(r.lo);
}

// Written as "not outside", so a NaN would count as inside. ReadNumber and ReadInt therefore test
// for a finite value before they come here.
bool InRange(double v, const Range& r) {
    return !(v < r.lo || (r.loOpen && v <= r.lo) || v > r.hi);
}

// One source of problems: the file and the path of the field being read.
struct Context {
    // The three members are references, so the file name, the catalog and the Result must outlive
    // the Context.
    const std::string& file;
    const LevelCatalog& catalog;
    Result& out;
    void Error(const std::string& field, const std::string& reason) {
        out.errors.push_back({file, field, reason});
    }
    void Warn(const std::string& field, const std::string& reason) {
        out.warnings.push_back({file, field, reason});
    }
};

// Like the other readers below, reports one problem and returns false on a bad value, and writes
// `out` only on success. The setters rely on that: a field that fails to read keeps the record's
// default.
bool ReadNumber(Context& c, const std::string& field, const json& v, const Range& r, double& out) {
    if (!v.is_number()) {
        c.Error(field, "must be a number, not " + Describe(v));
        return false;
    }
    const double d = v.get<double>();
    // Has to come before the range test, because infinity lies inside a range that has no upper
    // end.
    if (!std::isfinite(d)) {
        c.Error(field, "must be a finite number");
        return false;
    }
    if (!InRange(d, r)) {
        c.Error(field, RangeText(r) + ", not " + Num(d));
        return false;
    }
    out = d;
    return true;
}

// Accepts a whole number however it is written: 3 and 3.0 both give 3, while 3.5 is refused. The
// test runs on a double, which holds every 32-bit integer exactly.
bool ReadInt(Context& c, const std::string& field, const json& v, const Range& r, int& out) {
    if (!v.is_number()) {
        c.Error(field, "must be a whole number, not " + Describe(v));
        return false;
    }
    double d = 0;
    if (v.is_number_unsigned())
        d = double(v.get<uint64_t>());
    else if (v.is_number_integer())
        d = double(v.get<int64_t>());
    else
        d = v.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) {
        c.Error(field, "must be a whole number, not " + Describe(v));
        return false;
    }
    // Narrows the caller's range to 32 bits before the cast below, since casting a double that
    // does not fit an int is undefined. With kAtLeastOne the limits become 1 and 2147483647, and
    // the message shows those.
    const Range limited{std::max(r.lo, double(std::numeric_limits<int32_t>::min())),
                        std::min(r.hi, double(std::numeric_limits<int32_t>::max())), r.loOpen};
    if (!InRange(d, limited)) {
        c.Error(field, RangeText(limited) + ", not " + Describe(v));
        return false;
    }
    out = int(d);
    return true;
}

// Takes JSON true and false alone; 1 or "true" is refused. Setters pass the record's own member as
// `out`, which stays as it was on failure.
bool ReadBool(Context& c, const std::string& field, const json& v, bool& out) {
    if (!v.is_boolean()) {
        c.Error(field, "must be true or false, not " + Describe(v));
        return false;
    }
    out = v.get<bool>();
    return true;
}

// An empty string passes; a caller that needs more has to check it itself.
bool ReadString(Context& c, const std::string& field, const json& v, std::string& out) {
    if (!v.is_string()) {
        c.Error(field, "must be a string, not " + Describe(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

// [x, y] (z = 0) or, when allowed, [x, y, z].
bool ReadPoint(Context& c, const std::string& field, const json& v, bool allowZ, glm::vec3& out) {
    const char* form = allowZ ? "must be a point [x, y] or [x, y, z]" : "must be a point [x, y]";
    // The size is tested first, so the loop below can write at most three components.
    if (!v.is_array() || v.size() < 2 || v.size() > (allowZ ? 3u : 2u)) {
        c.Error(field,
                std::string(form) + ", not " +
                    (v.is_array() ? "an array of " + std::to_string(v.size()) + " values" : Describe(v)));
        return false;
    }
    // Starts at zero, so [x, y] gets z 0. The point is built aside and handed over only when each
    // of its numbers has passed.
    glm::vec3 p(0.f);
    for (size_t i = 0; i < v.size(); ++i) {
        double d = 0;
        if (!ReadNumber(c, field + "[" + std::to_string(i) + "]", v[i],
                        Range{-kMaxCoordinate, kMaxCoordinate}, d))
            return false;
        // Narrowed to float after the range check, which keeps the value far inside what a float
        // holds.
        p[int(i)] = float(d);
    }
    out = p;
    return true;
}

// Reads a list whole or not at all: the first bad point ends the reading, its index goes into the
// message, and `out` keeps what it had. The limit is tested before any point is read, so an
// oversized list costs one message.
template <class P>
bool ReadPointList(Context& c, const std::string& field, const json& v, bool allowZ, std::vector<P>& out) {
    if (!v.is_array()) {
        c.Error(field, "must be an array of points, not " + Describe(v));
        return false;
    }
    if (v.size() > size_t(LevelRecords::MAX_NODES)) {
        c.Error(field, "has " + std::to_string(v.size()) + " points; at most " +
                           std::to_string(LevelRecords::MAX_NODES) + " are allowed");
        return false;
    }
    std::vector<P> points;
    for (size_t i = 0; i < v.size(); ++i) {
        glm::vec3 p;
        if (!ReadPoint(c, field + "[" + std::to_string(i) + "]", v[i], allowZ, p)) return false;
        // For a list of glm::vec2 this drops z, which is 0 there because the caller refuses three
        // values.
        points.push_back(P(p));
    }
    out = std::move(points);
    return true;
}

// Maps a name to its value by exact comparison, so "rotate" does not match "Rotate". The table's
// size comes from the array type, so adding a row needs no other change, and the message lists the
// new name by itself.
template <class E, size_t N>
bool ReadEnum(Context& c, const std::string& field, const json& v,
              const std::pair<const char*, E> (&names)[N], E& out) {
    std::string list;
    for (const auto& [name, value] : names) list += std::string(list.empty() ? "" : ", ") + name;
    if (v.is_string())
        for (const auto& [name, value] : names)
            if (v.get<std::string>() == name) {
                out = value;
                return true;
            }
    c.Error(field, "must be one of " + list + ", not " +
                       (v.is_string() ? "\"" + v.get<std::string>() + "\"" : Describe(v)));
    return false;
}

const std::pair<const char*, ShooterType> kShooterTypes[] = {
    {"Rotate", ShooterType::Rotate}, {"Up", ShooterType::Up}, {"Down", ShooterType::Down}};

const std::pair<const char*, BallType> kBallTypes[] = {
    {"Sphere1", BallType::Sphere1},       {"Sphere2", BallType::Sphere2}, {"Sphere3", BallType::Sphere3},
    {"Sphere4", BallType::Sphere4},       {"Sphere5", BallType::Sphere5}, {"Pusher", BallType::Pusher},
    {"MultiColor", BallType::MultiColor}, {"Bomb", BallType::Bomb},       {"Trace", BallType::Trace},
    {"Color", BallType::Color},           {"Hidden", BallType::Hidden},   {"Black", BallType::Black},
    {"Convat", BallType::Convat},         {"BanhSet", BallType::BanhSet},
};

bool ReadColor(Context& c, const std::string& field, const json& v, Color& out) {
    std::string s;
    if (!ReadString(c, field, v, s)) return false;
    // The length is tested before s[0] is read, so an empty string fails here. The cast matters
    // because isxdigit is undefined for a negative char.
    const bool form = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                      std::all_of(s.begin() + 1, s.end(),
                                  [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
    if (!form) {
        c.Error(field, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + s + "\"");
        return false;
    }
    // Reads two hex digits starting at `at`; the form check has made sure that both are there.
    // "#FF8000" gives 255, 128 and 0, and the missing fourth pair makes the alpha 255.
    auto byte = [&](size_t at) { return uint8_t(std::strtoul(s.substr(at, 2).c_str(), nullptr, 16)); };
    out = Color::FromRgba8(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    return true;
}

// ---- field tables ----

template <class T>
using Setter = std::function<void(Context&, const std::string& field, const json&, T&)>;

// One row of a field table: a JSON key and the setter that checks its value and stores it in a T.
// `name` is kept as a bare pointer, so it must point at text that lasts, as string literals do.
template <class T>
struct Field {
    const char* name;
    Setter<T> set;
};

// Builds a setter for one float member. The member pointer and the range are captured by value,
// since the setter lives on in a table long after this call returns.
template <class T>
Setter<T> Float(float T::*m, Range r) {
    return [m, r](Context& c, const std::string& f, const json& v, T& t) {
        double d;
        if (ReadNumber(c, f, v, r, d)) t.*m = float(d);
    };
}

// The same for a whole number; the range is also cut to 32 bits inside ReadInt.
template <class T>
Setter<T> Int(int T::*m, Range r) {
    return [m, r](Context& c, const std::string& f, const json& v, T& t) {
        int i;
        if (ReadInt(c, f, v, r, i)) t.*m = i;
    };
}

// Hands the member straight to ReadBool, which leaves it alone on failure.
template <class T>
Setter<T> Bool(bool T::*m) {
    return [m](Context& c, const std::string& f, const json& v, T& t) { ReadBool(c, f, v, t.*m); };
}

// The member is optional and gets a value only from a good point, so a bad one leaves it as it
// was. A z value is accepted here.
Setter<Attacks> Marker(std::optional<glm::vec3> Attacks::*m) {
    return [m](Context& c, const std::string& f, const json& v, Attacks& t) {
        glm::vec3 p;
        if (ReadPoint(c, f, v, true, p)) t.*m = p;
    };
}

// Points in the plane: a third value is refused, not dropped.
Setter<Attacks> Points2(std::vector<glm::vec2> Attacks::*m) {
    return [m](Context& c, const std::string& f, const json& v, Attacks& t) {
        ReadPointList(c, f, v, false, t.*m);
    };
}

// ---- bosses ----

// The flat boss keys of a record as they are read, one record per kind whatever the key order; the
// kinds whose flag ends up true become the record's boss list.
struct BossKeys {
    // Starts each record from BossRecord::Of for its kind, so settings missing from the JSON keep
    // that kind's defaults. The array index is the BossKind value, which requires the kinds to run
    // from 0 without gaps.
    std::array<BossRecord, BOSS_KIND_COUNT> records = [] {
        std::array<BossRecord, BOSS_KIND_COUNT> r;
        for (int k = 0; k < BOSS_KIND_COUNT; ++k) r[size_t(k)] = BossRecord::Of(BossKind(k));
        return r;
    }();
    // All false at first: settings without the boss's own flag put nothing into the list.
    std::array<bool, BOSS_KIND_COUNT> on{};

    BossRecord& of(BossKind k) { return records[size_t(k)]; }
    // The list comes out in the order of the BossKind values, whatever the order of the keys.
    std::vector<BossRecord> List() const {
        std::vector<BossRecord> list;
        for (size_t k = 0; k < records.size(); ++k)
            if (on[k]) list.push_back(records[k]);
        return list;
    }
};

// Sets the flag that List() looks at. The boss's other settings are stored apart from it, so
// {"boss2": false} keeps them out of the level although they were read and checked.
Setter<BossKeys> BossOn(BossKind k) {
    return [k](Context& c, const std::string& f, const json& v, BossKeys& t) {
        ReadBool(c, f, v, t.on[size_t(k)]);
    };
}

// Like Float, but the member sits in the record of kind `k`, so one BossRecord field can serve a
// separate JSON key for each boss.
Setter<BossKeys> BossFloat(BossKind k, float BossRecord::*m, Range r) {
    return [k, m, r](Context& c, const std::string& f, const json& v, BossKeys& t) {
        double d;
        if (ReadNumber(c, f, v, r, d)) t.of(k).*m = float(d);
    };
}

// The whole-number twin of BossFloat, with the same choice of record by kind.
Setter<BossKeys> BossInt(BossKind k, int BossRecord::*m, Range r) {
    return [k, m, r](Context& c, const std::string& f, const json& v, BossKeys& t) {
        int i;
        if (ReadInt(c, f, v, r, i)) t.of(k).*m = i;
    };
}

Setter<BossKeys> BossIsSet(BossKind k) {
    return [k](Context& c, const std::string& f, const json& v, BossKeys& t) {
        ReadBool(c, f, v, t.of(k).isSet);
    };
}

// Takes names from the full ball table, so special types such as "Bomb" are accepted as well as
// the colours.
Setter<BossKeys> BossBallType(BossKind k) {
    return [k](Context& c, const std::string& f, const json& v, BossKeys& t) {
        ReadEnum(c, f, v, kBallTypes, t.of(k).ballType);
    };
}

// `boss1_Position`, `boss3_Position`: the one place of the boss.
Setter<BossKeys> BossPosition(BossKind k) {
    return [k](Context& c, const std::string& f, const json& v, BossKeys& t) {
        glm::vec3 p;
        // Replaces the whole list, so the boss has exactly this one place; a bad point leaves the
        // default places.
        if (ReadPoint(c, f, v, true, p)) t.of(k).positions = {p};
    };
}

// `boss2_Positions` and the like: the listed places.
Setter<BossKeys> BossPositions(BossKind k) {
    return [k](Context& c, const std::string& f, const json& v, BossKeys& t) {
        ReadPointList(c, f, v, true, t.of(k).positions);
    };
}

// `PositionA` ... `PositionC10`: station 0, 1 or 2.
Setter<BossKeys> BossStation(BossKind k, size_t station) {
    return [k, station](Context& c, const std::string& f, const json& v, BossKeys& t) {
        glm::vec3 p;
        // `station` indexes the record's stations directly; the table below passes 0, 1 and 2 for
        // A, B and C.
        if (ReadPoint(c, f, v, true, p)) t.of(k).stations[station] = p;
    };
}

// The table of flat boss keys. It is built on the first call and kept for the whole run, so the
// returned reference and iterators into it stay valid. Parse looks a key up here as well as in
// AttacksFields(), and the latter wins if both hold it, so a key belongs in one table.
const std::vector<Field<BossKeys>>& BossFields() {
    using B = BossRecord;
    using K = BossKind;
    // Open at 0: a firing interval of 0 is refused, whereas the speeds may be 0.
    static const Range rate{0, kInf, true};
    static const std::vector<Field<BossKeys>> fields = {
        {"boss1", BossOn(K::Boss1)},
        {"boss1_Position", BossPosition(K::Boss1)},
        {"boss1_FireInterval", BossFloat(K::Boss1, &B::fireInterval, rate)},
        {"boss1_ballType", BossBallType(K::Boss1)},
        {"boss1plus", BossOn(K::Boss1Plus)},
        {"PositionA", BossStation(K::Boss1Plus, 0)},
        {"PositionB", BossStation(K::Boss1Plus, 1)},
        {"PositionC", BossStation(K::Boss1Plus, 2)},
        {"boss1plus_FireSpeed", BossFloat(K::Boss1Plus, &B::fireSpeed, kNonNegative)},
        {"boss1plus_FireInterval", BossFloat(K::Boss1Plus, &B::fireInterval, rate)},
        {"boss1plus_HeartStrength", BossInt(K::Boss1Plus, &B::heartStrength, kAtLeastOne)},
        {"boss1plus_EffectTime", BossFloat(K::Boss1Plus, &B::effectTime, kNonNegative)},
        {"boss2", BossOn(K::Boss2)},
        {"boss2_Positions", BossPositions(K::Boss2)},
        {"boss2_FireSpeed", BossFloat(K::Boss2, &B::fireSpeed, kNonNegative)},
        {"boss2_FireInterval", BossFloat(K::Boss2, &B::fireInterval, rate)},
        {"boss2_HeartStrength", BossInt(K::Boss2, &B::heartStrength, kAtLeastOne)},
        {"boss2_ballType", BossBallType(K::Boss2)},
        {"boss2_EffectTime", BossFloat(K::Boss2, &B::effectTime, kNonNegative)},
        {"boss3", BossOn(K::Boss3)},
        {"boss3_Position", BossPosition(K::Boss3)},
        {"boss3_Rotation", BossFloat(K::Boss3, &B::rotation, {-3600, 3600})},
        {"boss3_FireSpeed", BossFloat(K::Boss3, &B::fireSpeed, kNonNegative)},
        {"boss3_FireInterval", BossFloat(K::Boss3, &B::fireInterval, rate)},
        // Bosses 4, 6 and 7 stand on listed places; 5, 8 and 10 move between stations A, B and C.
        {"boss4", BossOn(K::Boss4)},
        {"isSet4", BossIsSet(K::Boss4)},
        {"boss4_Positions", BossPositions(K::Boss4)},
        {"boss6", BossOn(K::Boss6)},
        {"isSet6", BossIsSet(K::Boss6)},
        {"boss6_Positions", BossPositions(K::Boss6)},
        {"boss7", BossOn(K::Boss7)},
        {"isSet7", BossIsSet(K::Boss7)},
        {"boss7_Positions", BossPositions(K::Boss7)},
        {"boss5", BossOn(K::Boss5)},
        {"PositionA5", BossStation(K::Boss5, 0)},
        {"PositionB5", BossStation(K::Boss5, 1)},
        {"PositionC5", BossStation(K::Boss5, 2)},
        {"boss8", BossOn(K::Boss8)},
        {"PositionA8", BossStation(K::Boss8, 0)},
        {"PositionB8", BossStation(K::Boss8, 1)},
        {"PositionC8", BossStation(K::Boss8, 2)},
        {"boss10", BossOn(K::Boss10)},
        {"PositionA10", BossStation(K::Boss10, 0)},
        {"PositionB10", BossStation(K::Boss10, 1)},
        {"PositionC10", BossStation(K::Boss10, 2)},
        {"boss4_FireSpeed", BossFloat(K::Boss4, &B::fireSpeed, kNonNegative)},
        {"boss4_FireInterval", BossFloat(K::Boss4, &B::fireInterval, rate)},
        {"boss4_HeartStrength", BossInt(K::Boss4, &B::heartStrength, kAtLeastOne)},
        {"boss4_EffectTime", BossFloat(K::Boss4, &B::effectTime, kNonNegative)},
        {"boss5_FireSpeed", BossFloat(K::Boss5, &B::fireSpeed, kNonNegative)},
        {"boss5_FireInterval", BossFloat(K::Boss5, &B::fireInterval, rate)},
        {"boss5_HeartStrength", BossInt(K::Boss5, &B::heartStrength, kAtLeastOne)},
        {"boss5_EffectTime", BossFloat(K::Boss5, &B::effectTime, kNonNegative)},
        {"boss6_FireSpeed", BossFloat(K::Boss6, &B::fireSpeed, kNonNegative)},
        {"boss6_FireInterval", BossFloat(K::Boss6, &B::fireInterval, rate)},
        {"boss6_HeartStrength", BossInt(K::Boss6, &B::heartStrength, kAtLeastOne)},
        {"boss6_EffectTime", BossFloat(K::Boss6, &B::effectTime, kNonNegative)},
        {"boss7_FireSpeed", BossFloat(K::Boss7, &B::fireSpeed, kNonNegative)},
        {"boss7_FireInterval", BossFloat(K::Boss7, &B::fireInterval, rate)},
        {"boss7_HeartStrength", BossInt(K::Boss7, &B::heartStrength, kAtLeastOne)},
        {"boss7_EffectTime", BossFloat(K::Boss7, &B::effectTime, kNonNegative)},
        {"boss8_FireSpeed", BossFloat(K::Boss8, &B::fireSpeed, kNonNegative)},
        {"boss8_FireInterval", BossFloat(K::Boss8, &B::fireInterval, rate)},
        {"boss8_HeartStrength", BossInt(K::Boss8, &B::heartStrength, kAtLeastOne)},
        {"boss8_EffectTime", BossFloat(K::Boss8, &B::effectTime, kNonNegative)},
        {"boss10_FireSpeed", BossFloat(K::Boss10, &B::fireSpeed, kNonNegative)},
        {"boss10_FireInterval", BossFloat(K::Boss10, &B::fireInterval, rate)},
        {"boss10_HeartStrength", BossInt(K::Boss10, &B::heartStrength, kAtLeastOne)},
        {"boss10_EffectTime", BossFloat(K::Boss10, &B::effectTime, kNonNegative)},
    };
    return fields;
}

const std::pair<const char*, ItemKind> kItemKinds[] = {
    {"Backward", ItemKind::Backward}, {"Pause", ItemKind::Pause},           {"Bomb", ItemKind::Bomb},
    {"Color", ItemKind::Color},       {"MultiColor", ItemKind::MultiColor}, {"RainBomb", ItemKind::RainBomb},
    {"Coin", ItemKind::Coin},
};

// Both item lists: a non-empty array with no more entries than there are kinds.
bool IsItemList(Context& c, const std::string& f, const json& v, const std::string& entries) {
    // Separates an empty array from a value of another kind, so the message can say which it was.
    if (!v.is_array() || v.empty()) {
        c.Error(f, "must be a non-empty array of " + entries + ", not " +
                       (v.is_array() ? std::string("an empty array") : Describe(v)));
        return false;
    }
    // The count is the only limit here; the same kind listed twice is not refused.
    if (v.size() > size_t(LevelRecords::MAX_ITEM_KINDS)) {
        c.Error(f, "has " + std::to_string(v.size()) + " entries; at most " +
                       std::to_string(LevelRecords::MAX_ITEM_KINDS) + " are allowed");
        return false;
    }
    return true;
}

// A list is read whole or not at all: a bad entry leaves the default list in place.
void ReadItemKinds(Context& c, const std::string& f, const json& v, ItemConfig& t) {
    if (!IsItemList(c, f, v, "item kinds")) return;
    std::vector<ItemKind> kinds;
    for (size_t i = 0; i < v.size(); ++i) {
        ItemKind k;
        // One unknown name gives up the whole list, so `t.items` is never half replaced.
        if (!ReadEnum(c, f + "[" + std::to_string(i) + "]", v[i], kItemKinds, k)) return;
        kinds.push_back(k);
    }
    t.items = std::move(kinds);
}

// Reads the weights whole or not at all, as the item kinds are. Whether their number fits the
// items is left to ReadItemConfig, because the two lists may arrive in either order.
void ReadItemWeights(Context& c, const std::string& f, const json& v, ItemConfig& t) {
    if (!IsItemList(c, f, v, "numbers")) return;
    std::vector<float> weights;
    double sum = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        double d = 0;
        // Single weights may be 0, which keeps a kind in the list with no share of the draw. The
        // upper bound keeps the sum finite.
        if (!ReadNumber(c, f + "[" + std::to_string(i) + "]", v[i], {0, 1e6}, d)) return;
        weights.push_back(float(d));
        sum += d;
    }
    // The weighted choice divides the draw among the weights: with nothing to divide it would
    // always fall on the last kind.
    if (!(sum > 0)) {
        c.Error(f, "are all 0; at least one weight must be above 0");
        return;
    }
    t.weights = std::move(weights);
}

// Limits for the item settings. The two lists have their own readers, and the rule that ties them
// together is checked after the table has run.
const std::vector<Field<ItemConfig>>& ItemConfigFields() {
    static const std::vector<Field<ItemConfig>> fields = {
        {"maxItems", Int(&ItemConfig::maxItems, {0, 1000})},
        {"randomCoef", Float(&ItemConfig::randomCoef, {0, 100})},
        {"minExplodeBalls", Int(&ItemConfig::minExplodeBalls, {0, 1000})},
        {"gapTime", Float(&ItemConfig::gapTime, {0, 3600})},
        {"items", ReadItemKinds},
        {"weights", ReadItemWeights},
    };
    return fields;
}

// The keys of one wave. A setter sees its own value alone, so rules between fields, such as ballTo
// not being below ballFrom, are left to ReadWaves.
const std::vector<Field<Attack>>& AttackFields() {
    static const Range balls{1, double(LevelRecords::MAX_WAVE_BALLS)};
    // Unlike the ball counts, the numbers of special balls may be 0.
    static const Range specials{0, double(LevelRecords::MAX_WAVE_BALLS)};
    static const std::vector<Field<Attack>> fields = {
        {"listBalls", [](Context& c, const std::string& f, const json& v,
                         Attack& a) { ReadString(c, f, v, a.listBalls); }},
        {"ballFrom", Int(&Attack::ballFrom, balls)},
        {"ballTo", Int(&Attack::ballTo, balls)},
        {"delay", Float(&Attack::delay, {0, 3600})},
        {"numHidden", Int(&Attack::numHidden, specials)},
        {"numBlack", Int(&Attack::numBlack, specials)},
        {"Convat", Int(&Attack::Convat, specials)},
    };
    return fields;
}

// Reads an object against a field table; unknown keys warn. Returns the keys that were given.
template <class T>
std::set<std::string> ReadObject(Context& c, const std::string& prefix, const json& obj,
                                 const std::vector<Field<T>>& fields, T& target) {
    // Holds the known keys that were present, including those whose value was refused. A key in
    // this set therefore says nothing about its value; callers look at the errors for that.
    std::set<std::string> given;
    // This json type keeps an object's keys sorted, so the walk is alphabetical and not in the
    // order of the text. No setter may count on another having run before it.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        auto f =
            std::find_if(fields.begin(), fields.end(), [&](const Field<T>& x) { return it.key() == x.name; });
        if (f == fields.end()) {
            c.Warn(path, "unknown field; ignored");
            continue;
        }
        // Noted before the value is read, so a field with a bad value is not also reported as
        // missing.
        given.insert(it.key());
        f->set(c, path, it.value(), target);
    }
    return given;
}

// ---- the flower ----

const std::pair<const char*, FlowerRecord::Seed> kSeedKinds[] = {{"drift", FlowerRecord::Seed::Drift},
                                                                 {"target", FlowerRecord::Seed::Target}};

// Refuses a third value, so the flower's points keep z 0.
Setter<FlowerRecord> FlowerPoint(glm::vec3 FlowerRecord::*m) {
    return [m](Context& c, const std::string& f, const json& v, FlowerRecord& t) {
        glm::vec3 p;
        if (ReadPoint(c, f, v, false, p)) t.*m = p;
    };
}

// The flower's keys for both kinds of seed. Which ones a flower needs depends on `seed`, which is
// known for certain after the whole object has been read, so ReadFlower checks that.
const std::vector<Field<FlowerRecord>>& FlowerFields() {
    using F = FlowerRecord;
    // The float's own digits, so a message says 9.6 and not 9.600000381.
    static const double kFieldHeight = std::round(double(LevelRecords::FIELD_HALF_HEIGHT) * 1e4) / 1e4;
    static const std::vector<Field<FlowerRecord>> fields = {
        {"position", FlowerPoint(&F::position)},
        {"delay", Float(&F::delay, {0, 3600, true})},
        {"seed", [](Context& c, const std::string& f, const json& v,
                    F& t) { ReadEnum(c, f, v, kSeedKinds, t.seed); }},
        {"velocity", FlowerPoint(&F::velocity)},
        {"stopHeight", Float(&F::stopHeight, {-kFieldHeight, kFieldHeight})},
        {"target", FlowerPoint(&F::target)},
        {"speed", Float(&F::speed, {0, 100, true})},
    };
    return fields;
}

// The flower stands on the field with its bud on it too, and every seed it drops comes to rest on
// the field: a drifting seed sinks to its stop height, a flying one has a target.
void ReadFlower(Context& c, const std::string& key, const json& v, Attacks& a) {
    if (!v.is_object()) {
        c.Error(key, "must be an object {\"position\": [x, y], \"delay\": seconds, ...}, not " + Describe(v));
        return;
    }
    // Errors are only ever added, so an equal count later means that this flower brought none of
    // its own, whatever was reported before it.
    const size_t before = c.out.errors.size();
    FlowerRecord f;
    const std::set<std::string> given = ReadObject(c, key, v, FlowerFields(), f);
    // The checks below combine several fields. Running them on defaults left by a failed field
    // would report problems the record does not have.
    if (c.out.errors.size() != before) return;
    if (!given.count("position")) {
        c.Error(key + ".position", "missing: the flower needs a place to stand");
        return;
    }
    // The bud is tested apart from the foot, since a flower standing near an edge can have its bud
    // beyond it.
    if (!OnField(f.position, 0.f) || !OnField(f.Bud(), 0.f)) {
        c.Error(key + ".position", PointText(f.position) + " puts the flower or its bud " +
                                       PointText(f.Bud()) + " off the field: both must lie " +
                                       FieldText(0.f));
        return;
    }
    const bool drift = f.seed == FlowerRecord::Seed::Drift;
    static const char* const kDriftOnly[] = {"velocity", "stopHeight"};
    static const char* const kTargetOnly[] = {"target", "speed"};
    // Settings of the other seed kind do no harm, so they bring a warning. Their values have still
    // been checked by the table and could have failed there.
    for (const char* other : drift ? kTargetOnly : kDriftOnly)
        if (given.count(other))
            c.Warn(key + "." + other, std::string("is for ") + (drift ? "target" : "drift") +
                                          " seeds; ignored for a " + (drift ? "drift" : "target") + " seed");
    if (drift) {
        if (!given.count("stopHeight")) {
            c.Error(key + ".stopHeight", "missing: a drifting seed needs the height it rests at");
            return;
        }
        const float start = f.Bud().y;
        // Equal heights are refused too: the seed would have no way to sink.
        if (f.stopHeight >= start) {
            c.Error(key + ".stopHeight", "is " + Coord(f.stopHeight) + " but the bud is at y " +
                                             Coord(start) + ": a seed rests below the bud");
            return;
        }
        // Written as "not below 0" so that 0 is caught as well; the division below needs a y that
        // is not 0.
        if (!(f.velocity.y < 0.f)) {
            c.Error(key + ".velocity", "must sink (y below 0), not " + PointText(f.velocity) +
                                           ": the seed would never reach its stop height");
            return;
        }
        // Time to sink, then the sideways drift in that time. With the bud at y 6, a stop height
        // of -2 and a velocity of (0.5, -2), the seed sinks 8 units in 4 seconds and rests 2 units
        // to the right.
        const float seconds = (start - f.stopHeight) / -f.velocity.y;
        const glm::vec3 rest(f.Bud().x + f.velocity.x * seconds, f.stopHeight, 0.f);
        if (!OnField(rest, 0.f))
            c.Error(key + ".velocity", "takes the seed to " + PointText(rest) +
                                           ", off the field: it must rest " + FieldText(0.f));
    } else {
        if (!given.count("target")) {
            c.Error(key + ".target", "missing: a flying seed needs a target");
            return;
        }
        if (!OnField(f.target, 0.f))
            c.Error(key + ".target",
                    PointText(f.target) + " is off the field: a seed must rest " + FieldText(0.f));
    }
    // The record's flower is set only after each check has passed, so a refused flower leaves
    // `a.flower` untouched.
    if (c.out.errors.size() == before) a.flower = f;
}

// Reads the waves one by one and goes on after a bad one, so problems in several waves show up
// together. An empty array passes here; Parse reports it.
void ReadWaves(Context& c, const json& v, Attacks& a) {
    if (!v.is_array()) {
        c.Error("attacks", "must be an array of waves, not " + Describe(v));
        return;
    }
    if (v.size() > size_t(LevelRecords::MAX_WAVES)) {
        c.Error("attacks", "has " + std::to_string(v.size()) + " waves; at most " +
                               std::to_string(LevelRecords::MAX_WAVES) + " are allowed");
        return;
    }
    // Drops the default waves, so the level holds what the record lists and nothing else.
    a.attacks.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string path = "attacks[" + std::to_string(i) + "]";
        Attack wave;
        if (!v[i].is_object()) {
            c.Error(path, "must be an object (a wave), not " + Describe(v[i]));
            continue;
        }
        std::set<std::string> given = ReadObject(c, path, v[i], AttackFields(), wave);
        // Which rules apply depends on how the wave describes its balls: a random wave needs its
        // counts, a listed one ignores them with a warning.
        if (wave.IsRandom()) {
            // Both have defaults in Attack, but a random wave must state them, so presence is
            // tested and not the value.
            if (!given.count("ballFrom") || !given.count("ballTo")) {
                c.Error(path, "a random wave (no listBalls) needs ballFrom and ballTo");
            } else if (wave.ballTo < wave.ballFrom) {
                c.Error(path + ".ballTo", "must be at least ballFrom (" + std::to_string(wave.ballFrom) +
                                              "), not " + std::to_string(wave.ballTo));
            } else {
                // Tested against ballFrom because that is the smallest wave the draw can give.
                // With ballFrom 10 there are 9 places after the first ball, so 4 hidden, 3 black
                // and 3 Convat, 10 in all, are refused even if ballTo is 50.
                const int specials = wave.numHidden + wave.numBlack + wave.Convat;
                if (specials > wave.ballFrom - 1)
                    c.Error(path, "numHidden + numBlack + Convat is " + std::to_string(specials) +
                                      ", more than the " + std::to_string(wave.ballFrom - 1) +
                                      " places after the first ball of a wave of ballFrom " +
                                      std::to_string(wave.ballFrom) + " balls");
            }
        } else {
            for (const char* ignored : {"ballFrom", "ballTo", "numHidden", "numBlack", "Convat"})
                if (given.count(ignored)) c.Warn(path + "." + ignored, "ignored: the wave lists its balls");
        }
        // Kept even when it has problems; the error already recorded stops Parse from returning
        // the record.
        a.attacks.push_back(std::move(wave));
    }
}

// Checks the balls of listed waves against the colours in play and the cover pictures.
void CheckListedWaves(Context& c, const Attacks& a) {
    for (size_t i = 0; i < a.attacks.size(); ++i) {
        const Attack& wave = a.attacks[i];
        // Random waves hold no list to check; their counts were tested while they were read.
        if (wave.IsRandom()) continue;
        const std::string path = "attacks[" + std::to_string(i) + "].listBalls";
        const std::vector<Attack::Ball> balls = wave.Balls();
        if (balls.size() > size_t(LevelRecords::MAX_WAVE_BALLS)) {
            c.Error(path, "has " + std::to_string(balls.size()) + " balls; at most " +
                              std::to_string(LevelRecords::MAX_WAVE_BALLS) + " are allowed");
            // Skips the checks ball by ball, which could flood the report for an oversized wave.
            continue;
        }
        for (size_t k = 0; k < balls.size(); ++k) {
            const Attack::Ball& b = balls[k];
            const std::string which = "ball " + std::to_string(k + 1);
            // Colours are the type values 0 to 4, and messages count them from 1. With `colors` 3,
            // type value 3 is refused and named colour 4. Values from 5 up are special balls and
            // pass this test.
            const int colour = int(b.type);
            if (b.kind == Attack::Ball::Kind::Fixed && colour < 5 && colour >= a.colors)
                c.Error(path, which + " is colour " + std::to_string(colour + 1) + " but the level has " +
                                  std::to_string(a.colors) + " colours (colors)");
            if (b.kind == Attack::Ball::Kind::AnyNormal && a.colors < 5)
                c.Error(path, which + " takes any of the five colours (\"n\") but the level has " +
                                  std::to_string(a.colors) + " colours (colors)");
            if (b.iceLayer > c.catalog.iceLayers)
                c.Error(path, which + " has " + std::to_string(b.iceLayer) +
                                  " ice layers; the ball templates have " +
                                  std::to_string(c.catalog.iceLayers) + " ice cover pictures");
            if (b.protectLayer > c.catalog.protectLayers)
                c.Error(path, which + " has " + std::to_string(b.protectLayer) +
                                  " protective layers; the ball templates have " +
                                  std::to_string(c.catalog.protectLayers) + " protective cover pictures");
        }
    }
}

// Tells whether `key` or something inside it has an error. The character after the prefix must be
// '.' or '[': "paths" matches "paths[0].nodes" but would not match "pathsOld". Later checks use it
// to keep away from values that were not read properly.
bool HasErrorIn(const Result& out, const std::string& key) {
    return std::any_of(out.errors.begin(), out.errors.end(), [&](const LevelRecords::Problem& p) {
        return p.field.rfind(key, 0) == 0 &&
               (p.field.size() == key.size() || p.field[key.size()] == '.' || p.field[key.size()] == '[');
    });
}

// Sums the straight pieces between neighbouring points; no points or a single one give 0.
float TrackLength(const std::vector<glm::vec3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

// How many balls the track has room for side by side: the squares of one ball's width it passes
// through. A track folded back over itself passes the same squares again and gains no room.
int TrackRoom(const std::vector<glm::vec3>& points) {
    const float cell = 2 * Sphere::RADIUS;
    std::set<std::pair<int, int>> cells;
    // Rounds down, not toward zero, so -0.2 and 0.2 fall into different squares; a plain cast
    // would merge the two around 0.
    auto mark = [&](glm::vec3 p) {
        cells.insert({int(std::floor(p.x / cell)), int(std::floor(p.y / cell))});
    };
    if (!points.empty()) mark(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 a = points[i - 1], b = points[i];
        // Samples lie at most a quarter of a square apart, so a long straight piece does not jump
        // over squares. Two equal points give 0 steps, and the loop with its division does not
        // run.
        const int steps = int(std::ceil(glm::distance(a, b) / (cell / 4)));
        for (int k = 1; k <= steps; ++k) mark(a + (b - a) * (float(k) / float(steps)));
    }
    return int(cells.size());
}

// What the waves and the tracks make together: a level of balls the game can hold, tracks long
// enough and open enough for the longest wave, and entries that stand apart from the holes.
void CheckTracksAndBalls(Context& c, const Attacks& a) {
    // Decided once, before the checks below add errors of their own under "attacks". Otherwise too
    // many balls in total would also switch off the track checks.
    const bool wavesRead = !a.attacks.empty() && !HasErrorIn(c.out, "attacks");
    size_t longest = 0;
    int total = 0;
    for (size_t i = 0; wavesRead && i < a.attacks.size(); ++i) {
        // Counts each wave at its largest, so the limits hold whatever the random draw gives.
        total += a.attacks[i].MostBalls();
        if (a.attacks[i].MostBalls() > a.attacks[longest].MostBalls()) longest = i;
    }
    if (total > LevelRecords::MAX_LEVEL_BALLS)
        c.Error("attacks", "bring up to " + std::to_string(total) +
                               " balls with their pushers; a level may bring at most " +
                               std::to_string(LevelRecords::MAX_LEVEL_BALLS));
    // With no error under "paths", each track has at least two nodes and the list lines up with
    // the JSON array. The indexes in the messages and the calls to back() below depend on that.
    if (HasErrorIn(c.out, "paths") || a.tracks.empty()) return;

    // Lengths are measured on the smoothed curve, which is not the same length as the straight
    // lines between the nodes.
    std::vector<std::vector<glm::vec3>> smoothed;
    for (const Attacks::Track& t : a.tracks)
        smoothed.push_back(Spline::Smooth(t.nodes, Paths::SMOOTH_FACTOR));
    for (size_t i = 0; i < a.tracks.size(); ++i) {
        const std::string track = "paths[" + std::to_string(i) + "]";
        const std::vector<glm::vec3>& points = smoothed[i];
        // Fewer than two points make no line to measure.
        if (points.size() < 2) continue;
        if (wavesRead) {
            const int balls = a.attacks[longest].MostBalls();
            const std::string wave = "attacks[" + std::to_string(longest) + "], " + std::to_string(balls) +
                                     " balls with its pusher";
            // A ball takes up its diameter, so a wave of 30 balls with its pusher needs 60 radii
            // of track.
            const float length = TrackLength(points), needs = float(balls) * 2 * Sphere::RADIUS;
            const int room = TrackRoom(points);
            // Length first, room second: a track that is too short gets one message, and the count
            // of squares is used for tracks that are long enough but folded.
            if (length < needs)
                c.Error(track + ".nodes", "make a track " + Measure(length) + " long; its longest wave (" +
                                              wave + ") needs " + Measure(needs));
            else if (room < balls)
                c.Error(track + ".nodes", "fold the track onto itself: its " + Measure(length) +
                                              " of length has room for only " + std::to_string(room) +
                                              " balls side by side; its longest wave (" + wave + ") needs " +
                                              std::to_string(balls));
        }
        // Compares this entry with the hole of each track, its own included, since balls could
        // seem to come out of any of them.
        for (size_t j = 0; j < a.tracks.size(); ++j) {
            // Flattened to x and y, so a difference in z cannot make two points look far apart.
            const float apart = glm::distance(glm::vec2(points.front()), glm::vec2(a.tracks[j].nodes.back()));
            if (apart >= LevelRecords::MIN_ENTRY_TO_HOLE) continue;
            const bool own = i == j;
            // A closed loop has distance 0 by its design, so the message says why that is refused.
            const bool loop = own && a.tracks[i].nodes.front() == a.tracks[i].nodes.back();
            c.Error(track + ".nodes[0]", "the entry is " + Measure(apart) + " from " +
                                             (own ? std::string("the track's own hole")
                                                  : "the hole of paths[" + std::to_string(j) + "]") +
                                             (loop ? " (a closed loop starts at its hole)" : "") +
                                             "; the entry and every hole must be at least " +
                                             Coord(LevelRecords::MIN_ENTRY_TO_HOLE) +
                                             " apart, or the balls seem to come out of the hole");
        }
    }
}

// The balls roll in the play plane, and the player can reach them only on the field. One problem
// of each kind per track is enough to show what is wrong.
void CheckNodesOnField(Context& c, const std::string& field, const std::vector<glm::vec3>& nodes) {
    for (size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n].z != 0.f) {
            // One bad z value ends this loop, but the check of x and y below still runs, so a
            // track can get one message of each kind.
            c.Error(field + "[" + std::to_string(n) + "]",
                    "lies off the play plane (z " + Coord(nodes[n].z) + "); track nodes have z 0");
            break;
        }
    for (size_t n = 0; n < nodes.size(); ++n) {
        const bool entry = n == 0, hole = n + 1 == nodes.size();
        // Only the first node may lie outside, within ENTRY_MARGIN, so that balls can roll in from
        // beyond the edge. The hole has to be on the field like the nodes between.
        const float margin = entry ? LevelRecords::ENTRY_MARGIN : 0.f;
        if (OnField(nodes[n], margin)) continue;
        const std::string what = entry  ? "the entry " + PointText(nodes[n])
                                 : hole ? "the hole " + PointText(nodes[n])
                                        : PointText(nodes[n]);
        c.Error(field + "[" + std::to_string(n) + "]",
                what + " is off the field: " +
                    (entry ? "a track may start at most " + Coord(LevelRecords::ENTRY_MARGIN) +
                                 " beyond the edge, " + FieldText(margin)
                           : "a track node must lie " + FieldText(0.f)));
        break;
    }
}

// Reads the tracks with a hand-written key loop, since nodes need checks against each other. A bad
// track does not stop the next one from being read.
void ReadTracks(Context& c, const json& v, Attacks& a) {
    if (!v.is_array()) {
        c.Error("paths", "must be an array of one or two tracks, not " + Describe(v));
        return;
    }
    if (v.empty() || v.size() > size_t(LevelRecords::MAX_TRACKS)) {
        c.Error("paths", "has " + std::to_string(v.size()) + " tracks; a level has one or two");
        return;
    }
    // The default tracks give way once the array has a valid size, even if the tracks in it then
    // fail.
    a.tracks.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string path = "paths[" + std::to_string(i) + "]";
        const json& t = v[i];
        if (!t.is_object()) {
            c.Error(path, "must be an object (a track), not " + Describe(t));
            continue;
        }
        Attacks::Track track;
        // Numbered from 1, while paths in messages count from 0: paths[0] is "Track1" unless the
        // record names it.
        track.name = "Track" + std::to_string(i + 1);
        bool haveNodes = false;
        for (auto it = t.begin(); it != t.end(); ++it) {
            const std::string f = path + "." + it.key();
            if (it.key() == "name") {
                ReadString(c, f, it.value(), track.name);
            } else if (it.key() == "color") {
                ReadColor(c, f, it.value(), track.color);
            } else if (it.key() == "nodes") {
                if (!ReadPointList(c, f, it.value(), true, track.nodes)) continue;
                // Set before the checks below, so a track whose points could be read is kept even
                // if they break a rule; the recorded error still refuses the record.
                haveNodes = true;
                if (track.nodes.size() < 2) {
                    c.Error(f, "has " + std::to_string(track.nodes.size()) +
                                   " nodes; a track needs at least two");
                    continue;
                }
                // Compares neighbours only, so a track may cross itself or come back to an earlier
                // node. One repeat is reported per track.
                for (size_t n = 1; n < track.nodes.size(); ++n)
                    if (track.nodes[n] == track.nodes[n - 1]) {
                        c.Error(f + "[" + std::to_string(n) + "]", "repeats the node before it");
                        break;
                    }
                CheckNodesOnField(c, f, track.nodes);
            } else {
                c.Warn(f, "unknown field; ignored");
            }
        }
        // Asks the JSON and not `haveNodes`: nodes that are present but unreadable already have a
        // message of their own.
        if (!t.contains("nodes")) c.Error(path, "has no nodes");
        if (haveNodes) a.tracks.push_back(std::move(track));
    }
}

// newBoss / newBlockChar: {"template": name, <settings>}. Each setting is a field of the record and
// may be given here instead of at the top; giving it in both places is an error.
void ReadBoss(Context& c, const std::string& key, const json& v, Attacks& a,
              const std::vector<std::pair<const char*, const char*>>& settings,
              const std::vector<Field<Attacks>>& topFields, const std::set<std::string>& givenAtTop,
              std::string& name) {
    if (!v.is_object()) {
        c.Error(key, "must be an object {\"template\": name, ...settings}, not " + Describe(v));
        return;
    }
    // Goes on without a template, so the settings are still checked in the same pass.
    if (!v.contains("template")) c.Error(key, "has no template");
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string f = key + "." + it.key();
        if (it.key() == "template") {
            std::string n;
            if (!ReadString(c, f, it.value(), n)) continue;
            // An unknown name leaves `name` as it was, and the message lists the names the catalog
            // holds.
            if (!c.catalog.bosses.count(n)) {
                std::string known;
                for (const auto& [k, p] : c.catalog.bosses) known += (known.empty() ? "" : ", ") + k;
                c.Error(f, "\"" + n + "\" is not a boss template" +
                               (known.empty() ? " (there are none yet)" : " (known: " + known + ")"));
                continue;
            }
            name = n;
            continue;
        }
        auto s = std::find_if(settings.begin(), settings.end(),
                              [&](const auto& p) { return it.key() == p.first; });
        if (s == settings.end()) {
            c.Warn(f, "unknown field; ignored");
            continue;
        }
        // Taking either value would drop the other silently, so the pair is refused even when both
        // are equal.
        if (givenAtTop.count(s->second)) {
            c.Error(f, std::string("is also given at the top as ") + s->second);
            continue;
        }
        // Borrows the setter of the field the setting stands for, so its limits are written once.
        // newBlockChar.movingSpeed is checked and stored as `_movingSpeed`, but a message names
        // the place inside newBlockChar. Names on the right of the settings lists must match keys
        // in AttacksFields().
        auto top = std::find_if(topFields.begin(), topFields.end(),
                                [&](const Field<Attacks>& x) { return std::string(x.name) == s->second; });
        if (top != topFields.end()) top->set(c, f, it.value(), a);
    }
}

// Items and weights pair up by position. A list of kinds alone weighs them alike; weights alone
// weigh the default kinds.
void ReadItemConfig(Context& c, const std::string& f, const json& v, ItemConfig& t) {
    if (!v.is_object()) {
        c.Error(f, "must be an object, not " + Describe(v));
        return;
    }
    const std::set<std::string> given = ReadObject(c, f, v, ItemConfigFields(), t);
    // A list that failed to read still holds the default, and comparing sizes against that would
    // add a misleading second message.
    if (HasErrorIn(c.out, f + ".items") || HasErrorIn(c.out, f + ".weights")) return;
    // Three kinds without weights get 100, 100 and 100. The default weights belong to the default
    // kinds and must not be paired with a new list.
    if (given.count("items") && !given.count("weights")) t.weights.assign(t.items.size(), 100.f);
    // Also catches weights given alone whose number differs from that of the default kinds.
    if (t.items.size() != t.weights.size())
        c.Error(f + ".weights", "has " + std::to_string(t.weights.size()) + " weights for " +
                                    std::to_string(t.items.size()) + " items" +
                                    (given.count("items") ? "" : " (the default list)") +
                                    "; give one weight per item");
}

// The table of top-level record keys, built once like the boss table. newBoss and newBlockChar are
// missing on purpose: Parse handles them after this table has run. Some setters are small lambdas
// that pass the work on to a reader for a whole section.
const std::vector<Field<Attacks>>& AttacksFields() {
    using A = Attacks;
    // Above 0 with no upper end, for rates and firing delays.
    static const Range rate{0, kInf, true};
    static const std::vector<Field<Attacks>> fields = {
        {"speed", Float(&A::speed, {0, 20, true})},
        {"numPaths", Int(&A::numPaths, {1, 2})},
        {"maxSameBalls", Int(&A::maxSameBalls, {1, 1000})},
        {"sameBallCoef", Int(&A::sameBallCoef, {0, 1e6})},
        {"itemConfig", [](Context& c, const std::string& f, const json& v,
                          A& a) { ReadItemConfig(c, f, v, a.itemConfig); }},
        {"numberBoosterMax", Int(&A::numberBoosterMax, {0, 1000})},
        {"minBallBetween2Booster", Int(&A::minBallBetween2Booster, {0, 1e6})},
        {"chanceSpawnBooster", Float(&A::chanceSpawnBooster, kUnit)},
        {"numberChangeColorBallMax", Int(&A::numberChangeColorBallMax, {0, 1000})},
        {"minBallBetween2ColorBall", Int(&A::minBallBetween2ColorBall, {0, 1e6})},
        {"changeColorRate", Float(&A::changeColorRate, rate)},
        {"chanceSpawnChangeColorBall", Float(&A::chanceSpawnChangeColorBall, kUnit)},
        {"attacks", [](Context& c, const std::string&, const json& v, A& a) { ReadWaves(c, v, a); }},
        {"shooterType", [](Context& c, const std::string& f, const json& v,
                           A& a) { ReadEnum(c, f, v, kShooterTypes, a.shooterType); }},
        {"cannonPosition", Marker(&A::cannonPosition)},
        {"quad",
         [](Context& c, const std::string& f, const json& v, A& a) {
             std::string n;
             // The name alone is stored here; Parse looks up the template after the whole record
             // has passed.
             if (!ReadString(c, f, v, n)) return;
             if (!c.catalog.backgrounds.count(n)) {
                 std::string known;
                 for (const auto& [k, p] : c.catalog.backgrounds) known += (known.empty() ? "" : ", ") + k;
                 c.Error(f, "\"" + n + "\" is not a background (known: " + known + ")");
                 return;
             }
             a.quadName = n;
         }},
        {"paths", [](Context& c, const std::string&, const json& v, A& a) { ReadTracks(c, v, a); }},
        {"score", Int(&A::score, kAtLeastOne)},
        {"numberShield", Int(&A::numberShield, kAny)},
        {"pointShield", Int(&A::pointShield, kAny)},
        {"health", Int(&A::health, kAtLeastOne)},
        {"movingSpeed", Float(&A::movingSpeed, kNonNegative)},
        {"worldMovingPoints", Points2(&A::worldMovingPoints)},
        {"movingIdle", Float(&A::movingIdle, kNonNegative)},
        {"bulletSpeed", Float(&A::bulletSpeed, kNonNegative)},
        {"fireDelay", Float(&A::fireDelay, rate)},
        {"_movingSpeed", Float(&A::_movingSpeed, kNonNegative)},
        {"_worldMovingPoints", Points2(&A::_worldMovingPoints)},
        {"_bulletSpeed", Float(&A::_bulletSpeed, kNonNegative)},
        {"_fireDelay", Float(&A::_fireDelay, rate)},
        {"IsKhien", Bool(&A::IsKhien)},
        {"SoLuongKhien", Int(&A::SoLuongKhien, {0, double(LevelRecords::MAX_LEVEL_SHIELDS)})},
        {"time_min", Float(&A::time_min, {0, 3600})},
        {"time_max", Float(&A::time_max, {0, 3600})},
        {"colors", Int(&A::colors, {1, 5})},
        {"flower", [](Context& c, const std::string& f, const json& v, A& a) { ReadFlower(c, f, v, a); }},
    };
    return fields;
}

// The settings that may sit inside newBoss / newBlockChar, and the record fields they stand for.
const std::vector<std::pair<const char*, const char*>> kNewBossSettings = {
    {"health", "health"},         {"movingSpeed", "movingSpeed"}, {"worldMovingPoints", "worldMovingPoints"},
    {"movingIdle", "movingIdle"}, {"bulletSpeed", "bulletSpeed"}, {"fireDelay", "fireDelay"},
};
// The same setting names as for newBoss, but they lead to the fields with a leading underscore, so
// both can appear in one record with different values. Health and movingIdle have no entry here
// and would be reported as unknown.
const std::vector<std::pair<const char*, const char*>> kNewBlockCharSettings = {
    {"movingSpeed", "_movingSpeed"},
    {"worldMovingPoints", "_worldMovingPoints"},
    {"bulletSpeed", "_bulletSpeed"},
    {"fireDelay", "_fireDelay"},
};

// Parses the text; duplicate keys and deep nesting are refused (the reader would otherwise keep
// one of two values silently).
std::optional<json> ParseJson(Context& c, const std::string& text) {
    // One open object or array during parsing. An object uses `keys` to spot repeats and `key` for
    // the path; an array uses `index`, the position of the element being read.
    struct Frame {
        bool array = false;
        std::set<std::string> keys;
        std::string key;
        size_t index = 0;
    };
    std::vector<Frame> frames;
    std::string duplicate;
    // Builds the path of a key in the innermost object. That last frame is left out of the loop,
    // since its key is passed as `last`. A repeated "delay" in the second wave finds the key
    // "attacks", then index 1, and gives "attacks[1].delay".
    auto pathOf = [&frames](const std::string& last) {
        std::string p;
        for (size_t i = 0; i + 1 < frames.size(); ++i) {
            const Frame& f = frames[i];
            p += f.array ? "[" + std::to_string(f.index) + "]" : (p.empty() ? "" : ".") + f.key;
        }
        return p + (p.empty() || last.empty() ? "" : ".") + last;
    };
    // Moves an enclosing array on to its next element; inside an object, or at the outermost
    // level, it does nothing.
    auto finishElement = [&frames] {
        if (!frames.empty() && frames.back().array) frames.back().index += 1;
    };
    json::parser_callback_t cb = [&](int depth, json::parse_event_t event, json& parsed) {
        // `depth` counts the objects and arrays around the one that starts: the record itself is
        // level 1.
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // Leaves the parser by an exception, so parsing stops here and does not descend any
        // further. It is no json::exception, so the second handler below words it.
        if (opens && depth + 1 > kMaxDepth)
            throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        switch (event) {
            case json::parse_event_t::object_start:
                frames.push_back({false, {}, {}, 0});
                break;
            case json::parse_event_t::array_start:
                frames.push_back({true, {}, {}, 0});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // Pop first, then count: the finished container is itself an element of the array
                // around it.
                if (!frames.empty()) frames.pop_back();
                finishElement();
                break;
            case json::parse_event_t::key: {
                Frame& f = frames.back();
                f.key = parsed.get<std::string>();
                // insert() reports whether the key was new to this object. Only the first repeat
                // is kept, and its path is built now, while the frames still describe the place.
                if (!f.keys.insert(f.key).second && duplicate.empty()) duplicate = pathOf(f.key);
                break;
            }
            case json::parse_event_t::value:
                finishElement();
                break;
        }
        // Keeps the value; returning false would make the parser drop it from the document.
        return true;
    };
    // The reader takes a NUL byte for the end of the text and would quietly drop what follows.
    if (const size_t nul = text.find('\0'); nul != std::string::npos) {
        // Positions in the message count from 1.
        c.Error("", "is not valid JSON: a NUL byte at byte " + std::to_string(nul + 1) +
                        "; a level record is text");
        return std::nullopt;
    }
    try {
        json doc = json::parse(text, cb);
        // Checked after parsing, so a text that is also malformed gets the syntax error instead.
        if (!duplicate.empty()) {
            c.Error(duplicate, "is given twice");
            return std::nullopt;
        }
        return doc;
    } catch (const json::exception& e) {
        // The library's text starts with its own error tag; what follows names the place.
        std::string what = e.what();
        const size_t cut = what.find("] ");
        c.Error("", "is not valid JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
    } catch (const std::runtime_error& e) {
        c.Error("", std::string("is not a level record: ") + e.what());
    }
    return std::nullopt;
}

}  // namespace

namespace {

// Text from a record (keys, names) may hold anything: control characters are shown escaped, so a
// message never drives the terminal, and a part longer than `limit` is cut.
std::string Printable(const std::string& s, size_t limit) {
    std::string out;
    // Unsigned on purpose: as a signed char, the bytes of accented letters would be negative, fall
    // below 0x20 and be escaped.
    for (unsigned char ch : s) {
        // The limit is tested before each character, and an escape adds four at once, so the
        // result can run a little past it before the dots. A text that ends just at the limit
        // stays whole.
        if (out.size() >= limit) return out + "...";
        if (ch < 0x20 || ch == 0x7f) {
            char buf[8];
            // An escape byte becomes the four visible characters \x1b.
            std::snprintf(buf, sizeof buf, "\\x%02x", ch);
            out += buf;
        } else {
            out += char(ch);
        }
    }
    return out;
}

}  // namespace

// Gives "file: field: reason", and leaves the middle part out when a problem concerns the whole
// file. The file name gets a far larger limit than the other parts, so that a long path stays
// usable.
std::string LevelRecords::Problem::Text() const {
    constexpr size_t kLimit = 300;
    return Printable(file, 4096) + ": " + (field.empty() ? "" : Printable(field, kLimit) + ": ") +
           Printable(reason, kLimit);
}

// One problem per line without a newline at the end. Text() escapes line breaks inside the parts,
// so the lines cannot break up. No errors give an empty string.
std::string LevelRecords::Result::ErrorText() const {
    std::string s;
    for (const Problem& p : errors) s += (s.empty() ? "" : "\n") + p.Text();
    return s;
}

// An environment variable that is set but empty counts as not set. The value is read on each call
// and not stored.
std::string LevelRecords::Directory() {
    const char* dir = std::getenv("LUMO_RESOURCE_DIR");
    return std::string(dir && *dir ? dir : LUMO_RESOURCE_DIR) + "/levels";
}

// LastLevel() and Load() both build on this name; the check in ValidateFolder spells the same form
// out by hand and has to follow a change here.
std::string LevelRecords::RecordName(int level) {
    return "Level_" + std::to_string(level);
}

// Returns the highest level number found among the file names, or 0 when there is none or the
// folder cannot be read. Gaps do not matter: files for levels 1, 2 and 7 give 7. The contents are
// not looked at.
int LevelRecords::LastLevel(const std::string& dir) {
    // "Level_0" without its number.
    const std::string prefix = RecordName(0).substr(0, RecordName(0).size() - 1);
    int last = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The size test comes first because the lines below cut off the prefix and the five
        // characters of ".json". "Level_.json" has no room for a digit and is passed over here.
        if (name.size() <= prefix.size() + 5 || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - 5, 5, ".json") != 0)
            continue;
        const char* first = name.data() + prefix.size();
        const char* stop = name.data() + name.size() - 5;
        int n = 0;
        const auto [p, e] = std::from_chars(first, stop, n);
        // The number has to fill the whole gap between prefix and ending: "Level_12.json" counts
        // as 12, while "Level_12b.json" stops at the b and is skipped. A number too large for an
        // int brings an error code and is skipped too.
        if (e == std::errc() && p == stop && n > last) last = n;
    }
    return last;
}

// Runs in a fixed order: syntax, single fields, boss settings, rules between fields, then
// templates. The later stages read what the earlier ones stored, and ask the collected errors
// whether it can be used.
LevelRecords::Result LevelRecords::Parse(const std::string& text, const std::string& file,
                                         const LevelCatalog& catalog) {
    Result out;
    Context c{file, catalog, out};
    std::optional<json> doc = ParseJson(c, text);
    // ParseJson has already recorded the reason whenever it returns nothing.
    if (!doc) return out;
    if (!doc->is_object()) {
        c.Error("", "must be a JSON object, not " + Describe(*doc));
        return out;
    }
    Attacks a;
    BossKeys bosses;
    const auto& fields = AttacksFields();
    const auto& bossFields = BossFields();
    std::set<std::string> given;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        // Left for later because ReadBoss needs the finished `given` set. Keys come sorted, so
        // newBoss would be reached before worldMovingPoints, and a value given in both places
        // would slip through.
        if (it.key() == "newBoss" || it.key() == "newBlockChar") continue;
        auto f = std::find_if(fields.begin(), fields.end(),
                              [&](const Field<Attacks>& x) { return it.key() == x.name; });
        auto b = std::find_if(bossFields.begin(), bossFields.end(),
                              [&](const Field<BossKeys>& x) { return it.key() == x.name; });
        if (f == fields.end() && b == bossFields.end()) {
            c.Warn(it.key(), "unknown field; ignored");
            continue;
        }
        // Holds flat boss keys as well as ordinary ones, and is filled whether or not the value
        // turns out to be good.
        given.insert(it.key());
        if (f != fields.end())
            f->set(c, it.key(), it.value(), a);
        else
            b->set(c, it.key(), it.value(), bosses);
    }
    // The settings of a boss the record leaves off are checked like the rest, and then unused.
    a.bosses = bosses.List();
    // Both run after the loop, so a setting stored from here is not overwritten by the top-level
    // table.
    if (doc->contains("newBoss"))
        ReadBoss(c, "newBoss", (*doc)["newBoss"], a, kNewBossSettings, fields, given, a.newBossName);
    if (doc->contains("newBlockChar"))
        ReadBoss(c, "newBlockChar", (*doc)["newBlockChar"], a, kNewBlockCharSettings, fields, given,
                 a.newBlockCharName);

    // This error also keeps CheckTracksAndBalls away from the default tracks.
    if (!given.count("paths")) c.Error("paths", "missing: a level needs one or two tracks");
    // numPaths may be left out: it follows the tracks given.
    const json* paths = given.count("paths") ? &doc->at("paths") : nullptr;
    // Counts the entries in the JSON and not the tracks kept, so a track that failed to read does
    // not cause a second message about numPaths.
    const int tracks = paths && paths->is_array() ? int(paths->size()) : 0;
    // Two tracks give numPaths 2; a missing or unusable list counts as 0 and is raised to 1. A
    // stated number has to agree, but is compared only when the count of tracks is itself allowed.
    if (!given.count("numPaths"))
        a.numPaths = std::clamp(tracks, 1, MAX_TRACKS);
    else if (tracks >= 1 && tracks <= MAX_TRACKS && a.numPaths != tracks)
        c.Error("numPaths", "is " + std::to_string(a.numPaths) + " but paths has " + std::to_string(tracks) +
                                (tracks == 1 ? " track" : " tracks"));
    // A missing key and an empty array get different messages; ReadWaves reports neither.
    if (!given.count("attacks"))
        c.Error("attacks", "missing: a level needs at least one wave");
    else if (doc->at("attacks").is_array() && doc->at("attacks").empty())
        c.Error("attacks", "is empty: a level needs at least one wave");
    // Compares the final values, so giving time_min alone can fail against the default time_max.
    if (a.time_max < a.time_min)
        c.Error("time_max", "must be at least time_min (" + Num(a.time_min) + "), not " + Num(a.time_max));
    // Needs the final number of colours, so it cannot run while the waves are being read.
    CheckListedWaves(c, a);
    if (a.cannonPosition && !OnField(*a.cannonPosition, 0.f))
        c.Error("cannonPosition",
                PointText(*a.cannonPosition) + " is off the field: the cannon must stand " + FieldText(0.f));
    CheckTracksAndBalls(c, a);
    // The result leaves here with `attacks` unset; the errors and warnings collected so far go
    // with it.
    if (!out.errors.empty()) return out;

    // Templates the level creates at start.
    const std::string background = a.quadName.empty() ? catalog.defaultBackground : a.quadName;
    if (auto it = catalog.backgrounds.find(background); it != catalog.backgrounds.end()) a.quad = it->second;
    // The catalog may supply its own builder for the paths object; without one, PlainPaths does
    // the job.
    a.paths = catalog.makePaths ? catalog.makePaths(a.tracks) : PlainPaths(a.tracks);
    if (auto it = catalog.bosses.find(a.newBossName); it != catalog.bosses.end()) a.newBoss = it->second;
    if (auto it = catalog.bosses.find(a.newBlockCharName); it != catalog.bosses.end())
        a.newBlockChar = it->second;
    // Last, because the move empties `a`, which the lines above still read.
    out.attacks = std::move(a);
    return out;
}

// Checks the path step by step before reading, so each way to fail has its own message. Filesystem
// calls take an error code and so do not throw on a bad path. The problems carry the full path and
// an empty field name.
LevelRecords::Result LevelRecords::LoadFile(const std::string& path, const LevelCatalog& catalog) {
    Result out;
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(st)) {
        out.errors.push_back({path, "", "no such level record"});
        return out;
    }
    // Folders and devices stop here. status() follows links, so a link to a regular file is
    // accepted.
    if (!std::filesystem::is_regular_file(st)) {
        out.errors.push_back({path, "", "is not a file"});
        return out;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        out.errors.push_back({path, "", "cannot be read: " + ec.message()});
        return out;
    }
    // Tested before the file is opened, so an oversized file is not pulled into memory.
    if (size > MAX_FILE_BYTES) {
        out.errors.push_back({path, "",
                              "is " + std::to_string(size) + " bytes; a level record may have at most " +
                                  std::to_string(MAX_FILE_BYTES)});
        return out;
    }
    // Binary mode keeps the bytes as they are, so the positions in parse messages fit the file on
    // systems that translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.errors.push_back({path, "", "cannot be read"});
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, catalog);
}

// Level 12 becomes "Level_12.json" in `dir`. The number is not checked; one without a file ends in
// the "no such level record" error.
LevelRecords::Result LevelRecords::Load(int level, const LevelCatalog& catalog, const std::string& dir) {
    return LoadFile(dir + "/" + RecordName(level) + ".json", catalog);
}

// Loads each *.json file in the folder and gathers the problems into one report. A bad file does
// not end the run; a folder that cannot be opened or listed does.
LevelRecords::FolderReport LevelRecords::ValidateFolder(const std::string& dir, const LevelCatalog& catalog) {
    namespace fs = std::filesystem;
    FolderReport report;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        report.errors.push_back({dir, "", "is not a folder"});
        return report;
    }
    std::vector<fs::path> files;
    // Subfolders are not searched, but an entry whose own name ends in .json is taken whatever it
    // is, and LoadFile then refuses it if it is not a file.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        report.errors.push_back({dir, "", "cannot be listed: " + ec.message()});
        return report;
    }
    // The listing comes in no fixed order; sorting makes two runs over the same folder report
    // alike. The order is by text, so Level_10 stands before Level_2.
    std::sort(files.begin(), files.end());
    if (files.empty()) report.errors.push_back({dir, "", "holds no level records (*.json)"});
    for (const fs::path& p : files) {
        const std::string path = p.string();
        report.files.push_back(path);
        const std::string stem = p.stem().string();
        // "Level_" is six characters, so the size test guards the look at stem[6]. A leading 0 is
        // refused because RecordName writes none: Level_7 is named properly, Level_07 and Level_0
        // are not.
        const bool named =
            stem.size() > 6 && stem.rfind("Level_", 0) == 0 && stem[6] != '0' &&
            std::all_of(stem.begin() + 6, stem.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        if (!named)
            report.warnings.push_back({path, "", "is not named Level_<number>.json; no level loads it"});
        // Read in spite of a wrong name, so problems inside it are reported too.
        Result r = LoadFile(path, catalog);
        report.errors.insert(report.errors.end(), r.errors.begin(), r.errors.end());
        report.warnings.insert(report.warnings.end(), r.warnings.begin(), r.warnings.end());
    }
    return report;
}

// Builds the fallback template: one object tagged "Paths" with a PathNodes component for each
// track, in the record's order, and the Paths component added last.
PrefabPtr LevelRecords::PlainPaths(const std::vector<Attacks::Track>& tracks) {
    // The tracks are captured by copy because the builder outlives this call: Parse moves the
    // record away right after, and a reference would then point at a list that is gone.
    return Prefab::Make("Paths", [tracks](Scene& scene) {
        GameObject* o = scene.Create("Paths");
        o->tag = "Paths";
        for (const Attacks::Track& t : tracks) o->AddComponent<PathNodes>(t.name, t.nodes, t.color);
        o->AddComponent<Paths>();
        return o;
    });
}

}  // namespace lumo
