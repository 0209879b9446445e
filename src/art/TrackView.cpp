#include "art/TrackView.h"

#include "art/ArtLayers.h"
#include "art/TrackArt.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace lumo {

namespace {

void AddMark(Scene& scene, GameObject* root, const char* name, SpritePtr sprite, glm::vec3 at, int order) {
    GameObject* o = scene.Create(name, root);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayer = ArtLayers::TrackMarks;
    r->sortingOrder = order;
    r->isStatic = true;
}

}  // namespace

GameObject* TrackView::Build(Scene& scene, const std::vector<glm::vec3>& points, GameObject* parent,
                             Color tint) {
    if (points.size() < 2) return nullptr;
    GameObject* root = scene.Create("TrackView", parent);
    // One picture for the whole groove: the track never changes during a level, and one sprite a
    // frame costs far less than strips rebuilt every frame.
    const TrackArt::Groove groove = TrackArt::PaintGroove(points, TrackArt::RimColor(tint));
    GameObject* band = scene.Create("Groove", root);
    band->transform().SetPosition(groove.centre);
    auto* r = band->AddComponent<SpriteRenderer>();
    r->sprite = groove.sprite;
    r->sortingLayer = ArtLayers::TrackGroove;
    r->isStatic = true;
    AddMark(scene, root, "Entry", TrackArt::Entry(), points.front(), 0);
    AddMark(scene, root, "Hole", TrackArt::Hole(), points.back(), 1);
    return root;
}

}  // namespace lumo
