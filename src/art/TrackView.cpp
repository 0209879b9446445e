#include "art/TrackView.h"

#include <utility>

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
    // The groove is painted once: the track never changes during a level, and its tiles are still
    // sprites drawn into the kept layer, not every frame.
    GameObject* band = scene.Create("Groove", root);
    for (TrackArt::Tile& tile : TrackArt::PaintGroove(points, TrackArt::RimColor(tint)).tiles) {
        GameObject* o = scene.Create("Tile", band);
        o->transform().SetPosition(tile.centre);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(tile.sprite);
        r->sortingLayer = ArtLayers::TrackGroove;
        r->isStatic = true;
    }
    AddMark(scene, root, "Entry", TrackArt::Entry(), points.front(), 0);
    AddMark(scene, root, "Hole", TrackArt::Hole(), points.back(), 1);
    return root;
}

}  // namespace lumo
