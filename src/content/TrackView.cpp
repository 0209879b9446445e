/*
 * Draws a track as three line bands along the same points plus a sprite at each end, all children
 * of one root object. Build chooses widths, colours and sorting; each helper creates one child and
 * sets up its renderer.
 */
#include "content/TrackView.h"

#include "content/ArtLayers.h"
#include "content/TrackArt.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace lumo {

namespace {

void AddBand(Scene& scene, GameObject* root, const char* name, const std::vector<glm::vec3>& points,
             float width, Color color, int layer, int order) {
    GameObject* o = scene.Create(name, root);
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions(points);
    line->width = width;
    line->color = color;
    line->sortingLayer = layer;
    line->sortingOrder = order;
}

void AddMark(Scene& scene, GameObject* root, const char* name, SpritePtr sprite, glm::vec3 at, int order) {
    GameObject* o = scene.Create(name, root);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayer = ArtLayers::TrackMarks;
    r->sortingOrder = order;
}

}  // namespace

GameObject* TrackView::Build(Scene& scene, const std::vector<glm::vec3>& points, GameObject* parent) {
    // A path needs two points; with fewer, nothing is created and the caller gets null.
    if (points.size() < 2) return nullptr;
    GameObject* root = scene.Create("TrackView", parent);
    // 0.66 + 0.08 = 0.74 wide, so 0.04 units of rim show on either side of the groove, which
    // shares this layer at a higher order.
    AddBand(scene, root, "Rim", points, TrackArt::GROOVE_WIDTH + 0.08f, TrackArt::RimColor(),
            ArtLayers::TrackGroove, 0);
    AddBand(scene, root, "Groove", points, TrackArt::GROOVE_WIDTH, TrackArt::GrooveColor(),
            ArtLayers::TrackGroove, 1);
    AddBand(scene, root, "Line", points, TrackArt::LINE_WIDTH, TrackArt::LineColor(), ArtLayers::TrackLine,
            0);
    AddMark(scene, root, "Entry", TrackArt::Entry(), points.front(), 0);
    // Points must run from entry to hole, since the last one places the pit.
    AddMark(scene, root, "Hole", TrackArt::Hole(), points.back(), 1);
    return root;
}

}  // namespace lumo
