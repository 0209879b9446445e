/*
 * Draws a UI rectangle as a picture or plain colour, whole or cut down to a fill amount. Draw
 * first drops whatever would show nothing, then takes one of two ways: a partial radial fill
 * becomes a triangle fan built from RadialFillPolygon, anything else a rectangle that LinearFill
 * may have shortened. Both ways cut the picture along with the shape, so a growing fill uncovers
 * it without squeezing it.
 */
#include "platform/UiImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumo {

namespace {

// NaN and both infinities become 0, so a fill computed by dividing by zero shows nothing.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

// Start direction of a radial sweep in the unit square [-1, 1]^2 (y down).
glm::vec2 StartDirection(UiImage::FillOrigin o) {
    switch (o) {
        case UiImage::FillOrigin::Left:
            return {-1, 0};
        case UiImage::FillOrigin::Right:
            return {1, 0};
        case UiImage::FillOrigin::Bottom:
            return {0, 1};
        // Top and Default both start at twelve o'clock.
        default:
            return {0, -1};
    }
}

// Where a ray from the centre of the unit square leaves it.
glm::vec2 RimPoint(glm::vec2 d) {
    // Dividing by the larger component puts that one at 1 or -1, on an edge: (0.5, 0.25) becomes
    // (1, 0.5).
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return m > 0 ? d / m : glm::vec2(0.f);
}

}  // namespace

std::vector<glm::vec2> UiImage::RadialFillPolygon(const RectF& rect, float fill, FillOrigin origin,
                                                  bool clockwise) {
    fill = Clamp01(fill);
    std::vector<glm::vec2> unit;
    if (fill <= 0) return {};
    const float full = 2 * std::numbers::pi_v<float>;
    const float sweep = fill * full;
    const glm::vec2 s = StartDirection(origin);
    const float sign = clockwise ? 1.f : -1.f;  // on a y-down screen a positive turn is clockwise
    auto dirAt = [&](float a) {
        float c = std::cos(a * sign), sn = std::sin(a * sign);
        return glm::vec2(s.x * c - s.y * sn, s.x * sn + s.y * c);
    };
    unit.push_back({0, 0});
    unit.push_back(RimPoint(s));
    // Corners passed by the sweep, in sweep order.
    std::vector<std::pair<float, glm::vec2>> corners;
    for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        // Angle from the start direction to the corner, positive in the sweep's sense. From Top,
        // clockwise, the corner (1, -1) has cross 1 and dot 1, so 45 degrees; a quarter fill (90
        // degrees) passes it but not (1, 1) at 135.
        float a = std::atan2(sign * (s.x * c.y - s.y * c.x), s.x * c.x + s.y * c.y);
        if (a < 0) a += full;
        if (a > 0 && a < sweep) corners.push_back({a, c});
    }
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& c : corners) unit.push_back(c.second);
    // A full sweep ends on the start point itself, free of the rounding in cos and sin.
    if (fill < 1)
        unit.push_back(RimPoint(dirAt(sweep)));
    else
        unit.push_back(RimPoint(s));

    std::vector<glm::vec2> out;
    out.reserve(unit.size());
    glm::vec2 centre = rect.center(), half{rect.w * 0.5f, rect.h * 0.5f};
    for (glm::vec2 u : unit) out.push_back(centre + u * half);
    return out;
}

void UiImage::LinearFill(const RectF& r, float fill, FillMethod method, FillOrigin origin, RectF& dest,
                         RectF& uv) {
    fill = Clamp01(fill);
    if (method == FillMethod::Vertical) {
        bool fromTop = origin == FillOrigin::Top;
        dest = {r.x, fromTop ? r.y : r.y + r.h * (1 - fill), r.w, r.h * fill};
        uv = {0, fromTop ? 0.f : 1 - fill, 1, fill};
    } else {
        // A quarter fill from the Right of a rectangle 100 wide at x 0 gives dest x 75, width 25,
        // and uv x 0.75, width 0.25.
        bool fromRight = origin == FillOrigin::Right;
        dest = {fromRight ? r.x + r.w * (1 - fill) : r.x, r.y, r.w * fill, r.h};
        uv = {fromRight ? 1 - fill : 0.f, 0, fill, 1};
    }
}

void UiImage::Draw(RenderBackend& backend, const RectF& rect) const {
    const float fill = Clamp01(fillAmount);
    if (fill <= 0 || color.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
    const Image* img = sprite && sprite->image && sprite->image->width() > 0 ? sprite->image.get() : nullptr;

    if (fillMethod == FillMethod::Radial360 && fill < 1) {
        std::vector<glm::vec2> poly = RadialFillPolygon(rect, fill, fillOrigin, fillClockwise);
        if (poly.size() < 3) return;
        std::vector<Vertex> v;
        v.reserve(poly.size());
        for (glm::vec2 p : poly) v.push_back({p, color, {(p.x - rect.x) / rect.w, (p.y - rect.y) / rect.h}});
        std::vector<int> idx;
        // A fan around the centre: four points give (0, 1, 2) and (0, 2, 3). It also holds past
        // half a turn, where the polygon is no longer convex, because the centre sees the whole
        // rim.
        for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        backend.DrawTriangles(v.data(), int(v.size()), idx.data(), int(idx.size()), img);
        return;
    }
    RectF dest = rect, uv{0, 0, 1, 1};
    if (fill < 1) LinearFill(rect, fill, fillMethod, fillOrigin, dest, uv);
    // Past this check sprite is non-null, since img came from it.
    if (!img) {
        backend.FillRect(dest, color);
        return;
    }
    ImageDraw d;
    d.tint = color;
    // A picture that keeps one round of its middle is shown whole only.
    if (fill >= 1 && sprite->repeats()) {
        d.dest = dest;
        backend.DrawRepeated(*img, d, sprite->fullWidth, sprite->repeatFrom, sprite->repeatTo);
        return;
    }
    d.dest = dest;
    d.source = {uv.x * img->width(), uv.y * img->height(), uv.w * img->width(), uv.h * img->height()};
    backend.DrawImage(*img, d);
}

}  // namespace lumo
