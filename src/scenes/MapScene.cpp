#include "scenes/MapScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/MapArt.h"
#include "art/Painter.h"
#include "level/LevelRecords.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/UiImage.h"
#include "scenes/DialogTemplates.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "scenes/UiKit.h"
#include "screens/ButtonGotoScene.h"
#include "screens/ButtonMoreGames.h"
#include "screens/ButtonRate.h"
#include "screens/CButton.h"
#include "screens/DialogController.h"
#include "screens/EchMap.h"
#include "screens/LevelButton.h"
#include "screens/MapController.h"
#include "screens/RateDialog.h"
#include "services/StorePage.h"
#include "ui/Button.h"
#include "ui/CanvasRefiner.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/UICamera.h"

namespace lumo {

namespace {

constexpr float kWidth = UiElement::kCanvasWidth;
// The ground is as wide as the widest canvas and reaches as high as the tallest one, so no window
// shape shows past its edges.
constexpr float kGroundWidth = float(Screen::MAX_CANVAS_WIDTH);
constexpr float kGroundHeight = float(Screen::MAX_CANVAS_HEIGHT);
// The strip a wide window shows either side of the design width.
constexpr float kSideStrip = (kGroundWidth - kWidth) / 2;
// The path swings this far either side of the middle, a full swing about every eight levels.
constexpr float kSwing = 300.f;
constexpr float kSwingPerLevel = 0.8f;
constexpr float kStoneGap = 30.f;
constexpr float kStarSize = 54.f;

// Ground of each stretch of the map, bottom first; the list repeats.
const Color kGround[] = {
    {0.56f, 0.8f, 0.42f, 1}, {0.48f, 0.75f, 0.42f, 1}, {0.64f, 0.8f, 0.4f, 1}, {0.5f, 0.77f, 0.5f, 1}};

glm::vec2 CatmullRom(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

// Everything on the map hangs from the middle of the content's bottom edge, so the content can
// follow the view's width and height without moving what is on it.
constexpr glm::vec2 kMapOrigin{0.5f, 1.f};

UiElement* Element(Scene& scene, GameObject* parent, const char* name, glm::vec2 at, glm::vec2 size) {
    GameObject* o = scene.Create(name, parent);
    auto* e = o->AddComponent<UiElement>();
    e->anchor = kMapOrigin;
    e->position = at;
    e->size = size;
    e->raycastTarget = false;
    return e;
}

UiImage* Picture(Scene& scene, GameObject* parent, const char* name, SpritePtr sprite, glm::vec2 at,
                 glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
    UiImage* image = UiKit::Picture(scene, parent, name, std::move(sprite), at, size);
    image->anchor = anchor;
    return image;
}

// One stretch of landscape per LEVELS_PER_STRETCH levels, the last reaching the top of the map.
void BuildGround(Scene& scene, GameObject* content, int levels, float pathHeight) {
    const int stretches =
        std::max(1, (levels + MapScene::LEVELS_PER_STRETCH - 1) / MapScene::LEVELS_PER_STRETCH);
    const float span = MapScene::LEVELS_PER_STRETCH * MapScene::LEVEL_SPACING;
    for (int k = 0; k < stretches; ++k) {
        // Bottom-up bounds, each stretch starting half a level below its first level.
        const float from =
            k == 0 ? 0.f : MapScene::BOTTOM_MARGIN - MapScene::LEVEL_SPACING / 2 + float(k) * span;
        const float to = k == stretches - 1
                             ? std::max(pathHeight, kGroundHeight)
                             : MapScene::BOTTOM_MARGIN - MapScene::LEVEL_SPACING / 2 + float(k + 1) * span;
        UiImage* g =
            Picture(scene, content, "Ground", nullptr, {0.f, -from}, {kGroundWidth, to - from}, kMapOrigin);
        g->pivot = {0.5f, 1.f};
        g->color = kGround[size_t(k) % std::size(kGround)];
        g->sortOrder = -30;
        // A terrace edge where the stretch below ends.
        if (k > 0) {
            UiImage* edge = Picture(scene, g->gameObject(), "Edge", nullptr, {0.f, 0.f}, {kGroundWidth, 8.f},
                                    {0.5f, 1.f});
            edge->pivot = {0.5f, 0.f};
            edge->color = Painter::Scale(kGround[size_t(k - 1) % std::size(kGround)], 0.8f);
        }
    }
}

// Stepping stones from each level to the next, one item per gap so the scroll view can hide it.
void BuildPath(Scene& scene, GameObject* content, const std::vector<glm::vec2>& at) {
    const float clear = MapScene::BADGE_SIZE / 2 + 10.f;
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        const glm::vec2 p0 = at[i == 0 ? 0 : i - 1], p1 = at[i], p2 = at[i + 1],
                        p3 = at[std::min(i + 2, at.size() - 1)];
        std::vector<glm::vec2> stones;
        constexpr int kSamples = 40;
        glm::vec2 last = p1;
        float run = 0;
        for (int s = 1; s < kSamples; ++s) {
            const glm::vec2 q = CatmullRom(p0, p1, p2, p3, float(s) / kSamples);
            run += glm::length(q - last);
            last = q;
            if (run < kStoneGap) continue;
            run = 0;
            if (glm::length(q - p1) > clear && glm::length(q - p2) > clear) stones.push_back(q);
        }
        if (stones.empty()) continue;
        glm::vec2 lo = stones[0], hi = stones[0];
        for (glm::vec2 s : stones) {
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        const glm::vec2 centre = (lo + hi) / 2.f;
        UiElement* gap = Element(scene, content, "Path", centre, hi - lo + glm::vec2(44.f, 32.f));
        gap->pivot = {0.5f, 0.5f};
        gap->sortOrder = -20;
        for (glm::vec2 s : stones)
            Picture(scene, gap->gameObject(), "Stone", MapArt::PathStone(), s - centre, {44.f, 32.f});
    }
}

void AddDecoration(Scene& scene, GameObject* content, glm::vec2 at, MapArt::Decoration kind) {
    // Laid out a third larger, so that it shows at the size it was painted.
    const float size = float(MapArt::DecorationPx(kind)) / EchMap::SCALE;
    UiElement* item = Element(scene, content, "Decoration", at, {size, size});
    item->pivot = {0.5f, 0.5f};
    item->sortOrder = -10;
    auto* deco = item->gameObject()->AddComponent<EchMap>();
    deco->canvas = Picture(scene, item->gameObject(), "Picture", MapArt::DecorationPicture(kind), {0.f, 0.f},
                           {size, size});
}

MapArt::Decoration DecorationKind(int i, int k) {
    return MapArt::Decoration(int(Painter::Hash(i, 1 + k, 3) * MapArt::kDecorationCount) %
                              MapArt::kDecorationCount);
}

// A decoration beside most levels (and below the first), on the side the path swings away from,
// kept off the path and off each other; and one between each two levels in the strips a wide
// window shows beyond the design width, on alternate sides.
void BuildDecorations(Scene& scene, GameObject* content, const std::vector<glm::vec2>& at) {
    if (at.empty()) return;
    std::vector<glm::vec2> placed;
    auto crowded = [&](int i, glm::vec2 p) {
        for (int j = std::max(i - 1, 0); j < std::min(i + 2, int(at.size())); ++j)
            if (glm::length(at[size_t(j)] - p) < 190.f) return true;
        for (glm::vec2 q : placed)
            if (glm::length(q - p) < 200.f) return true;
        return false;
    };
    for (int i = -2; i < int(at.size()); ++i) {
        // Below level 1 the path would go on the way it comes.
        const glm::vec2 level =
            i >= 0 ? at[size_t(i)] : at[0] - float(i) * glm::vec2(-40.f, MapScene::LEVEL_SPACING);
        const bool pathRight = i >= 0 ? level.x >= 0 : (i & 1) != 0;
        // Two tries per level: well away from the path on the side it swings from, and at the far
        // edge of the other side.
        for (int k = 0; k < 2; ++k) {
            const float h = Painter::Hash(i, 7 + k, 11);
            const bool left = k == 0 ? pathRight : !pathRight;
            const float inset = k == 0 ? 120.f + 140.f * h : 70.f + 40.f * h;
            const glm::vec2 p{left ? inset - kWidth / 2 : kWidth / 2 - inset,
                              level.y + (Painter::Hash(i, 3 + k, 5) - 0.5f) * 140.f - float(k) * 100.f};
            if (crowded(i, p)) continue;
            placed.push_back(p);
            AddDecoration(scene, content, p, DecorationKind(i, k));
        }
    }
    // The side strips come second, so the design width looks the same on every window.
    for (int i = -2; i < int(at.size()); ++i) {
        const float y = (i >= 0 ? at[size_t(i)].y : at[0].y - float(i) * MapScene::LEVEL_SPACING) -
                        MapScene::LEVEL_SPACING / 2 + (Painter::Hash(i, 13, 5) - 0.5f) * 60.f;
        // Clear of the design width, whatever it shows, and cut by the canvas's edge at most.
        const float x = kWidth / 2 + kSideStrip * (0.6f + 0.15f * Painter::Hash(i, 17, 7));
        const glm::vec2 p{(i & 1) != 0 ? -x : x, y};
        if (crowded(i, p)) continue;
        placed.push_back(p);
        AddDecoration(scene, content, p, DecorationKind(i, 2));
    }
}

// The pictures every level button shares.
struct ButtonLook {
    SpritePtr open = MapArt::OpenBadge(), milestone = MapArt::MilestoneBadge(),
              locked = MapArt::LockedBadge();
    SpritePtr star = UiKit::IconSprite(UiKit::Icon::Star, kStarSize),
              slot = UiKit::IconSprite(UiKit::Icon::StarEmpty, kStarSize);
    PrefabPtr effect = MapScene::NextLevelEffect();
};

LevelButton* BuildButton(Scene& scene, GameObject* content, int level, glm::vec2 at, const ButtonLook& art) {
    const bool milestone = level % MapScene::LEVELS_PER_STRETCH == 0;
    const SpritePtr& open = milestone ? art.milestone : art.open;
    UiImage* badge =
        Picture(scene, content, "Level", open, at, {MapScene::BADGE_SIZE, MapScene::BADGE_SIZE}, kMapOrigin);
    badge->raycastTarget = true;
    GameObject* o = badge->gameObject();
    auto* button = o->AddComponent<Button>();
    // The locked look is the badge's own picture, not a faded open one.
    button->disabledSprite = art.locked;
    button->disabledColor = Color::White();
    Text* number = UiKit::Label(scene, o, "Number", "", {0.f, -4.f}, {120.f, 84.f}, 64, Color::White(), true);
    number->wrap = false;

    auto* look = o->AddComponent<CButton>();
    look->images = {Ref<UiImage>(badge)};
    look->activeSprites = {open};
    look->inactiveSprites = {art.locked};
    look->activeTextColor = Color::White();
    look->inActiveTextColor = Color::Clear();  // the padlock stands for the number
    look->button = button;
    look->buttonText = number;

    auto* lb = o->AddComponent<LevelButton>();
    lb->level = level;
    lb->sceneName = SceneNames::LEVEL;
    lb->starEffect = art.effect;
    lb->levelText = number;
    lb->look = look;
    lb->button = button;
    UiElement* stars = Element(scene, o, "Stars", {0.f, 0.f}, {170.f, 60.f});
    stars->anchor = {0.5f, 1.f};
    stars->position = {0.f, -4.f};
    const glm::vec2 starAt[] = {{-52.f, 4.f}, {0.f, -6.f}, {52.f, 4.f}};
    Ref<GameObject>* filled[] = {&lb->star1, &lb->star2, &lb->star3};
    for (int i = 0; i < 3; ++i) {
        Picture(scene, stars->gameObject(), "Slot", art.slot, starAt[i], {kStarSize, kStarSize});
        *filled[i] = Picture(scene, stars->gameObject(), "Star", art.star, starAt[i], {kStarSize, kStarSize})
                         ->gameObject();
    }
    lb->stars = stars->gameObject();
    return lb;
}

void BuildTopBar(Scene& scene, MapController* map) {
    // The home button and a title plaque float over the top of the map: a layer over the whole
    // canvas, so they keep to its top edge and corner at every window shape.
    GameObject* o = scene.Create("TopBar");
    auto* bar = o->AddComponent<UiElement>();
    bar->fillParent = true;
    bar->raycastTarget = false;
    bar->sortOrder = 50;
    constexpr float kMiddle = MapScene::TOP_BAR_HEIGHT / 2;
    Button* back = UiKit::IconButton(scene, o, "Back", UiKit::Icon::Home, {100.f, kMiddle}, 130.f);
    back->element()->anchor = {0.f, 0.f};
    auto* goHome = back->gameObject()->AddComponent<ButtonGotoScene>();
    goHome->sceneName = map->homeScene;
    goHome->button = back;
    // The back key goes home too, unless a dialog is open (it closes the dialog then).
    goHome->useKeyCode = true;
    goHome->keyCode = ButtonGotoScene::BACK_KEY;
    UiImage* plaque = UiKit::Panel(scene, o, "Plaque", {0.f, kMiddle}, {560.f, 136.f});
    plaque->anchor = {0.5f, 0.f};
    UiKit::Label(scene, plaque->gameObject(), "Title", "map.title", {0.f, 0.f}, {480.f, 100.f}, 64,
                 Color::White(), true);
    // The right end of the bar is kept for the shop button (MapController::OpenShop) once the game
    // has a shop.
}

// The store buttons along the canvas's bottom edge, each only when its page is set.
void BuildStoreButtons(Scene& scene) {
    const bool rate = StorePage::CanRate(), more = StorePage::HasDeveloperPage();
    if (!rate && !more) return;
    const float y = -90.f;
    const float x = rate && more ? 230.f : 0.f;
    auto place = [](Button* b) {
        auto* e = b->gameObject()->GetComponent<UiElement>();
        e->anchor = {0.5f, 1.f};
        e->sortOrder = 50;
    };
    if (rate) {
        Button* b = UiKit::TextButton(scene, nullptr, "Rate", "map.rate", {more ? -x : 0.f, y},
                                      {400.f, 110.f}, UiKit::Style::Secondary);
        b->gameObject()->AddComponent<ButtonRate>()->button = b;
        place(b);
    }
    if (more) {
        Button* b = UiKit::TextButton(scene, nullptr, "MoreGames", "map.more_games", {rate ? x : 0.f, y},
                                      {400.f, 110.f}, UiKit::Style::Secondary);
        b->gameObject()->AddComponent<ButtonMoreGames>()->button = b;
        place(b);
    }
}

}  // namespace

glm::vec2 MapScene::ButtonCentre(int level) {
    const float i = float(level - 1);
    return {kSwing * std::sin(kSwingPerLevel * i), -(BOTTOM_MARGIN + i * LEVEL_SPACING)};
}

float MapScene::ContentHeight(int levels, float viewHeight) {
    const float path = BOTTOM_MARGIN + float(std::max(levels, 1) - 1) * LEVEL_SPACING + TOP_MARGIN;
    return std::max(path, viewHeight);
}

PrefabPtr MapScene::NextLevelEffect() {
    static PrefabPtr p = Prefab::Make("NextLevel", [](Scene& scene) {
        UiImage* halo = Picture(scene, nullptr, "NextLevel", MapArt::Highlight(), {0.f, 0.f}, {250.f, 250.f});
        TweenParams t;
        t.time = 0.6f;
        t.ease = EaseType::easeInOutSine;
        t.loop = LoopType::pingPong;
        t.unscaled = true;
        Tween::ScaleTo(halo->gameObject(), glm::vec3(1.12f, 1.12f, 1.f), std::move(t));
        return halo->gameObject();
    });
    return p;
}

PrefabPtr MapScene::RateTemplate() {
    static PrefabPtr p = Prefab::Make("RateDialog", [](Scene& scene) {
        UiImage* box = UiKit::Panel(scene, nullptr, "RateDialog", {0.f, 0.f}, {900.f, 660.f});
        GameObject* o = box->gameObject();
        auto* d = o->AddComponent<RateDialog>();
        d->title = UiKit::Label(scene, o, "Title", "map.rate_title", {0.f, -230.f}, {820.f, 100.f}, 60,
                                Color{1.f, 0.86f, 0.35f, 1.f}, true);
        d->message = UiKit::Label(scene, o, "Message", "map.rate_message", {0.f, -40.f}, {800.f, 240.f}, 42,
                                  Color::White(), false);
        d->yesButton = UiKit::TextButton(scene, o, "Yes", "map.rate_yes", {-205.f, 210.f}, {380.f, 120.f},
                                         UiKit::Style::Primary);
        d->noButton = UiKit::TextButton(scene, o, "No", "map.rate_no", {205.f, 210.f}, {380.f, 120.f},
                                        UiKit::Style::Secondary);
        return o;
    });
    return p;
}

void MapScene::Build(Scene& scene) {
    // The controller comes first and wakes once the map is built: it scrolls before anything of the
    // map starts, so only the buttons in view set themselves up.
    GameObject* controllerObject = scene.Create("MapController");
    controllerObject->SetActive(false);
    auto* map = controllerObject->AddComponent<MapController>();
    map->sceneName = SceneNames::MAP;
    map->music = Music::Type::Home;
    map->homeScene = SceneNames::HOME;

    const std::string folder =
        LevelScene::recordsFolder.empty() ? LevelRecords::Directory() : LevelScene::recordsFolder;
    const int levels = LevelRecords::LastLevel(folder);
    map->pathHeight = ContentHeight(levels, 0.f);

    // The view covers the whole canvas; the controller fits the content to it.
    UICamera::Ensure(scene);
    const glm::vec2 canvas = UiElement::CanvasSize();
    UiImage* viewport = Picture(scene, nullptr, "Map", nullptr, {0.f, 0.f}, canvas);
    viewport->gameObject()->AddComponent<CanvasRefiner>()->isFullScreen = true;
    // The ground of the content covers it; it only catches the pointer.
    viewport->color = Color::Clear();
    viewport->raycastTarget = true;
    viewport->sortOrder = -100;
    auto* scroll = viewport->gameObject()->AddComponent<ScrollView>();
    UiElement* content = Element(scene, viewport->gameObject(), "Content", {0.f, 0.f},
                                 {canvas.x, ContentHeight(levels, canvas.y)});
    content->anchor = content->pivot = {0.f, 0.f};
    scroll->content = content;

    std::vector<glm::vec2> at;
    for (int level = 1; level <= levels; ++level) at.push_back(ButtonCentre(level));
    BuildGround(scene, content->gameObject(), levels, map->pathHeight);
    BuildPath(scene, content->gameObject(), at);
    BuildDecorations(scene, content->gameObject(), at);
    const ButtonLook look;
    for (int level = 1; level <= levels; ++level)
        map->levelButtons.emplace_back(
            BuildButton(scene, content->gameObject(), level, at[size_t(level - 1)], look));
    map->scrollView = scroll;

    BuildTopBar(scene, map);
    BuildStoreButtons(scene);
    DialogController* dialogs = DialogTemplates::Install(scene);
    // Without a store page there is nothing to rate.
    if (StorePage::CanRate()) dialogs->baseDialogs[size_t(DialogType::Rate)] = RateTemplate();
    controllerObject->SetActive(true);
}

}  // namespace lumo
