#include <gtest/gtest.h>

#include "platform/UiImage.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

class UiLayoutTest : public EngineTest {
protected:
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
    UiElement* child = Element({1, 1}, {0, 0}, {0, 0}, {10, 10}, parent->gameObject());
    EXPECT_EQ(child->ParentElement(), parent);
    EXPECT_EQ(child->ScreenRect(), (RectF{250, 250, 10, 10}));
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

TEST_F(UiLayoutTest, RaycastFindsTheTopmostLiveTarget) {
    UiElement* below = Element({0, 0}, {0, 0}, {0, 0}, {200, 200});
    UiElement* above = Element({0, 0}, {0, 0}, {100, 100}, {200, 200});
    struct Case {
        const char* what;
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
    Engine other;  // becomes current; its scene is empty
    EXPECT_FALSE(UiElement::AnyRaycastTargetAt({50, 50}));
}

double PolygonArea(const std::vector<glm::vec2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return std::abs(a) * 0.5;
}

TEST(UiImageFill, RadialSweepCoversTheFillShareOfAnyRectangle) {
    const RectF wide{10, 20, 300, 100};
    const double full = 300.0 * 100.0;
    // In the rectangle's own square space a sweep of angle t from the top covers tan(t)/8 of it up to
    // the first corner (t = 45 degrees), and exactly its share at every eighth.
    struct Case {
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
