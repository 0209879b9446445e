#include "art/CannonArt.h"

#include <array>
#include <cmath>
#include <numbers>

#include "art/Painter.h"

namespace lumo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPpu = CannonArt::PIXELS_PER_UNIT;

const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 0.55f, 0.70f));

// A picture of w x h world units whose shader works in world units (origin at the centre, y up).
template <class F>
SpritePtr InUnits(float w, float h, F shader, int ss = 2) {
    const int pw = int(std::ceil(w * kPpu)), ph = int(std::ceil(h * kPpu));
    // Painter's units span the shorter side with -1..1.
    const float k = 0.5f * std::min(w, h);
    ImagePtr img = Painter::Draw(
        pw, ph, [&](glm::vec2 p, float px) { return shader(p * k, px * k); }, ss);
    return Painter::MakeSprite(img, kPpu);
}

SpritePtr Cached(SpritePtr& slot, SpritePtr (*make)()) {
    if (!slot) slot = make();
    return slot;
}

// Lambert shading of a dome of radius r at q (the normal tilts out towards the rim).
float Dome(glm::vec2 q, float r, float flat = 0.f) {
    const float d = std::min(glm::length(q) / r, 1.f);
    const float z = std::sqrt(std::max(0.f, 1.f - d * d * (1.f - flat)));
    const glm::vec3 n = glm::normalize(glm::vec3(q / r * (1.f - flat), z));
    return std::max(0.f, glm::dot(n, kLight));
}

float Spec(glm::vec2 q, float r, float power) {
    const float d = std::min(glm::length(q) / r, 1.f);
    const glm::vec3 n(q / r, std::sqrt(std::max(0.f, 1.f - d * d)));
    const glm::vec3 h = glm::normalize(kLight + glm::vec3(0, 0, 1));
    return std::pow(std::max(0.f, glm::dot(n, h)), power);
}

Color Bronze(float light) {
    const Color dark{0.36f, 0.21f, 0.08f, 1}, mid{0.78f, 0.55f, 0.24f, 1}, hi{1.f, 0.90f, 0.58f, 1};
    return light < 0.6f ? Painter::Mix(dark, mid, light / 0.6f)
                        : Painter::Mix(mid, hi, (light - 0.6f) / 0.4f);
}

SpritePtr MakeRing() {
    const float R = CannonArt::RING_RADIUS;
    return InUnits(2 * R + 0.1f, 2 * R + 0.1f, [R](glm::vec2 p, float px) {
        const float r = glm::length(p);
        const float a = Painter::Inside(r - R, px);
        if (a <= 0) return Color::Clear();
        // Dark stone floor inside, a bevelled bronze band, rivets on the band.
        const float band = 0.2f;
        Color c;
        if (r < R - band) {
            const float n = Painter::ValueNoise(p * 9.f, 3);
            const float v = 0.16f + 0.05f * n + 0.06f * (1 - r / (R - band));
            c = {v * 0.9f, v, v * 1.15f, 1};
            // Engraved circles around the gunner.
            for (float rr : {0.78f, 0.55f}) {
                const float line = Painter::Inside(std::abs(r - rr) - 0.008f, px);
                c = Painter::Mix(c, Color{0.34f, 0.30f, 0.22f, 1}, 0.6f * line);
            }
            // Soft shadow cast by the band.
            c = Painter::Scale(c, 0.6f + 0.4f * Painter::SmoothStep(R - band, R - band - 0.12f, r));
        } else {
            const float t = (r - (R - band)) / band;  // 0 inner edge .. 1 outer edge
            const float bevel = std::sin(t * kPi);
            const glm::vec2 dir = r > 0 ? p / r : glm::vec2(0, 1);
            const float facing = glm::dot(dir, glm::normalize(glm::vec2(-0.45f, 0.55f)));
            const float light =
                std::clamp(0.5f + 0.35f * bevel * (t < 0.5f ? -facing : facing) + 0.25f * bevel, 0.f, 1.f);
            c = Bronze(light);
            const float ang = std::atan2(p.y, p.x);
            const int rivets = 12;
            const float k = std::round(ang / (2 * kPi) * rivets) / rivets * 2 * kPi;
            const glm::vec2 rc = (R - band * 0.5f) * glm::vec2(std::cos(k), std::sin(k));
            const float rd = glm::length(p - rc);
            if (rd < 0.05f) {
                const float rl = Dome(p - rc, 0.05f);
                c = Painter::Mix(c, Bronze(0.25f + 0.75f * rl), Painter::Inside(rd - 0.045f, px));
            }
        }
        c.a = a;
        return c;
    });
}

// The gunner: a plump frog back with spots, a lighter rim, and a hollow on its back for the next
// ball. Eyes and snout are separate parts so they can move.
SpritePtr MakeBody() {
    const float R = CannonArt::BODY_RADIUS;
    return InUnits(2 * R + 0.2f, 2 * R + 0.2f, [R](glm::vec2 p, float px) {
        // A rounded body, a little wider at the shoulders, and two haunches at the back.
        const glm::vec2 q(p.x / 1.04f, p.y < 0 ? p.y / 0.98f : p.y / 0.94f);
        float d = glm::length(q) - R;
        for (float sx : {-1.f, 1.f}) {
            const glm::vec2 h(sx * 0.46f, -0.36f);
            d = std::min(d, glm::length(p - h) - 0.25f);
        }
        const float a = Painter::Inside(d, px);
        if (a <= 0) return Color::Clear();
        const float light = Dome(q, R + 0.05f, 0.25f);
        const Color dark{0.06f, 0.30f, 0.10f, 1}, mid{0.22f, 0.66f, 0.22f, 1}, hi{0.70f, 0.95f, 0.45f, 1};
        Color c = light < 0.65f ? Painter::Mix(dark, mid, light / 0.65f)
                                : Painter::Mix(mid, hi, (light - 0.65f) / 0.35f);
        // Spots, darker and slightly blue.
        static const std::array<glm::vec3, 7> spots{{{-0.30f, 0.05f, 0.08f},
                                                     {0.28f, -0.02f, 0.07f},
                                                     {0.02f, 0.18f, 0.06f},
                                                     {-0.10f, -0.16f, 0.05f},
                                                     {0.44f, -0.34f, 0.06f},
                                                     {-0.46f, -0.38f, 0.055f},
                                                     {0.16f, -0.2f, 0.045f}}};
        for (const glm::vec3& s : spots) {
            const float sd =
                glm::length(p - glm::vec2(s.x, s.y)) - s.z * (1.f + 0.25f * Painter::ValueNoise(p * 30.f, 5));
            c = Painter::Mix(c, Painter::Scale(Color{0.05f, 0.25f, 0.18f, 1}, 0.7f + 0.5f * light),
                             0.75f * Painter::Inside(sd, px));
        }
        // A lighter lip along the silhouette and a dark outline.
        c = Painter::Mix(c, Color{0.80f, 0.92f, 0.45f, 1},
                         0.35f * Painter::Inside(std::abs(d + 0.05f) - 0.018f, px));
        c = Painter::Mix(
            c, Color{0.02f, 0.10f, 0.04f, 1},
            Painter::Inside(-(d + 0.025f), px) * 0.f + (1 - Painter::Inside(d + 0.025f, px)) * 0.85f);
        // The hollow for the next ball: a dark rim with an inner shade.
        const glm::vec2 hc(0.f, CannonArt::CRADLE_Y);
        const float hr = glm::length(p - hc);
        if (hr < 0.34f) {
            const float ring = Painter::Inside(hr - 0.33f, px) * (1 - Painter::Inside(hr - 0.29f, px));
            c = Painter::Mix(c, Bronze(0.3f + 0.5f * Dome(p - hc, 0.33f)), ring);
            const float inner = Painter::Inside(hr - 0.29f, px);
            c = Painter::Mix(c, Color{0.05f, 0.07f, 0.05f, 1}, inner * (0.55f + 0.3f * (1 - hr / 0.29f)));
        }
        c = Painter::Mix(c, Color::White(), 0.35f * Spec(q - glm::vec2(-0.05f, 0.05f), R, 30.f));
        c.a = a;
        return c;
    });
}

// The bronze snout, pointing up: a tapered tube ending in a flared muzzle ring that the current
// ball sits in.
SpritePtr MakeSnout() {
    const float L = CannonArt::MUZZLE_Y + 0.36f;  // picture from the body's centre to past the muzzle
    const float w = 0.80f;
    return InUnits(w, 2 * L, [L](glm::vec2 p, float px) {
        // p.y = 0 at the picture centre; the body's centre is at -L.
        const float y = p.y + L;
        const float muzzle = CannonArt::MUZZLE_Y;
        Color c = Color::Clear();
        // Tube.
        if (y > 0.1f && y < muzzle) {
            const float half = 0.20f + 0.06f * (y - 0.1f) / (muzzle - 0.1f);
            const float d = std::abs(p.x) - half;
            const float a = Painter::Inside(d, px);
            if (a > 0) {
                const float u = p.x / half;  // -1..1 across
                const float light = std::clamp(0.55f - 0.45f * u + 0.35f * (1 - u * u), 0.f, 1.f);
                c = Bronze(light);
                // Bands.
                for (float by : {0.30f, 0.45f})
                    c = Painter::Mix(c, Bronze(0.2f), Painter::Inside(std::abs(y - by) - 0.012f, px));
                c.a = a;
            }
        }
        // Muzzle ring.
        const glm::vec2 m(0.f, muzzle - L);
        const float r = glm::length(p - m);
        const float ringA = Painter::Inside(r - 0.36f, px) * (1 - Painter::Inside(r - 0.27f, px));
        if (ringA > 0) {
            const float t = (r - 0.27f) / 0.09f;
            const glm::vec2 dir = r > 0 ? (p - m) / r : glm::vec2(0, 1);
            const float facing = glm::dot(dir, glm::normalize(glm::vec2(-0.45f, 0.55f)));
            const float light = std::clamp(
                0.55f + 0.4f * std::sin(t * kPi) * 0.6f + 0.35f * facing * (t - 0.5f) * 2, 0.f, 1.f);
            Color ring = Bronze(light);
            ring.a = 1;
            c = Painter::Over(ring.WithAlpha(ringA), c);
        }
        // The bore behind the ball.
        const float bore = Painter::Inside(r - 0.27f, px);
        if (bore > 0) c = Painter::Over(Color{0.05f, 0.04f, 0.03f, bore}, c);
        return c;
    });
}

SpritePtr MakeEye() {
    return InUnits(0.34f, 0.34f, [](glm::vec2 p, float px) {
        const float r = glm::length(p);
        const float a = Painter::Inside(r - 0.16f, px);
        if (a <= 0) return Color::Clear();
        // A bulging eye: green lid rim, white ball, a dark pupil looking ahead (up).
        Color c = Painter::Mix(Color{0.10f, 0.45f, 0.14f, 1}, Color{0.55f, 0.90f, 0.40f, 1}, Dome(p, 0.16f));
        const float white = Painter::Inside(r - 0.125f, px);
        const Color eyeball =
            Painter::Mix(Color{0.78f, 0.80f, 0.72f, 1}, Color{1, 1, 0.96f, 1}, Dome(p, 0.125f));
        c = Painter::Mix(c, eyeball, white);
        const glm::vec2 pc(0.f, 0.035f);
        const float pupil = Painter::Inside(glm::length((p - pc) * glm::vec2(1.35f, 1.f)) - 0.07f, px);
        c = Painter::Mix(c, Color{0.04f, 0.04f, 0.06f, 1}, pupil);
        const float glint = Painter::Inside(glm::length(p - glm::vec2(-0.03f, 0.07f)) - 0.022f, px);
        c = Painter::Mix(c, Color::White(), glint);
        c.a = a;
        return c;
    });
}

SpritePtr MakeCradle() {
    // A thin bronze claw ring drawn over the next ball's lower half, holding it on the back.
    return InUnits(0.7f, 0.7f, [](glm::vec2 p, float px) {
        const float r = glm::length(p);
        const float ring = Painter::Inside(std::abs(r - 0.29f) - 0.022f, px);
        const bool lower = p.y < 0.04f;
        const float a = ring * (lower ? 1.f : 0.f);
        if (a <= 0) return Color::Clear();
        Color c = Bronze(0.35f + 0.5f * Painter::SmoothStep(-0.3f, 0.1f, p.y - p.x * 0.5f));
        c.a = a;
        return c;
    });
}

SpritePtr MakeBar() {
    const float L = CannonArt::BAR_LENGTH, H = 0.36f;
    return InUnits(L, H, [L, H](glm::vec2 p, float px) {
        const float hx = 0.5f * L - 0.05f, hy = 0.5f * H - 0.06f;
        const glm::vec2 d = glm::abs(p) - glm::vec2(hx - 0.1f, hy - 0.1f);
        const float sd = glm::length(glm::max(d, glm::vec2(0.f))) - 0.1f;
        const float a = Painter::Inside(sd, px);
        if (a <= 0) return Color::Clear();
        const float u = p.y / hy;
        Color c = Painter::Mix(Color{0.22f, 0.24f, 0.30f, 1}, Color{0.70f, 0.74f, 0.82f, 1}, 0.5f + 0.5f * u);
        c = Painter::Mix(c, Color{0.08f, 0.08f, 0.1f, 1}, Painter::Inside(std::abs(p.y) - 0.03f, px) * 0.8f);
        // Tick marks every unit.
        const float tick = std::abs(p.x - std::round(p.x));
        c = Painter::Mix(c, Color{0.85f, 0.70f, 0.35f, 1},
                         Painter::Inside(tick - 0.015f, px) * Painter::Inside(std::abs(p.y) - 0.09f, px));
        c.a = a;
        return c;
    });
}

SpritePtr MakePad(int kind) {
    return InUnits(1.1f, 1.1f, [kind](glm::vec2 p, float px) {
        const float r = glm::length(p);
        const float glow = std::exp(-std::pow((r - 0.42f) / 0.07f, 2.f));
        Color c{0.45f, 0.85f, 1.f, 0.55f * glow};
        const float rim = Painter::Inside(std::abs(r - 0.42f) - 0.02f, px);
        c = Painter::Over(Color{0.75f, 0.95f, 1.f, 0.9f * rim}, c);
        float mark = 0;
        if (kind == 0) {
            mark = Painter::Inside(std::abs(r - 0.2f) - 0.03f, px);
        } else if (kind == 1) {
            mark = Painter::Inside(std::abs(p.y) - 0.03f, px) * Painter::Inside(std::abs(p.x) - 0.25f, px);
            for (float sx : {-1.f, 1.f}) {
                const glm::vec2 t(sx * p.x - 0.18f, p.y);
                mark = std::max(mark, Painter::Inside(std::abs(t.y) - (0.12f - t.x), px) *
                                          Painter::Inside(-t.x, px) * Painter::Inside(t.x - 0.12f, px));
            }
        } else {
            for (float sx : {-1.f, 1.f})
                mark = std::max(mark, Painter::Inside(glm::length(p - glm::vec2(sx * 0.14f, 0)) - 0.08f, px));
        }
        return Painter::Over(Color{0.85f, 0.97f, 1.f, 0.95f * mark}, c);
    });
}

}  // namespace

SpritePtr CannonArt::Ring() {
    static SpritePtr s;
    return Cached(s, MakeRing);
}

SpritePtr CannonArt::Body() {
    static SpritePtr s;
    return Cached(s, MakeBody);
}

SpritePtr CannonArt::Snout() {
    static SpritePtr s;
    if (!s) {
        s = MakeSnout();
        // The body's centre is the picture's bottom edge, so the snout turns about it.
        s->pivot = {0.5f, 0.f};
    }
    return s;
}

SpritePtr CannonArt::Eye() {
    static SpritePtr s;
    return Cached(s, MakeEye);
}

SpritePtr CannonArt::Cradle() {
    static SpritePtr s;
    return Cached(s, MakeCradle);
}

SpritePtr CannonArt::Bar() {
    static SpritePtr s;
    return Cached(s, MakeBar);
}

SpritePtr CannonArt::StationPad(int kind) {
    static std::array<SpritePtr, 3> s;
    const int k = std::clamp(kind, 0, 2);
    if (!s[size_t(k)]) s[size_t(k)] = MakePad(k);
    return s[size_t(k)];
}

}  // namespace lumo
