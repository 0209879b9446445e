#include "platform/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/UiElement.h"
#include "platform/UiImage.h"

namespace lumo {

namespace {

enum Kind { kSprite = 0, kLine = 1, kText = 2 };
// A translucent cover at least this big leaves out what an opaque picture will cover.
constexpr float kCoverMinPixels = 500000.f;

// A picture placed in the world: `size` world units across, `pivot` (0..1, from the bottom left)
// on the object's position, rotated with the object unless upright. False when it cannot reach the
// canvas.
bool PlaceWorldPicture(const Camera& camera, glm::vec2 worldSize, glm::vec2 pivot, const Transform& t,
                       bool upright, bool flipX, bool flipY, Color tint, ImageDraw& d) {
    const glm::vec3 pos = t.position();
    const glm::vec3 scale = t.lossyScale();
    const float ppu = camera.pixelsPerUnit();
    const float w = worldSize.x * std::abs(scale.x) * ppu, h = worldSize.y * std::abs(scale.y) * ppu;
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return false;
    const bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
    // Mirroring keeps the pivot on the object: it moves to the other side of the picture.
    const float px = (fx ? 1 - pivot.x : pivot.x) * w;
    const float py = (fy ? pivot.y : 1 - pivot.y) * h;
    const glm::vec3 s = camera.WorldToScreenPoint(pos);
    // Skip what cannot reach the canvas whatever its rotation.
    const float reach = std::hypot(std::max(px, w - px), std::max(py, h - py));
    if (s.x + reach < 0 || s.y + reach < 0 || s.x - reach > camera.pixelWidth ||
        s.y - reach > camera.pixelHeight)
        return false;
    d = ImageDraw{};
    d.dest = {s.x - px, s.y - py, w, h};
    d.center = {px, py};
    d.angle = upright ? 0.f : -t.angleZ();  // world turns counter-clockwise, the screen's y is down
    d.flipX = fx;
    d.flipY = fy;
    d.tint = tint;
    return true;
}

void DrawWorldPicture(RenderBackend& backend, const Camera& camera, const Image& image, glm::vec2 worldSize,
                      glm::vec2 pivot, const Transform& t, bool upright, bool flipX, bool flipY, Color tint) {
    ImageDraw d;
    if (PlaceWorldPicture(camera, worldSize, pivot, t, upright, flipX, flipY, tint, d))
        backend.DrawImage(image, d);
}

bool SameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameRect(const RectF& a, const RectF& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameDraw(const ImageDraw& a, const ImageDraw& b) {
    return SameRect(a.source, b.source) && SameRect(a.dest, b.dest) && a.angle == b.angle &&
           a.center == b.center && a.flipX == b.flipX && a.flipY == b.flipY && SameColor(a.tint, b.tint);
}

}  // namespace

void RenderSystem::OnFrame(Engine& engine) {
    if (!drawing_ || !backend_) return;
    Draw(engine);
}

void RenderSystem::Draw(Engine& engine) {
    DrawFrame(engine, true);
}

void RenderSystem::DrawUnshown(Engine& engine) {
    DrawFrame(engine, false);
}

void RenderSystem::DrawFrame(Engine& engine, bool shown) {
    if (!backend_) return;
    RenderBackend& b = *backend_;
    b.BeginFrame(clearColor);
    DrawWorld(engine.scene(), engine.camera(), b);
    // The canvas onto as many output pixels: rectangles that meet on the canvas meet on the output.
    const bool onePixelEach = b.producesPixels() && b.outputSize() == engine.screen().canvasSize();
    DrawUi(engine.scene(), b, onePixelEach);
    if (!shown) {
        b.EndUnshownFrame();
        return;
    }
    b.EndFrame();
    ++framesDrawn_;
}

void RenderSystem::DrawWorld(Scene& scene, const Camera& camera, RenderBackend& b) {
    items_.clear();
    uint32_t seq = 0;
    for (auto& o : scene.objects()) {
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        const float z = o->transform().position().z;
        for (auto& c : o->components()) {
            if (c->IsDestroyed() || !c->enabled) continue;
            Component* raw = c.get();
            if (auto* s = dynamic_cast<SpriteRenderer*>(raw)) {
                if (s->sprite && s->sprite->image)
                    items_.push_back({s->sortingLayer, s->sortingOrder, z, seq++, kSprite, s});
            } else if (auto* l = dynamic_cast<LineRenderer*>(raw)) {
                if (l->points.size() >= 2)
                    items_.push_back({l->sortingLayer, l->sortingOrder, z, seq++, kLine, l});
            } else if (auto* t = dynamic_cast<TextLabel*>(raw)) {
                if (o->GetComponent<UiElement>()) continue;
                // Laying text out costs measuring; a backend without pixels has no use for it.
                if (b.producesPixels()) t->PrepareToDraw();
                if (!t->text.empty())
                    items_.push_back({t->sortingLayer, t->sortingOrder, z, seq++, kText, t});
            }
        }
    }
    std::sort(items_.begin(), items_.end(), [](const WorldItem& x, const WorldItem& y) {
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        if (x.z != y.z) return x.z > y.z;
        return x.seq < y.seq;
    });

    const float ppu = camera.pixelsPerUnit();
    const size_t first = DrawStill(camera, b);
    for (size_t i = first; i < items_.size(); ++i) {
        const WorldItem& it = items_[i];
        if (it.kind == kSprite) {
            auto* s = static_cast<SpriteRenderer*>(it.component);
            const Sprite& sp = *s->sprite;
            if (!(sp.pixelsPerUnit > 0)) continue;
            DrawWorldPicture(b, camera, *sp.image, sp.worldSize(), sp.pivot, s->transform(), s->upright,
                             s->flipX, s->flipY, s->color);
        } else if (it.kind == kLine) {
            auto* l = static_cast<LineRenderer*>(it.component);
            path_.clear();
            for (const glm::vec3& p : l->WorldPoints())
                path_.push_back(glm::vec2(camera.WorldToScreenPoint(p)));
            vertices_.clear();
            indices_.clear();
            LineRenderer::BuildStrip(path_, l->width * ppu, l->loop, l->color, vertices_, indices_);
            if (!indices_.empty())
                b.DrawTriangles(vertices_.data(), int(vertices_.size()), indices_.data(),
                                int(indices_.size()), nullptr);
        } else {
            // Text costs a rasterization; a backend without pixels has no use for it.
            if (!b.producesPixels()) continue;
            auto* t = static_cast<TextLabel*>(it.component);
            ImagePtr img = t->Rasterized();
            if (!img) continue;
            // Text pixels are canvas pixels at the design scale (100 per world unit).
            glm::vec2 size = glm::vec2(img->width(), img->height()) / 100.f;
            float px = t->alignment == TextLabel::Alignment::Left    ? 0.f
                       : t->alignment == TextLabel::Alignment::Right ? 1.f
                                                                     : 0.5f;
            DrawWorldPicture(b, camera, *img, size, {px, 0.5f}, t->transform(), false, false, false,
                             t->color);
        }
    }
}

size_t RenderSystem::DrawStill(const Camera& camera, RenderBackend& b) {
    // Only a run at the very back of the order: whatever is drawn between still sprites keeps its
    // place by being drawn live, with everything after it.
    still_.clear();
    size_t n = 0;
    for (; n < items_.size(); ++n) {
        const WorldItem& it = items_[n];
        if (it.kind != kSprite) break;
        auto* s = static_cast<SpriteRenderer*>(it.component);
        if (!s->isStatic || !(s->sprite->pixelsPerUnit > 0)) break;
        const Sprite& sp = *s->sprite;
        StillDraw d;
        d.image = sp.image.get();
        d.uid = sp.image->uid();
        d.version = sp.image->version();
        d.shown = PlaceWorldPicture(camera, sp.worldSize(), sp.pivot, s->transform(), s->upright, s->flipX,
                                    s->flipY, s->color, d.draw);
        still_.push_back(d);
    }
    if (n == 0 || !cacheStillLayers) {
        stillKept_.clear();
        return 0;
    }
    const glm::ivec2 canvas{camera.pixelWidth, camera.pixelHeight};
    bool same = canvas == stillCanvas_ && still_.size() == stillKept_.size() &&
                clearColor.r == stillClear_.r && clearColor.g == stillClear_.g &&
                clearColor.b == stillClear_.b && clearColor.a == stillClear_.a;
    for (size_t i = 0; same && i < still_.size(); ++i) {
        const StillDraw &x = still_[i], &y = stillKept_[i];
        same = x.uid == y.uid && x.version == y.version && x.shown == y.shown &&
               (!x.shown || SameDraw(x.draw, y.draw));
    }
    if (same && b.DrawLayer()) return n;
    if (!b.BeginLayer(clearColor)) {
        stillKept_.clear();
        return 0;
    }
    for (const StillDraw& d : still_)
        if (d.shown) b.DrawImage(*d.image, d.draw);
    b.EndLayer();
    ++stillRedraws_;
    stillKept_ = still_;
    stillCanvas_ = canvas;
    stillClear_ = clearColor;
    if (b.DrawLayer()) return n;
    // The layer could not be shown: this frame draws everything itself.
    stillKept_.clear();
    return 0;
}

namespace {

// Where a later picture in `order` (from `from` on) will cover `under` with opaque pixels: its
// opaque middle on the canvas, a pixel in from each side; empty when none does.
RectF CoveredLater(const std::vector<UiElement*>& order, size_t from, const RectF& under) {
    for (size_t j = from; j < order.size(); ++j) {
        auto* top = dynamic_cast<UiImage*>(order[j]);
        if (!top || !top->sprite || !top->sprite->image || top->fillAmount < 1.f || top->color.A8() < 255)
            continue;
        const Image& img = *top->sprite->image;
        const Image::Core core = top->sprite->ShownCore();
        if (core.empty()) continue;
        const RectF r = top->ScreenRect();
        const float kx = r.w / float(top->sprite->shownWidth()), ky = r.h / float(img.height());
        const RectF c{r.x + float(core.x0) * kx + 1.f, r.y + float(core.y0) * ky + 1.f,
                      float(core.x1 - core.x0) * kx - 2.f, float(core.y1 - core.y0) * ky - 2.f};
        if (c.w > 0 && c.h > 0 && c.x >= under.x && c.y >= under.y && c.x + c.w <= under.x + under.w &&
            c.y + c.h <= under.y + under.h)
            return c;
    }
    return {};
}

}  // namespace

void RenderSystem::DrawUi(Scene& scene, RenderBackend& b, bool onePixelEach) {
    const std::vector<UiElement*> order = UiElement::InDrawOrder(scene);
    for (size_t i = 0; i < order.size(); ++i) {
        UiElement* e = order[i];
        RectF r = e->ScreenRect();
        // A translucent cover over the whole canvas (a dialog's dimming) is not laid where the
        // dialog's opaque panel will cover it anyway: blending it is the costliest part of the frame.
        auto* fill = dynamic_cast<UiImage*>(e);
        if (fill && !fill->sprite && fill->fillAmount >= 1.f && fill->color.a > 0 && fill->color.a < 1 &&
            onePixelEach && r.w * r.h >= kCoverMinPixels) {
            const RectF hole = CoveredLater(order, i + 1, r);
            if (hole.w > 0) {
                const float holeRight = hole.x + hole.w, holeBottom = hole.y + hole.h;
                for (const RectF& part :
                     {RectF{r.x, r.y, r.w, hole.y - r.y}, RectF{r.x, holeBottom, r.w, r.y + r.h - holeBottom},
                      RectF{r.x, hole.y, hole.x - r.x, hole.h},
                      RectF{holeRight, hole.y, r.x + r.w - holeRight, hole.h}})
                    if (part.w > 0 && part.h > 0) b.FillRect(part, fill->color);
                continue;
            }
        }
        e->Draw(b, r);
        if (!b.producesPixels()) continue;
        TextLabel* t = e->gameObject()->GetComponent<TextLabel>();
        if (!t || !t->enabled || e->gameObject()->GetComponent<UiElement>() != e) continue;
        t->PrepareToDraw();
        if (t->text.empty()) continue;
        ImagePtr img = t->Rasterized();
        if (!img || t->color.a <= 0) continue;
        // The element's scale (its rectangle against its own size) scales the text too.
        glm::vec2 k{e->size.x != 0 ? r.w / std::abs(e->size.x) : 1.f,
                    e->size.y != 0 ? r.h / std::abs(e->size.y) : 1.f};
        float w = img->width() * k.x, h = img->height() * k.y;
        float x = t->alignment == TextLabel::Alignment::Left    ? r.x
                  : t->alignment == TextLabel::Alignment::Right ? r.x + r.w - w
                                                                : r.x + (r.w - w) * 0.5f;
        ImageDraw d;
        d.dest = {x, r.y + (r.h - h) * 0.5f, w, h};
        d.tint = t->color;
        b.DrawImage(*img, d);
    }
}

}  // namespace lumo
