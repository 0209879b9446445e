/*
 * Paints level backgrounds in code and wraps them as prefabs. A name leads through the mood table
 * to four colours and a line pattern, which Paint turns into a sprite kept for later calls; the
 * default name skips the table and takes its picture from BackdropArt. The list of names is built
 * from the same table, so a new entry there is both listed and paintable.
 */
#include "art/LevelBackdrop.h"

#include <cmath>
#include <map>

#include "art/ArtLayers.h"
#include "art/BackdropArt.h"
#include "art/BackdropFit.h"
#include "art/Painter.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace lumo {

const std::string LevelBackdrop::DEFAULT = "Night";

namespace {

struct Mood {
    Color bottom, top, cloud, pattern;
    int pattern_kind;  // 0 rings, 1 waves, 2 cells, 3 rays
};

// The map sorts its keys, so Names() gives Night, Dusk, Ember, Grove, Lagoon whatever the order
// here.
const std::map<std::string, Mood>& Moods() {
    static const std::map<std::string, Mood> moods = {
        {"Lagoon",
         {{0.02f, 0.09f, 0.11f, 1},
          {0.05f, 0.16f, 0.19f, 1},
          {0.07f, 0.26f, 0.28f, 1},
          {0.20f, 0.46f, 0.48f, 1},
          1}},
        {"Ember",
         {{0.09f, 0.03f, 0.03f, 1},
          {0.17f, 0.07f, 0.05f, 1},
          {0.30f, 0.11f, 0.06f, 1},
          {0.52f, 0.24f, 0.12f, 1},
          3}},
        {"Grove",
         {{0.03f, 0.07f, 0.04f, 1},
          {0.07f, 0.13f, 0.07f, 1},
          {0.11f, 0.22f, 0.10f, 1},
          {0.26f, 0.40f, 0.20f, 1},
          2}},
        {"Dusk",
         {{0.06f, 0.03f, 0.10f, 1},
          {0.16f, 0.07f, 0.19f, 1},
          {0.26f, 0.10f, 0.28f, 1},
          {0.46f, 0.26f, 0.50f, 1},
          0}},
    };
    return moods;
}

// Coverage of a pattern's thin lines, mostly found as the distance to the nearest multiple of a
// spacing. A point 0.40 from the ring centre has r = 2.105, so ring 2 is 0.02 away, outside the
// line's half width of 0.005.
float Pattern(int kind, glm::vec2 p, float px) {
    switch (kind) {
        case 0: {  // rings around a point low on the field
            const float r = glm::length(p - glm::vec2(0.f, -0.9f)) / 0.19f;
            return Painter::Inside(std::abs(r - std::round(r)) * 0.19f - 0.005f, px * 1.5f);
        }
        case 1: {  // slow waves
            const float y = p.y + 0.05f * std::sin(p.x * 6.f + p.y * 2.f);
            const float d = std::abs(y / 0.14f - std::round(y / 0.14f)) * 0.14f;
            return Painter::Inside(d - 0.004f, px * 1.5f);
        }
        case 2: {  // hexagon-ish cells
            // The skew turns three sets of lines into simple tests: upright ones at f.x = 0, and
            // ones sloping 30 degrees either way at f.y = 0 and f.x = f.y. Together they cut the
            // plane into equal triangles.
            const glm::vec2 q(p.x * 1.1547f, p.y + p.x * 0.57735f);
            const glm::vec2 g = q / 0.2f;
            const glm::vec2 f = g - glm::floor(g);
            const float edge = std::min({f.x, f.y, 1.f - f.x, 1.f - f.y, std::abs(f.x - f.y)});
            return Painter::Inside(edge * 0.2f - 0.004f, px * 1.5f);
        }
        default: {  // rays from the top
            // The line width is an angle too, so rays widen with distance from their source at
            // height 2.4.
            const float a = std::atan2(p.x, 2.4f - p.y) / 0.09f;
            return 0.6f * Painter::Inside(std::abs(a - std::round(a)) * 0.09f - 0.006f, px * 2.f);
        }
    }
}

SpritePtr Paint(const Mood& m) {
    constexpr float kPpu = 50.f;
    const int w = int(BackdropArt::WIDTH * kPpu), h = int(BackdropArt::HEIGHT * kPpu);
    ImagePtr img = Painter::Draw(
        w, h,
        [&m](glm::vec2 p, float px) {
            const float t = 0.5f + 0.5f * p.y / 1.78f;
            Color c = Painter::Mix(m.bottom, m.top, t);
            const float cloud =
                Painter::ValueNoise(p * 1.4f, 7) * 0.6f + Painter::ValueNoise(p * 3.1f, 11) * 0.4f;
            // Squaring holds weak noise back: 0.5 blends in 0.11 of the cloud colour, 1 blends in
            // 0.45.
            c = Painter::Mix(c, m.cloud, 0.45f * cloud * cloud);
            c = Painter::Mix(c, m.pattern, 0.14f * Pattern(m.pattern_kind, p, px));
            const float v = glm::length(p * glm::vec2(1.f, 0.56f));
            return Painter::Scale(c, 1.f - 0.35f * Painter::SmoothStep(0.6f, 1.4f, v));
        },
        1);
    return Painter::MakeSprite(img, kPpu);
}

}  // namespace

const std::vector<std::string>& LevelBackdrop::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{DEFAULT};
        for (const auto& [name, mood] : Moods()) n.push_back(name);
        return n;
    }();
    return names;
}

SpritePtr LevelBackdrop::Picture(const std::string& name) {
    if (name == DEFAULT) return BackdropArt::Background();
    static std::map<std::string, SpritePtr> painted;
    // Looking the name up first keeps unknown names from adding empty entries to the cache.
    auto mood = Moods().find(name);
    if (mood == Moods().end()) return nullptr;
    SpritePtr& s = painted[name];
    if (!s) s = Paint(mood->second);
    return s;
}

PrefabPtr LevelBackdrop::Template(const std::string& name) {
    // The name is captured by value, so the builder does not depend on the caller's string living
    // on.
    return Prefab::Make("Background", [name](Scene& scene) {
        GameObject* o = scene.Create("Background");
        o->tag = "Quad";
        o->transform().localPosition = {0, 0, 5};
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Picture(name);
        r->sortingLayer = ArtLayers::Background;
        r->isStatic = true;
        o->AddComponent<BackdropFit>();
        return o;
    });
}

}  // namespace lumo
