/*
 * Draws small scenes off screen and compares the pixels read back with expected colours. A test
 * usually adds objects, calls Render and samples points through AtWorld or At, while others read
 * the backend's upload and texture counters to see what was cached. The world maps to the canvas
 * at 100 pixels per unit, with the world origin at (540, 960) and canvas y growing downward. Two
 * tests skip the scene and draw on the backend between BeginFrame and EndFrame. The FontCache
 * tests use no fixture and share one cache with the labels, so what ran earlier can affect its
 * counts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"
#include "platform/FontCache.h"
#include "platform/LineRenderer.h"
#include "platform/TextLabel.h"
#include "platform/UiImage.h"

namespace lumo::test {
namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1},
    kMagenta{1, 0, 1, 1};

// 52 x 52: left half red, right half blue.
SpritePtr HalfAndHalf() {
    auto s = std::make_shared<Sprite>();
    s->image = std::make_shared<Image>(52, 52, kBlue);
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 26; ++x) s->image->SetPixel(x, y, kRed);
    return s;
}

// Places the objects apart on one canvas, draws them once and then samples points inside and,
// where it matters, just outside a sprite. A 52 px sprite reaches 0.26 units from its centre, so
// 0.4 units to the right of the red one is background already.
TEST_F(RenderTest, SpritesCoverWhereTheyProjectAndNothingElse) {
    AddSprite(Solid(kRed), {-3, 5, 0});
    AddSprite(Solid(kGreen), {2, -4, 0})->transform().localScale = {3, 3, 1};
    AddSprite(Solid(Color::White()), {0, 0, 0})->color = kBlue;
    AddSprite(Solid(Color::White()), {-3, -5, 0})->color = Color::White().WithAlpha(0.5f);
    auto* pivoted = AddSprite(Solid(kYellow), {3, 3, 0});
    pivoted->sprite->pivot = {0, 0};  // bottom left on the position
    auto* mirrored = AddSprite(Solid(kYellow), {3, 0, 0});
    mirrored->sprite->pivot = {0, 0};
    mirrored->flipX = true;  // mirrored about the pivot: now it reaches left
    GameObject* parent = scene().Create("parent");
    parent->transform().localPosition = {-2, 2, 0};
    parent->transform().localScale = {2, 2, 1};
    auto* child = AddSprite(Solid(kMagenta), {0.5f, 0, 0}, "child");
    // With false the child keeps its local position, which the parent then scales: -2 + 2 x 0.5 =
    // -1. It is 104 px wide and covers x from -1.52 to -0.48, so the sample at -0.6 is hit only if
    // the scale of 2 reaches its size; unscaled it would end at -0.74.
    child->transform().SetParent(&parent->transform(), false);
    AddSprite(Solid(kGreen), {3, -2, 0})->gameObject()->SetActive(false);
    AddSprite(Solid(kGreen), {3, -6, 0})->enabled = false;

    Render();
    const Color bg = Background();
    const Color halfWhite = Color::Lerp(bg, Color::White(), 0.5f).WithAlpha(1);
    struct Sample {
        const char* what;
        glm::vec3 world;
        Color want;
    } samples[] = {
        {"red centre", {-3, 5, 0}, kRed},
        {"40 px right of the red one", {-2.6f, 5, 0}, bg},
        {"scaled green, 60 px from its centre", {2.6f, -4, 0}, kGreen},
        {"beyond the scaled green", {2.9f, -4, 0}, bg},
        {"white tinted blue", {0, 0, 0}, kBlue},
        {"half transparent white", {-3, -5, 0}, halfWhite},
        {"above right of the bottom-left pivot", {3.2f, 3.2f, 0}, kYellow},
        {"below left of the bottom-left pivot", {2.8f, 2.8f, 0}, bg},
        {"flipped about its pivot: up left", {2.8f, 0.2f, 0}, kYellow},
        {"flipped about its pivot: not up right", {3.2f, 0.2f, 0}, bg},
        {"child at its parent's scale", {-0.6f, 2, 0}, kMagenta},
        {"inactive object", {3, -2, 0}, bg},
        {"disabled renderer", {3, -6, 0}, bg},
        {"empty corner", {-5, 9, 0}, bg},
    };
    for (const Sample& s : samples) EXPECT_TRUE(Near(AtWorld(s.world), s.want)) << s.what;
    // 52 picture pixels at 100 per unit are 52 canvas pixels, not one fewer from rounding down.
    const int row = int(Project({-3, 5, 0}).y);
    // Counts along the row through the red sprite's centre; no other object crosses that row, so
    // the count is the sprite's drawn width.
    int covered = 0;
    for (int x = 0; x < frame->width(); ++x) covered += Near(frame->GetPixel(x, row), kRed) ? 1 : 0;
    EXPECT_EQ(covered, 52);
}

// Draws the two-coloured sprite once per case and samples 13 px to both sides of its centre, the
// middle of each 26 px half. Swapped colours mean the picture was mirrored or turned; the same
// colours mean it was not, or that two changes cancelled.
TEST_F(RenderTest, FlipRotationAndUprightTurnThePicture) {
    struct Case {
        const char* what;
        bool flipX, flipY, upright;
        float scaleX, angle;
        Color left, right;  // 13 px either side of the centre (above and below for the quarter turn)
        bool vertical;
    } cases[] = {
        {"plain", false, false, false, 1, 0, kRed, kBlue, false},
        {"flipX", true, false, false, 1, 0, kBlue, kRed, false},
        {"flipY keeps left and right", false, true, false, 1, 0, kRed, kBlue, false},
        {"negative x scale", false, false, false, -1, 0, kBlue, kRed, false},
        {"flipX and negative scale cancel", true, false, false, -1, 0, kRed, kBlue, false},
        {"half turn", false, false, false, 1, 180, kBlue, kRed, false},
        {"half turn, upright", false, false, true, 1, 180, kRed, kBlue, false},
        {"quarter turn anticlockwise: left goes down", false, false, false, 1, 90, kBlue, kRed, true},
    };
    std::vector<glm::vec3> at;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Integer division makes the rows: cases 0 to 4 stand at y 6 with x from -4 to 4, cases 5
        // to 7 at y 3.
        glm::vec3 p{-4.f + 2.f * float(i % 5), 6.f - 3.f * float(i / 5), 0};
        auto* r = AddSprite(HalfAndHalf(), p);
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        r->upright = c.upright;
        r->transform().localScale.x = c.scaleX;
        r->transform().Rotate({0, 0, 1}, c.angle);
        at.push_back(p);
    }
    Render();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        glm::vec2 centre = Project(at[i]);
        // Canvas y grows downward, so (0, -13) is above the centre. After an anticlockwise quarter
        // turn the red left half points down, so blue is expected above and red below.
        glm::vec2 d = c.vertical ? glm::vec2(0, -13) : glm::vec2(-13, 0);  // "left" is up for the turned one
        EXPECT_TRUE(Near(At(centre + d), c.left)) << c.what;
        EXPECT_TRUE(Near(At(centre - d), c.right)) << c.what;
    }
}

// Puts a red and a blue sprite of the same size on the same spot per case, so the colour seen is
// the one drawn last. Blue is made later and wins a tie, so a red result shows that layer, order
// or depth was compared before creation.
TEST_F(RenderTest, SortingLayerThenOrderThenDepthThenCreation) {
    struct Case {
        const char* what;
        int layerA, orderA;
        float zA;
        int layerB, orderB;
        float zB;
        Color top;  // A is red and made first, B is blue
    } cases[] = {
        {"higher layer wins over order", 1, 0, 0, 0, 10, 0, kRed},
        {"lower layer loses", -1, 5, 0, 0, 0, 0, kBlue},
        {"higher order in one layer", 0, 2, 0, 0, 1, 0, kRed},
        {"nearer (smaller z) in one order", 0, 0, -1, 0, 0, 0, kRed},
        {"farther is drawn first", 0, 0, 1, 0, 0, 0, kBlue},
        {"all equal: made later on top", 0, 0, 0, 0, 0, 0, kBlue},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Has to match the formula in the checking loop below, which works the positions out
        // again.
        float x = -3.f + 2.f * float(i % 4), y = 4.f - 3.f * float(i / 4);
        auto* a = AddSprite(Solid(kRed), {x, y, c.zA});
        a->sortingLayer = c.layerA;
        a->sortingOrder = c.orderA;
        auto* b = AddSprite(Solid(kBlue), {x, y, c.zB});
        b->sortingLayer = c.layerB;
        b->sortingOrder = c.orderB;
    }
    Render();
    for (size_t i = 0; i < std::size(cases); ++i) {
        float x = -3.f + 2.f * float(i % 4), y = 4.f - 3.f * float(i / 4);
        EXPECT_TRUE(Near(AtWorld({x, y, 0}), cases[i].top)) << cases[i].what;
    }
}

// Checks points just inside and just outside bands 0.2 units (20 px) wide, so the edge lies 10 px
// from the middle line. At a corner, a point belongs to the rounding when it is within 0.1 of the
// corner: (1.95, 5.95) is 0.071 from (2, 6) and is drawn, while (1.91, 5.91) is 0.127 away and is
// not, though a square corner would cover it.
TEST_F(RenderTest, LinesAreBandsOfTheirWidthWithRoundedSharpCorners) {
    auto addLine = [&](std::vector<glm::vec3> pts, float width, bool loop, Color c) {
        auto* l = scene().Create("line")->AddComponent<LineRenderer>();
        l->points = std::move(pts);
        l->width = width;
        l->loop = loop;
        l->color = c;
        return l;
    };
    addLine({{-2, -7, 0}, {2, -7, 0}}, 0.2f, false, kGreen);
    const std::vector<glm::vec3> square{{2, 6, 0}, {4, 6, 0}, {4, 8, 0}, {2, 8, 0}};
    addLine(square, 0.2f, true, kYellow);
    std::vector<glm::vec3> open = square;
    for (auto& p : open) p.x -= 5;
    addLine(open, 0.2f, false, kYellow);
    // A line in its object's space follows the object.
    auto* local = addLine({{-0.5f, 0, 0}, {0.5f, 0, 0}}, 0.2f, false, kMagenta);
    local->useWorldSpace = false;
    local->transform().localPosition = {0, -3, 0};
    // Turned by 90 degrees about its object, the line runs from y -3.5 to -2.5 at x 0. The sample
    // at y -2.6 is then on it, and the one 0.4 to the right is not.
    local->transform().Rotate({0, 0, 1}, 90);

    Render();
    const Color bg = Background();
    struct Sample {
        const char* what;
        glm::vec3 world;
        Color want;
    } samples[] = {
        {"on the straight line", {0, -7, 0}, kGreen},
        {"7 px off its middle", {0, -6.93f, 0}, kGreen},
        {"14 px off its middle", {0, -6.86f, 0}, bg},
        {"past its end", {2.15f, -7, 0}, bg},
        {"loop, bottom edge", {3, 6, 0}, kYellow},
        {"loop, right edge", {4, 7, 0}, kYellow},
        {"loop, closing edge", {2, 7, 0}, kYellow},
        {"loop, inside", {3, 7, 0}, bg},
        {"loop, rounded outer corner", {1.95f, 5.95f, 0}, kYellow},
        {"loop, start of the rounded corner", {1.925f, 5.984f, 0}, kYellow},
        {"loop, no square corner", {1.91f, 5.91f, 0}, bg},
        {"open line, no closing edge", {-3, 7, 0}, bg},
        {"open line, last edge", {-2, 8, 0}, kYellow},
        {"open line, no seam where the bend meets the band", {-1.005f, 8.05f, 0}, kYellow},
        {"local line turned upright", {0, -2.6f, 0}, kMagenta},
        {"local line not left lying", {0.4f, -3, 0}, bg},
    };
    for (const Sample& s : samples) EXPECT_TRUE(Near(AtWorld(s.world), s.want)) << s.what;
}

TEST_F(RenderTest, AWideCurvedBandHasNoGaps) {
    // A stretch of a smoothed track: where its segments lie nearly level, corners rounded to whole
    // pixels once lined up so that the software renderer filled a wrong rectangle and left a wedge out.
    auto* l = scene().Create("band")->AddComponent<LineRenderer>();
    l->points = {
        {-1.5698f, 1.9149f, 0}, {-1.4751f, 2.0632f, 0}, {-1.3765f, 2.1995f, 0}, {-1.2751f, 2.3224f, 0},
        {-1.1694f, 2.4326f, 0}, {-1.0588f, 2.5310f, 0}, {-0.9449f, 2.6170f, 0}, {-0.8290f, 2.6900f, 0},
        {-0.7127f, 2.7497f, 0}, {-0.5960f, 2.7956f, 0}, {-0.4767f, 2.8278f, 0}, {-0.3561f, 2.8470f, 0},
        {-0.2356f, 2.8533f, 0}, {-0.1168f, 2.8471f, 0}, {-0.0009f, 2.8281f, 0}, {0.1124f, 2.7896f, 0},
        {0.2240f, 2.7356f, 0},  {0.3346f, 2.6731f, 0},  {0.4451f, 2.6092f, 0},  {0.5562f, 2.5507f, 0}};
    l->width = 0.74f;
    l->color = kBlue;
    Render();
    // Everything within 30 px of the middle line (the band is 74 px wide) is covered.
    int gaps = 0;
    for (size_t i = 0; i + 1 < l->points.size(); ++i) {
        glm::vec2 a = Project(l->points[i]), b = Project(l->points[i + 1]);
        // The segment's unit normal: (b - a) turned a quarter, so n * d steps whole pixels across
        // the band.
        glm::vec2 n = glm::normalize(glm::vec2(a.y - b.y, b.x - a.x));
        // Stepping t from 0.05 by 0.1 gives nine places per segment, and d gives 61 across it. The
        // last 7 px of the 37 px half width are left out, so edge rounding does not count as a
        // gap.
        for (float t = 0.05f; t < 0.9f; t += 0.1f)
            for (float d = -30; d <= 30; d += 1) gaps += Near(At(a + (b - a) * t + n * d), kBlue) ? 0 : 1;
    }
    EXPECT_EQ(gaps, 0);
}

// Bounds of the bright pixels of a frame inside a canvas box.
struct Bounds {
    // The start values are an inverted box, so the first pixel found replaces all four, and maxX
    // stays -1 when none is. Both ends are inclusive: a box one pixel wide has maxX equal to minX.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};
// Scans the box with x1 and y1 excluded and clips it to the image, so callers may pass a strip
// that runs past the frame. The lit test decides which colour counts, which lets white and red
// labels in one frame be measured apart.
Bounds Bright(const Image& img, int x0, int y0, int x1, int y1, std::function<bool(Color)> lit) {
    Bounds b;
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x)
            if (lit(img.GetPixel(x, y))) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
    return b;
}

// Finds text by the box around its coloured pixels and compares the edge named by the alignment
// with the label's position, or with its rectangle on the canvas. The tolerance of 8 px leaves
// room for blank space beside the glyphs. World labels come out white and canvas labels red, so
// the two sets do not mix.
TEST_F(RenderTest, TextLabelsAlignOnTheirPositionInTheWorldAndInsideUiRectangles) {
    struct Case {
        TextLabel::Alignment align;
        float y;
    } cases[] = {
        {TextLabel::Alignment::Left, 6}, {TextLabel::Alignment::Center, 3}, {TextLabel::Alignment::Right, 0}};
    for (const Case& c : cases) {
        GameObject* o = scene().Create("label");
        o->transform().localPosition = {0, c.y, 0};
        auto* t = o->AddComponent<TextLabel>("Lumo 123", 60.f);
        t->alignment = c.align;
    }
    std::vector<UiElement*> boxes;
    for (const Case& c : cases) {
        GameObject* ui = scene().Create("ui label");
        auto* box = ui->AddComponent<UiElement>();
        // Anchor y 1 is the bottom of the canvas here, and the pivot puts the box's bottom edge on
        // the anchored point. With position -100 the first box spans 1920 - 100 - 80 = 1740 to
        // 1820; the next two sit 100 px higher each, leaving 20 px between neighbours.
        box->anchor = {0.5f, 1.f};
        box->pivot = {0.5f, 1.f};
        box->size = {600, 80};
        box->position = {0, -100.f * (1 + float(boxes.size()))};
        ui->AddComponent<TextLabel>("Score 42", 50.f, kRed)->alignment = c.align;
        boxes.push_back(box);
    }
    // The same centred label in a box at twice the scale.
    GameObject* big = scene().Create("big ui label");
    auto* bigBox = big->AddComponent<UiElement>();
    bigBox->anchor = {0.5f, 0.5f};
    bigBox->size = {600, 80};
    bigBox->position = {0, 300};
    big->transform().localScale = {2, 2, 1};
    big->AddComponent<TextLabel>("Score 42", 50.f, kRed);

    Render();
    auto white = [](Color p) { return p.r > 0.6f && p.g > 0.6f && p.b > 0.6f; };
    for (const Case& c : cases) {
        glm::vec2 p = Project({0, c.y, 0});
        Bounds b = Bright(*frame, 0, int(p.y) - 60, 1080, int(p.y) + 60, white);
        ASSERT_FALSE(b.empty()) << int(c.align);
        EXPECT_GT(b.maxX - b.minX, 150) << "eight glyphs at 60 px";
        EXPECT_LE(b.maxY - b.minY, 70) << "one line";
        EXPECT_NEAR((b.minY + b.maxY) * 0.5f, p.y, 12) << "centred on the position vertically";
        const float edge = c.align == TextLabel::Alignment::Left    ? float(b.minX)
                           : c.align == TextLabel::Alignment::Right ? float(b.maxX)
                                                                    : (b.minX + b.maxX) * 0.5f;
        EXPECT_NEAR(edge, p.x, 8) << "the aligned edge sits on the position";
    }
    EXPECT_EQ(boxes[0]->ScreenRect(), (RectF{240, 1740, 600, 80}));
    auto red = [](Color p) { return p.r > 0.6f && p.g < 0.2f && p.b < 0.2f; };
    for (size_t i = 0; i < boxes.size(); ++i) {
        RectF r = boxes[i]->ScreenRect();
        Bounds b = Bright(*frame, 0, int(r.y), 1080, int(r.y + r.h), red);
        ASSERT_FALSE(b.empty()) << i;
        EXPECT_GT(b.maxX - b.minX, 120) << i;
        const float edge = cases[i].align == TextLabel::Alignment::Left ? b.minX - r.x
                           : cases[i].align == TextLabel::Alignment::Right
                               ? r.x + r.w - b.maxX
                               : (b.minX + b.maxX) * 0.5f - r.center().x;
        EXPECT_NEAR(edge, 0, 8) << "aligned inside the rectangle " << i;
        EXPECT_NEAR((b.minY + b.maxY) * 0.5f, r.center().y, 12) << i;
    }
    RectF br = bigBox->ScreenRect();
    Bounds big2 = Bright(*frame, 0, int(br.y), 1080, int(br.y + br.h), red);
    RectF r1 = boxes[1]->ScreenRect();
    Bounds big1 = Bright(*frame, 0, int(r1.y), 1080, int(r1.y + r1.h), red);
    ASSERT_FALSE(big2.empty());
    EXPECT_NEAR(float(big2.maxX - big2.minX) / float(big1.maxX - big1.minX), 2.f, 0.15f)
        << "scaled with its box";
    // Canvas labels are not drawn a second time in the world (their objects sit at the world origin).
    EXPECT_TRUE(Bright(*frame, 340, 900, 740, 1020, red).empty());
}

// Compares picture pointers: the same pointer means the label reused its picture. The variables
// first and second keep the earlier pictures alive, so a new one cannot get an old one's address
// by chance.
TEST_F(RenderTest, LabelPicturesAreMadeAgainOnlyWhenTheTextChanges) {
    auto* t = scene().Create("label")->AddComponent<TextLabel>("1200", 48.f);
    ImagePtr first = t->Rasterized();
    ASSERT_TRUE(first);
    t->color = kRed;  // colour is a tint, not a new picture
    EXPECT_EQ(t->Rasterized(), first);
    t->text = "1300";
    ImagePtr second = t->Rasterized();
    EXPECT_NE(second, first);
    t->bold = true;
    ImagePtr bold = t->Rasterized();
    ASSERT_TRUE(bold);
    EXPECT_GT(bold->width(), second->width());
    t->text = "1300\n1400";
    EXPECT_GT(t->Rasterized()->height(), int(1.5f * second->height()));
    t->text = "";
    EXPECT_FALSE(t->Rasterized());
}

// Words painted into another picture are not kept; a label's are, for the next label with them.
TEST(FontCacheTest, OnlySharedTextPicturesAreKept) {
    FontCache& fonts = FontCache::Instance();
    const size_t before = fonts.cachedPictures();
    // The last argument false asks for a picture that is not kept in the cache; leaving it out, as
    // below, asks for a shared one.
    ImagePtr own = fonts.Rasterize("Painted into a banner", 40, true, 0, FontCache::Align::Center, false);
    ASSERT_NE(own, nullptr);
    EXPECT_GT(own->width(), 0);
    EXPECT_EQ(fonts.cachedPictures(), before);
    // Adding a kept picture may let go of unheld ones other tests left, so the count is not
    // compared again: a label that got the banner's own copy would mean it had been kept.
    ImagePtr shared = fonts.Rasterize("Painted into a banner", 40, true, 0, FontCache::Align::Center);
    EXPECT_NE(shared, own) << "the banner's copy was kept";
    EXPECT_EQ(shared->pixels(), own->pixels()) << "the same words either way";
    EXPECT_EQ(fonts.Rasterize("Painted into a banner", 40, true, 0, FontCache::Align::Center), shared);
}

// Texts no label holds any more are let go once they add up, however few they are.
TEST(FontCacheTest, UnheldTextPicturesAreLetGoPastABudget) {
    FontCache& fonts = FontCache::Instance();
    // This pointer keeps the picture in use during the loop. Getting the same pointer at the end
    // shows it was not dropped and drawn again.
    ImagePtr held = fonts.Rasterize("held", 120, true, 0, FontCache::Align::Center);
    size_t most = 0;
    for (int i = 0; i < 200; ++i) {
        // The result is dropped at once, so the test holds none of these pictures. The number
        // changes each round, making 200 different texts; the largest count seen has to stay under
        // 100, which shows that older ones were released while the loop ran.
        fonts.Rasterize("score " + std::to_string(100000 + i), 120, true, 0, FontCache::Align::Center);
        most = std::max(most, fonts.cachedPictures());
    }
    EXPECT_LT(most, 100u) << "a counting score does not pile up its pictures";
    EXPECT_EQ(fonts.Rasterize("held", 120, true, 0, FontCache::Align::Center), held) << "a held one stays";
}

// Shrink-to-fit measures a text at several sizes: that opens no font per size, and each size
// measures as the font that draws it does.
TEST(FontCacheTest, MeasuringOpensNoFontPerSize) {
    FontCache& fonts = FontCache::Instance();
    struct Case {
        const char* text;
        int px;
        bool bold;
    };
    // The size and weight pairs differ from one another, and a new one must not be drawn earlier
    // elsewhere in this process, or its font could already be open and the count would not rise by
    // one. The French text is split into two literals because \xA9 followed by e would be read as
    // one longer hex escape.
    const Case cases[] = {{"Level complete!", 37, true},
                          {"Score 12 345", 53, false},
                          {"\xC3\x89toiles gagn\xC3\xA9"
                           "es",
                           71, true},
                          {"ggg WWW", 19, false},
                          {"Level complete!", 38, true}};
    for (const Case& c : cases) {
        const size_t open = fonts.openFonts();
        // Measured before the font of this size is open, and again after Rasterize has opened it.
        // Both answers have to agree, with each other and with the drawn width, or text fitted by
        // measuring would not fit when drawn.
        const int width = fonts.TextWidth(c.text, c.px, c.bold);
        const int height = fonts.LineHeight(c.px, c.bold);
        const int skip = fonts.LineSkip(c.px, c.bold);
        EXPECT_GT(width, 0) << c.text;
        EXPECT_EQ(fonts.openFonts(), open) << c.text << " at " << c.px;

        ImagePtr drawn = fonts.Rasterize(c.text, c.px, c.bold, 0, FontCache::Align::Left, false);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(fonts.openFonts(), open + 1) << c.text << " at " << c.px;
        EXPECT_EQ(drawn->width(), width) << c.text << " at " << c.px;
        EXPECT_EQ(fonts.TextWidth(c.text, c.px, c.bold), width) << c.text << " at " << c.px;
        EXPECT_EQ(fonts.LineHeight(c.px, c.bold), height) << c.px;
        EXPECT_EQ(fonts.LineSkip(c.px, c.bold), skip) << c.px;
    }
}

TEST_F(RenderTest, TheUiCanvasDrawsOverTheWorld) {
    // Nearer and with a high sorting order, the sprite still has to lie under the panel. It
    // reaches 150 px from the centre and the panel 50, so the point 100 px to the right shows red.
    AddSprite(Solid(kRed, 300, 300), {0, 0, -5})->sortingOrder = 1000;
    auto* img = scene().Create("panel")->AddComponent<UiImage>();
    img->size = {100, 100};
    img->color = kGreen;
    Render();
    EXPECT_TRUE(Near(At({540, 960}), kGreen));
    EXPECT_TRUE(Near(At({540 + 100, 960}), kRed));
}

// Checks the centre of each image quadrant, 50 px out both ways, against a bit mask of those that
// should be lit. A clockwise radial fill of 0.25 from the top covers the top right quadrant;
// anticlockwise it covers the top left.
TEST_F(RenderTest, UiImagesShowTheirFillAmount) {
    enum { TL = 1, TR = 2, BL = 4, BR = 8 };
    using M = UiImage::FillMethod;
    using O = UiImage::FillOrigin;
    struct Case {
        const char* what;
        M method;
        O origin;
        float fill;
        bool clockwise;
        bool textured;
        int lit;  // quadrants that show colour
    } cases[] = {
        {"horizontal half", M::Horizontal, O::Default, 0.5f, true, false, TL | BL},
        {"horizontal half from the right", M::Horizontal, O::Right, 0.5f, true, false, TR | BR},
        {"vertical half", M::Vertical, O::Default, 0.5f, true, false, BL | BR},
        {"vertical half from the top", M::Vertical, O::Top, 0.5f, true, false, TL | TR},
        {"radial quarter", M::Radial360, O::Default, 0.25f, true, false, TR},
        {"radial quarter anticlockwise", M::Radial360, O::Top, 0.25f, false, false, TL},
        {"radial half from the left", M::Radial360, O::Left, 0.5f, true, false, TL | TR},
        {"radial three quarters", M::Radial360, O::Default, 0.75f, true, false, TR | BR | BL},
        {"radial full", M::Radial360, O::Default, 1.f, true, false, TL | TR | BL | BR},
        {"empty", M::Horizontal, O::Default, 0.f, true, false, 0},
        {"over-full clamps", M::Vertical, O::Default, 7.f, true, false, TL | TR | BL | BR},
        {"sprite, horizontal half", M::Horizontal, O::Default, 0.5f, true, true, TL | BL},
        {"sprite, radial quarter", M::Radial360, O::Default, 0.25f, true, true, TR},
        {"sprite, horizontal half from the right", M::Horizontal, O::Right, 0.5f, true, true, TR | BR},
    };
    const Color c = Color::FromRgba8(255, 128, 0);
    // Kept for the sampling loop and for the last check. The final case shows the right half of a
    // 200 px sprite: cropped, the point 25 px right of the centre is blue, while a whole picture
    // squeezed into those 100 px would show red there.
    std::vector<glm::vec2> centres;
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* img = scene().Create("fill")->AddComponent<UiImage>();
        img->anchor = {0, 0};
        img->size = {200, 200};
        img->position = {150.f + 250.f * float(i % 4), 150.f + 250.f * float(i / 4)};
        img->fillMethod = cases[i].method;
        img->fillOrigin = cases[i].origin;
        img->fillAmount = cases[i].fill;
        img->fillClockwise = cases[i].clockwise;
        if (cases[i].textured)
            img->sprite = HalfAndHalf();
        else
            img->color = c;
        centres.push_back(img->position);
    }
    Render();
    const Color bg = Background();
    const std::pair<int, glm::vec2> quadrants[] = {
        {TL, {-50, -50}}, {TR, {50, -50}}, {BL, {-50, 50}}, {BR, {50, 50}}};
    for (size_t i = 0; i < std::size(cases); ++i)
        for (auto [q, d] : quadrants) {
            // A sprite shows its own picture: red on the left half, blue on the right.
            Color lit = cases[i].textured ? (d.x < 0 ? kRed : kBlue) : c;
            EXPECT_TRUE(Near(At(centres[i] + d), cases[i].lit & q ? lit : bg))
                << cases[i].what << ", quadrant " << q;
        }
    // A partial fill crops the picture rather than squeezing all of it into the filled part.
    EXPECT_TRUE(Near(At(centres.back() + glm::vec2(25, 0)), kBlue));
}

TEST_F(RenderTest, PicturesDrawnSmallAreAveragedNotSampled) {
    // A one-pixel checkerboard drawn at half size: nearest sampling would give pure black or white.
    auto s = std::make_shared<Sprite>();
    s->image = std::make_shared<Image>(104, 104, Color::Black());
    // Starting x at y & 1 shifts odd rows by one, so any 2 x 2 block holds two white and two black
    // pixels and averages to 0.5.
    for (int y = 0; y < 104; ++y)
        for (int x = (y & 1); x < 104; x += 2) s->image->SetPixel(x, y, Color::White());
    // 104 px at 200 per unit is 0.52 units, or 52 canvas pixels: half the picture's size.
    s->pixelsPerUnit = 200;
    AddSprite(s, {0, 0, 0});
    Render();
    for (glm::vec2 d : {glm::vec2(0, 0), glm::vec2(7, -11), glm::vec2(-15, 3)}) {
        Color p = At(glm::vec2(540, 960) + d);
        EXPECT_NEAR(p.r, 0.5f, 0.05f);
        EXPECT_NEAR(p.g, 0.5f, 0.05f);
    }
}

TEST_F(RenderTest, TexturesFollowTheirPictureAndAreDroppedWhenUnused) {
    auto* r = AddSprite(Solid(kRed), {0, 0, 0});
    Render();
    uint64_t uploads = offscreen->textureUploads();
    Render();
    EXPECT_EQ(offscreen->textureUploads(), uploads) << "an unchanged picture is not sent again";
    auto& px = r->sprite->image->mutablePixels();
    // Writes the red and green bytes of each four-byte pixel, turning red into green inside the
    // same image object. The backend has to notice the changed contents, as the pointer stays the
    // same.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 0, px[i + 1] = 255;
    Render();
    EXPECT_EQ(offscreen->textureUploads(), uploads + 1);
    EXPECT_TRUE(Near(AtWorld({0, 0, 0}), kGreen));
    r->enabled = false;
    // A texture is held for a number of unused frames before it goes; the renderer is disabled
    // first so that nothing draws it while this count runs out.
    Frames(int(SdlRenderer::kTextureIdleFrames) + 61);
    EXPECT_EQ(offscreen->cachedTextures(), 0u);
}

// The still layer keeps the pictures' look; their textures go once they are in it, and come back
// when the layer is drawn again.
TEST_F(RenderTest, StillPicturesKeepNoTexturesOnceInTheirLayer) {
    SpriteRenderer* back = AddSprite(Solid(kRed, 300, 300), {0, 0, 0}, "back");
    back->isStatic = true;
    AddSprite(Solid(kGreen), {3, 0, 0}, "live");
    Render();
    EXPECT_TRUE(Near(AtWorld({0, 0, 0}), kRed));
    EXPECT_TRUE(Near(AtWorld({3, 0, 0}), kGreen));
    EXPECT_EQ(offscreen->cachedTextures(), 1u) << "only the live picture's";
    const uint64_t uploads = offscreen->textureUploads();
    Render();
    EXPECT_EQ(offscreen->textureUploads(), uploads) << "the layer is copied, nothing is sent again";
    EXPECT_TRUE(Near(AtWorld({0, 0, 0}), kRed));
    // Moving a static sprite makes the layer out of date. Its texture was dropped, so it has to be
    // sent once more, and it is dropped again afterwards: the number of cached textures returns to
    // 1.
    back->transform().localPosition = {-2, 0, 0};
    Render();
    EXPECT_EQ(offscreen->textureUploads(), uploads + 1)
        << "a moved still picture is drawn into the layer again";
    EXPECT_TRUE(Near(AtWorld({-2, 0, 0}), kRed));
    EXPECT_EQ(offscreen->cachedTextures(), 1u);
}

// A dimming cover over the canvas with an opaque-middled panel on it: the frame is what it would
// be with the cover drawn whole (dim round the panel and under its translucent rim, the plate clean),
// and a panel under the cover is dimmed all over.
TEST_F(RenderTest, ADimmingCoverUnderAnOpaquePanelLooksTheSameAsWhole) {
    const Color plate = Color::FromRgba8(90, 60, 200), rim = Color::FromRgba8(255, 255, 255, 128);
    auto panel = std::make_shared<Sprite>();
    panel->image = std::make_shared<Image>(400, 300, rim);
    for (int y = 20; y < 280; ++y)
        for (int x = 20; x < 380; ++x) panel->image->SetPixel(x, y, plate);
    auto* cover = scene().Create("cover")->AddComponent<UiImage>();
    cover->fillParent = true;
    cover->color = {0.f, 0.f, 0.f, 0.5f};
    cover->sortOrder = 10;
    auto* top = scene().Create("panel")->AddComponent<UiImage>();
    top->sprite = panel;
    top->size = {400.f, 300.f};
    top->sortOrder = 20;
    render->clearColor = Color::FromRgba8(200, 200, 200);
    const Color dimmed = Color::Lerp(render->clearColor, Color::Black(), 0.5f);
    // The expected colours follow the drawing order: 200 is dimmed to 100, and the rim then lays
    // white over it at 128/255, which gives about 178.
    const Color rimOverDimmed = Color::Lerp(dimmed, Color::White(), 128.f / 255.f);
    for (float scale : {1.f, 0.93f}) {
        SCOPED_TRACE(scale);
        top->gameObject()->transform().localScale = glm::vec3(scale, scale, 1.f);
        Render();
        const RectF r = top->ScreenRect();
        const glm::vec2 mid = r.center();
        EXPECT_TRUE(Near(At(mid), plate, 0.01f));
        // The rim shrinks with the panel, to 18.6 px at scale 0.93, so the sample sits 3 px inside
        // the plate at either scale.
        EXPECT_TRUE(Near(At({r.x + 20.f * scale + 3.f, mid.y}), plate, 0.01f)) << "the plate's edge";
        EXPECT_TRUE(Near(At({r.x + 4.f, mid.y}), rimOverDimmed, 0.02f)) << "the rim";
        EXPECT_TRUE(Near(At({r.x - 5.f, mid.y}), dimmed, 0.01f));
        EXPECT_TRUE(Near(At({mid.x, r.y - 5.f}), dimmed, 0.01f));
        EXPECT_TRUE(Near(At({50.f, 50.f}), dimmed, 0.01f));
    }
    // Now below the cover's 10, so the cover is drawn over the panel and halves the plate from
    // (90, 60, 200) to (45, 30, 100).
    top->sortOrder = 5;
    Render();
    EXPECT_TRUE(Near(At(top->ScreenRect().center()), Color::Lerp(plate, Color::Black(), 0.5f), 0.01f));
}

// A frame drawn unseen sends the pictures and draws the still layer, so the first frame shown
// sends nothing.
TEST_F(RenderTest, AnUnshownFrameGetsThePicturesReadyForTheFirstShownOne) {
    SpriteRenderer* back = AddSprite(Solid(kRed, 300, 300), {0, 0, 0}, "back");
    back->isStatic = true;
    AddSprite(Solid(kGreen), {3, 0, 0}, "live");
    // With drawing off, these two frames step the engine but send no textures; the check for 0
    // uploads makes sure the later count of 2 comes from DrawUnshown.
    render->SetDrawing(false);
    Frames(2);
    render->SetDrawing(true);
    EXPECT_EQ(offscreen->textureUploads(), 0u);
    const uint64_t framesBefore = render->framesDrawn();
    render->DrawUnshown(engine);
    // An unshown frame is not counted as drawn, although it did the work of one: one redraw of the
    // still layer and two uploads, one per picture.
    EXPECT_EQ(render->framesDrawn(), framesBefore);
    EXPECT_EQ(render->stillRedraws(), 1u);
    const uint64_t uploads = offscreen->textureUploads();
    EXPECT_EQ(uploads, 2u);
    Render();
    EXPECT_EQ(offscreen->textureUploads(), uploads);
    EXPECT_EQ(render->stillRedraws(), 1u);
    EXPECT_TRUE(Near(AtWorld({0, 0, 0}), kRed));
    EXPECT_TRUE(Near(AtWorld({3, 0, 0}), kGreen));
}

// A picture that is gone takes its textures with it at the next frame.
TEST_F(RenderTest, APictureLetGoTakesItsTexturesAlong) {
    SpriteRenderer* r = AddSprite(Solid(kRed), {0, 0, 0});
    Render();
    ASSERT_EQ(offscreen->cachedTextures(), 1u);
    // The renderer holds the last reference to the sprite, and the sprite the last one to its
    // image, so this destroys the picture. One frame is then enough, without the wait for idle
    // textures.
    r->sprite.reset();
    Render();
    EXPECT_EQ(offscreen->cachedTextures(), 0u);
}

// A translucent rectangle is tiled from a strip in the software renderer: the same colours as a
// blended fill (within a step of rounding), at every size and place, edges included.
TEST_F(RenderTest, TranslucentFillsBlendLikeAFillAtAnySize) {
    const Color under = Color::FromRgba8(200, 120, 40);
    struct Case {
        RectF rect;
        Color color;
    } cases[] = {
        {{0, 0, 1080, 1920}, {0.f, 0.f, 0.f, 0.6f}},
        {{100.4f, 37.6f, 700.f, 33.f}, {0.2f, 0.4f, 1.f, 0.3f}},
        {{-50, 1800, 600, 300}, {1.f, 1.f, 1.f, 0.5f}},
        {{500, 500, 20, 20}, {0.f, 1.f, 0.f, 0.75f}},
    };
    for (const Case& c : cases) {
        offscreen->BeginFrame(under);
        offscreen->FillRect(c.rect, c.color);
        offscreen->EndFrame();
        frame = offscreen->ReadPixels();
        // Edges are rounded to the nearest pixel, and x1 and y1 are the last ones covered. For the
        // second case that is x 100 to 799 and y 38 to 70.
        const int x0 = int(std::lround(c.rect.x)), y0 = int(std::lround(c.rect.y));
        const int x1 = int(std::lround(c.rect.x + c.rect.w)) - 1,
                  y1 = int(std::lround(c.rect.y + c.rect.h)) - 1;
        // For the green case, 0.75 of green over (200, 120, 40) gives about (50, 221, 10).
        const Color want = Color::Lerp(under, c.color.WithAlpha(1.f), c.color.a);
        for (glm::ivec2 p : {glm::ivec2(x0, y0), glm::ivec2(x1, y1), glm::ivec2(x0, y1),
                             glm::ivec2((x0 + x1) / 2, (y0 + y1) / 2)}) {
            if (p.x < 0 || p.y < 0 || p.x >= 1080 || p.y >= 1920) continue;
            EXPECT_TRUE(Near(frame->GetPixel(p.x, p.y), want, 0.01f)) << p.x << "," << p.y;
        }
        for (glm::ivec2 p : {glm::ivec2(x0 - 1, y0), glm::ivec2(x1 + 1, y1), glm::ivec2(x0, y0 - 1),
                             glm::ivec2(x1, y1 + 1)}) {
            // Neighbours off the canvas cannot be read, and the full-canvas case has no others.
            // Pixels outside the rectangle must be untouched, so they are compared exactly.
            if (p.x < 0 || p.y < 0 || p.x >= 1080 || p.y >= 1920) continue;
            EXPECT_EQ(frame->GetPixel(p.x, p.y), under) << "outside " << p.x << "," << p.y;
        }
    }
}

// A picture shown at half size comes from its halved copy; drawn a little larger for a moment
// (a pop-in's overshoot) it keeps to that copy instead of making a full-size one.
TEST_F(RenderTest, APictureBrieflyDrawnOverHalfSizeKeepsItsHalvedCopy) {
    SpriteRenderer* r = AddSprite(Solid(kRed, 400, 400), {0, 0, 0});
    r->transform().localScale = glm::vec3(0.5f);
    Render();
    EXPECT_EQ(offscreen->cachedTextures(), 1u);
    // At 0.55 the picture is 220 px wide and reaches 1.1 units from its centre. The sample at 1.05
    // is red only if the picture grew, as at half scale it ended at 1.0.
    r->transform().localScale = glm::vec3(0.55f);
    Render();
    EXPECT_EQ(offscreen->cachedTextures(), 1u);
    EXPECT_TRUE(Near(AtWorld({0, 0, 0}), kRed));
    EXPECT_TRUE(Near(AtWorld({1.05f, 1.05f, 0}), kRed)) << "the whole picture, enlarged";
    r->transform().localScale = glm::vec3(1.f);
    Render();
    EXPECT_EQ(offscreen->cachedTextures(), 2u) << "at full size it gets its own";
}

// A big picture with an opaque middle and a translucent rim, drawn at several sizes: the middle is
// copied unblended and the rim blended, meeting with no gap or seam.
TEST_F(RenderTest, AnOpaqueMiddleAndItsTranslucentRimMeetAtAnySize) {
    const Color plate = Color::FromRgba8(90, 60, 200), rim = Color::FromRgba8(255, 255, 255, 128);
    const Color ground = Color::FromRgba8(0, 0, 0);
    auto picture = std::make_shared<Image>(400, 300, rim);
    for (int y = 20; y < 280; ++y)
        for (int x = 20; x < 380; ++x) picture->SetPixel(x, y, plate);
    const Color blended = Color::Lerp(ground, Color::White(), 128.f / 255.f);
    // Sizes other than 1 can put the border between rim and plate at fractional positions; at 0.73
    // the 20 px rim is 14.6 px wide.
    for (float k : {1.f, 0.95f, 1.07f, 0.73f}) {
        SCOPED_TRACE(k);
        ImageDraw d;
        d.dest = {100.f, 200.f, 400.f * k, 300.f * k};
        offscreen->BeginFrame(ground);
        offscreen->DrawImage(*picture, d);
        offscreen->EndFrame();
        frame = offscreen->ReadPixels();
        const int x0 = int(std::round(d.dest.x)), x1 = int(std::round(d.dest.x + d.dest.w));
        const int y0 = int(std::round(d.dest.y)), y1 = int(std::round(d.dest.y + d.dest.h));
        // Across the middle row and down the middle column: rim, plate, rim, nothing else.
        for (int x = x0; x < x1; ++x) {
            // A pixel blended twice would be too bright and an uncovered one black, so both would
            // fail here. The scan accepts the two colours in any order, which is why a point in
            // the rim and the centre are checked after it.
            const Color c = frame->GetPixel(x, (y0 + y1) / 2);
            EXPECT_TRUE(Near(c, plate, 0.01f) || Near(c, blended, 0.01f)) << "x " << x;
        }
        for (int y = y0; y < y1; ++y) {
            const Color c = frame->GetPixel((x0 + x1) / 2, y);
            EXPECT_TRUE(Near(c, plate, 0.01f) || Near(c, blended, 0.01f)) << "y " << y;
        }
        EXPECT_TRUE(Near(frame->GetPixel(x0 + 2, y0 + 2), blended, 0.01f)) << "the rim is blended";
        EXPECT_TRUE(Near(frame->GetPixel((x0 + x1) / 2, (y0 + y1) / 2), plate, 0.01f));
        EXPECT_EQ(frame->GetPixel(x0 - 1, y0 + 5), ground);
        EXPECT_EQ(frame->GetPixel(x1, y1 - 5), ground);
    }
}

}  // namespace
}  // namespace lumo::test
