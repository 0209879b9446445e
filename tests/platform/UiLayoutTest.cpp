/*
 * Builds small UI trees in a test scene and checks the rectangles, drawing order and hits that
 * come out of them. Element hangs a UI element on a new object, the tests then change its public
 * fields or its place in the tree, and the static queries of UiElement walk the scene for the
 * answer. Hits build on the other two results: of the live targets whose rectangle holds the
 * point, the one drawn last wins. The tables of changes run on one tree from row to row, so the
 * order of their rows matters. The fill test needs no engine and measures polygon areas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/UiImage.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

class UiLayoutTest : public EngineTest {
protected:
    // At scale 1 the rectangle starts at parent origin + anchor * parent size + position - pivot *
    // size. A root measures against the 1080 x 1920 canvas, so anchor and pivot {1, 1} with size
    // {100, 50} start at 1080 - 100 = 980 and 1920 - 50 = 1870.
    UiElement* Element(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size,
                       GameObject* parent = nullptr) {
        auto* e = scene().Create("ui", parent)->AddComponent<UiElement>();
        e->anchor = anchor;
        e->pivot = pivot;
        e->position = pos;
        e->size = size;
        return e;
    }
};

TEST_F(UiLayoutTest, RectanglesFollowAnchorPivotPositionAndParents) {
    EXPECT_EQ(Element({0, 0}, {0, 0}, {10, 20}, {100, 50})->ScreenRect(), (RectF{10, 20, 100, 50}));
    EXPECT_EQ(Element({1, 1}, {1, 1}, {0, 0}, {100, 50})->ScreenRect(), (RectF{980, 1870, 100, 50}));
    EXPECT_EQ(Element({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50})->ScreenRect(),
              (RectF{490, 935, 100, 50}));

    // A child hangs on its parent's rectangle, and the parent's scale (about its pivot) carries it.
    UiElement* parent = Element({0, 0}, {0.5f, 0.5f}, {200, 200}, {100, 100});
    // The parent starts at 200 - 0.5 * 100 = 150 and ends at 250, so the child's anchor {1, 1}
    // puts it at 250, 250.
    UiElement* child = Element({1, 1}, {0, 0}, {0, 0}, {10, 10}, parent->gameObject());
    EXPECT_EQ(child->ParentElement(), parent);
    EXPECT_EQ(child->ScreenRect(), (RectF{250, 250, 10, 10}));
    // The pivot point 200, 200 stays where it is, so the parent now spans 100 to 300. The child
    // follows the corner to 300, and its 10 units become 20.
    parent->transform().localScale = {2, 2, 1};
    EXPECT_EQ(parent->ScreenRect(), (RectF{100, 100, 200, 200}));
    EXPECT_EQ(child->ScreenRect(), (RectF{300, 300, 20, 20}));
    // A plain object between the two does not break the chain.
    GameObject* middle = scene().Create("group", parent->gameObject());
    UiElement* grandchild = Element({0, 0}, {0, 0}, {0, 0}, {10, 10}, middle);
    EXPECT_EQ(grandchild->ParentElement(), parent);
    EXPECT_EQ(grandchild->ScreenRect(), (RectF{100, 100, 20, 20}));
}

TEST_F(UiLayoutTest, DrawOrderIsRootsBySortOrderEachFollowedByItsChildren) {
    UiElement* back = Element({0, 0}, {0, 0}, {}, {10, 10});
    UiElement* front = Element({0, 0}, {0, 0}, {}, {10, 10});
    back->sortOrder = 0;
    // Front leads with -1, then its children by their own orders, -5 before 0. Back would come
    // next with 0, but being disabled it leaves its place to backKid.
    front->sortOrder = -1;  // made later but sorted first
    UiElement* kidLate = Element({0, 0}, {0, 0}, {}, {10, 10}, front->gameObject());
    UiElement* kidEarly = Element({0, 0}, {0, 0}, {}, {10, 10}, front->gameObject());
    kidEarly->sortOrder = -5;  // a child's order counts among its siblings only
    UiElement* off = Element({0, 0}, {0, 0}, {}, {10, 10});
    off->gameObject()->SetActive(false);
    back->enabled = false;  // a disabled element is skipped, its children are not
    UiElement* backKid = Element({0, 0}, {0, 0}, {}, {10, 10}, back->gameObject());
    EXPECT_EQ(UiElement::InDrawOrder(scene()), (std::vector<UiElement*>{front, kidEarly, kidLate, backKid}));
}

// The order is worked out again after any change to what it depends on, and only then.
TEST_F(UiLayoutTest, DrawOrderFollowsEveryChangeToTheTree) {
    // Equal sort orders fall back to the order of creation. When the group moves under b, c still
    // comes before d because it was made first, and g, made later than both, comes after d.
    UiElement* a = Element({0, 0}, {0, 0}, {}, {10, 10});
    UiElement* b = Element({0, 0}, {0, 0}, {}, {10, 10});
    b->sortOrder = 1;
    GameObject* group = scene().Create("group", a->gameObject());
    UiElement* c = Element({0, 0}, {0, 0}, {}, {10, 10}, group);
    UiElement* d = Element({0, 0}, {0, 0}, {}, {10, 10}, b->gameObject());
    UiElement* g = nullptr;  // made on the group by a change below
    UiElement* e = nullptr;  // a root made by a change below
    using Order = std::vector<UiElement*>;
    EXPECT_EQ(UiElement::InDrawOrder(scene()), (Order{a, c, b, d}));
    struct Case {
        const char* what;
        std::function<void()> change;
        // Addresses of the variables rather than their values, since g and e are still null while
        // the table is built. They are read after the row's change has run.
        std::vector<UiElement**> want;
    } cases[] = {
        {"a root's sort order", [&] { b->sortOrder = -1; }, {&b, &d, &a, &c}},
        {"a plain object above an element moves to another parent",
         [&] { group->transform().SetParent(&b->transform()); },
         {&b, &c, &d, &a}},
        {"that plain object becomes an element",
         [&] { g = group->AddComponent<UiElement>(); },
         {&b, &d, &g, &c, &a}},
        {"disabled", [&] { d->enabled = false; }, {&b, &g, &c, &a}},
        {"deactivated", [&] { group->SetActive(false); }, {&b, &a}},
        {"reactivated", [&] { group->SetActive(true); }, {&b, &g, &c, &a}},
        {"a parent element goes: its children hang on the next one up",
         [&] { scene().Destroy(static_cast<Component*>(g)); },
         {&b, &c, &a}},
        {"a new root",
         [&] {
             // The new root shares sort order 0 with a, and being younger it goes last.
             e = Element({0, 0}, {0, 0}, {}, {10, 10});
         },
         {&b, &c, &a, &e}},
        {"an element moved to the top",
         [&] { c->gameObject()->transform().SetParent(nullptr); },
         {&b, &a, &c, &e}},
        {"a child's sort order among its siblings",
         [&] {
             // Three changes before one query: d comes back with order 0, c returns under b, and
             // its -2 puts it ahead of d.
             d->enabled = true;
             c->gameObject()->transform().SetParent(&b->transform());
             c->sortOrder = -2;
         },
         {&b, &c, &d, &a, &e}},
    };
    for (const Case& k : cases) {
        k.change();
        Order want;
        for (UiElement** w : k.want) want.push_back(*w);
        EXPECT_EQ(UiElement::InDrawOrder(scene()), want) << k.what;
        // Nothing has changed since the last call, so an order that was kept must match the one
        // just worked out.
        EXPECT_EQ(UiElement::InDrawOrder(scene()), want) << k.what << ", asked again";
    }
    // Lets the pending destruction of g be carried out. From here on g must not be used, and the
    // order must stay as it was.
    Frames(1);
    EXPECT_EQ(UiElement::InDrawOrder(scene()), (Order{b, c, d, a, e})) << "after the removal point";
}

TEST_F(UiLayoutTest, RaycastFindsTheTopmostLiveTarget) {
    // The two squares overlap from 100 to 200 on both axes, so {150, 150} lies in both and {50,
    // 50} in the first alone.
    UiElement* below = Element({0, 0}, {0, 0}, {0, 0}, {200, 200});
    UiElement* above = Element({0, 0}, {0, 0}, {100, 100}, {200, 200});
    struct Case {
        const char* what;
        // The changes add up. The first square is still lifted by its sort order when it stops
        // being a target, so reaching the other one there proves that the flag alone lets the ray
        // through.
        std::function<void()> change;
        glm::vec2 point;
        UiElement* want;
    } cases[] = {
        {"overlap: the later one", [] {}, {150, 150}, above},
        {"only the first", [] {}, {50, 50}, below},
        {"right edge is outside", [] {}, {200, 50}, nullptr},
        {"nothing there", [] {}, {900, 900}, nullptr},
        {"sort order lifts the first", [&] { below->sortOrder = 1; }, {150, 150}, below},
        {"not a target: falls through", [&] { below->raycastTarget = false; }, {150, 150}, above},
        {"inactive: ignored", [&] { above->gameObject()->SetActive(false); }, {150, 150}, nullptr},
        {"destroyed: ignored at once",
         [&] {
             // Switched on again first, so that the miss comes from the destruction and not from
             // the inactive state of the row before. No frame runs in between.
             above->gameObject()->SetActive(true);
             scene().Destroy(above->gameObject());
         },
         {150, 150},
         nullptr},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(UiElement::RaycastAt(c.point), c.want) << c.what;
        EXPECT_EQ(UiElement::AnyRaycastTargetAt(c.point), c.want != nullptr) << c.what;
    }
}

TEST_F(UiLayoutTest, ElementsOfAnotherSceneAreNotHit) {
    Element({0, 0}, {0, 0}, {0, 0}, {200, 200});
    // The queries take no scene and look in the current engine. In the fixture's own scene the
    // point {50, 50} would hit the element.
    Engine other;  // becomes current; its scene is empty
    EXPECT_FALSE(UiElement::AnyRaycastTargetAt({50, 50}));
}

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area,
// with the modulo closing the ring. The sign depends on the winding, which differs between the two
// sweep directions, so it is dropped. An empty list gives 0.
double PolygonArea(const std::vector<glm::vec2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return std::abs(a) * 0.5;
}

TEST(UiImageFill, RadialSweepCoversTheFillShareOfAnyRectangle) {
    // Three times as wide as high, so that a sweep measured in real angles would miss the expected
    // shares.
    const RectF wide{10, 20, 300, 100};
    const double full = 300.0 * 100.0;
    // In the rectangle's own square space a sweep of angle t from the top covers tan(t)/8 of it up to
    // the first corner (t = 45 degrees), and exactly its share at every eighth.
    struct Case {
        // A fill of 0.1 turns by 36 degrees, and tan(36 degrees) / 8 is about 0.0908, not 0.1.
        // Fills outside 0 to 1 are clamped: -2 covers nothing and 3 covers the whole rectangle.
        float fill;
        double share;
    } cases[] = {{0.f, 0.0},      {0.1f, std::tan(0.2 * 3.14159265358979) / 8},
                 {0.125f, 0.125}, {0.25f, 0.25},
                 {0.5f, 0.5},     {0.625f, 0.625},
                 {0.875f, 0.875}, {1.f, 1.0},
                 {-2.f, 0.0},     {3.f, 1.0}};
    for (const Case& c : cases)
        for (auto origin : {UiImage::FillOrigin::Top, UiImage::FillOrigin::Left, UiImage::FillOrigin::Bottom})
            for (bool cw : {true, false}) {
                auto poly = UiImage::RadialFillPolygon(wide, c.fill, origin, cw);
                EXPECT_NEAR(poly.empty() ? 0 : PolygonArea(poly) / full, c.share, 1e-4)
                    << "fill " << c.fill << " origin " << int(origin) << " cw " << cw;
                for (glm::vec2 p : poly) {
                    EXPECT_GE(p.x, wide.x - 1e-3f);
                    EXPECT_LE(p.x, wide.x + wide.w + 1e-3f);
                }
            }
}

}  // namespace
}  // namespace lumo::test
