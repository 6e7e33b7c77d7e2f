// Picking: what is drawn within the 2 x 2-pixel square around the pointer,
// front-most first; and the cached picker against the plain one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "interaction/Picking.h"
#include "plot/Camera.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"
#include "tests/core/PlotTestSupport.h"

namespace vantrel::test {
namespace {

using interaction::Pick;
using plot::ObjectKind;
using plot::Scene;
using plot::SceneObject;

using plot::test::BlockMetrics;

// 800 x 400 pixels, 40 pixels per world unit, world (0, 0) at pixel (400, 200).
plot::Camera TestCamera() {
    // Only the viewport is set. The 40 pixels per unit also rest on the camera's default distance
    // and focal length, so changing those defaults shifts every pixel expected in these tests.
    plot::Camera camera;
    camera.SetViewport(800, 400);
    return camera;
}

SceneObject& AddLine(Scene& scene, SceneObject& parent, std::vector<plot::Vec3f> nodes, std::string name = {}) {
    SceneObject& line = scene.AddChild(parent, ObjectKind::Lines, std::move(name));
    for (const auto& n : nodes) line.AddNode(n.X, n.Y, n.Z);
    return line;
}

// The nodes go round the outline. Swapping two neighbours would make the edges cross and change
// the area that counts as inside.
SceneObject& AddBand(Scene& scene, std::string name, double x1, double y1, double x2, double y2, double z = 0) {
    SceneObject& band = scene.AddChild(scene.DC(), ObjectKind::Polygon, std::move(name));
    band.AddNode(x1, y1, z);
    band.AddNode(x1, y2, z);
    band.AddNode(x2, y2, z);
    band.AddNode(x2, y1, z);
    return band;
}

// A text of `chars` characters, 20 font pixels high, at scale `scale`.
SceneObject& AddText(Scene& scene, SceneObject& parent, std::string name, std::string text, double x, double y,
                     double z, float scale) {
    // The position is the text's top-left corner, so the rectangle extends right and down from (x,
    // y).
    SceneObject& t = scene.AddChild(parent, ObjectKind::FlatText, std::move(name));
    t.SetText(std::move(text));
    t.SetPosition(x, y, z);
    t.SetScale(scale, scale, scale);
    return t;
}

struct PickCase {
    const char* what;
    // Rows count downwards while world y points up: world y = 1 is row 160, above row 200 of the
    // origin.
    int x, y;
    const char* expected;  // name of the object picked, "" for none
};

// Keeps "nothing picked" apart from "picked an object without a name"; both would otherwise read
// as an empty string.
std::string NameOrNone(const SceneObject* o) { return o == nullptr ? "" : (o->Name().empty() ? "(unnamed)" : o->Name()); }

// Checks each case with the plain function and with one Picker kept for the whole table, so that
// later cases are answered by a picker that has already been used on this scene.
void ExpectPicks(const Scene& scene, const plot::Camera& camera, const PickCase* begin, const PickCase* end) {
    BlockMetrics metrics;
    interaction::Picker picker;
    for (const PickCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->what);
        EXPECT_EQ(NameOrNone(Pick(scene, camera, metrics, c->x, c->y)), c->expected);
        EXPECT_EQ(NameOrNone(picker.Pick(scene, camera, metrics, c->x, c->y)), c->expected);
    }
}

// The square reaches one pixel to each side, edges included: for a line on row 160 the pointer
// rows 159 to 161 meet it and 162 does not.
TEST(Picking, LinesWithinOnePixel) {
    Scene scene;
    const plot::Camera camera = TestCamera();
    // y = 1 is pixel row 160; x from -5 to 5 is pixels 200 to 600.
    AddLine(scene, scene.DC(), {{-5, 1, 0.02f}, {5, 1, 0.02f}}, "L");
    // A diagonal from (6, -4) to (9, -1): pixels (640, 360) to (760, 240).
    AddLine(scene, scene.DC(), {{6, -4, 0.02f}, {9, -1, 0.02f}}, "D");
    AddLine(scene, scene.DC(), {{-8, -3, 0.02f}}, "One");  // one node draws nothing
    // On the diagonal, column + row is 1000. The square around (704, 300) has sums from 1002 to
    // 1006 and misses it, although that pixel lies well inside the line's bounding box.
    const PickCase cases[] = {
        {"on the line", 300, 160, "L"},
        {"a pixel above", 300, 159, "L"},
        {"a pixel below", 300, 161, "L"},
        {"two pixels below", 300, 162, ""},
        {"a pixel past the end", 601, 160, "L"},
        {"two pixels past the end", 602, 160, ""},
        {"on the diagonal", 700, 300, "D"},
        {"beside the diagonal", 704, 300, ""},
        {"a single node", 80, 320, ""},
    };
    ExpectPicks(scene, camera, std::begin(cases), std::end(cases));
}

TEST(Picking, PolygonsByTheirArea) {
    Scene scene;
    const plot::Camera camera = TestCamera();
    AddBand(scene, "T0", 0, 0, 3, 4);  // pixels x 400..520, y 40..200
    // A triangle (arrowhead) with its tip to the right: (5,0) (5,1) (7,0) (5,-1).
    SceneObject& arrow = scene.AddChild(scene.DC(), ObjectKind::Polygon, "A");
    // The node (5, 0) lies on the edge between (5, 1) and (5, -1), so four nodes outline a
    // triangle. At column 660 its upper edge is on row 190, so the pointer at row 175 misses it
    // while still inside the bounding box.
    for (auto [x, y] : {std::pair{5.0, 0.0}, {5.0, 1.0}, {7.0, 0.0}, {5.0, -1.0}}) arrow.AddNode(x, y, 0.02L);
    // Its two nodes span column 200 from row 360 to row 40, straight through the tested pixel, but
    // they enclose no area and so give no pick.
    SceneObject& two = scene.AddChild(scene.DC(), ObjectKind::Polygon, "Two");
    two.AddNode(-5, -4, 0);
    two.AddNode(-5, 4, 0);
    const PickCase cases[] = {
        {"inside the band", 460, 120, "T0"},
        {"on its edge", 400, 120, "T0"},
        {"a pixel outside", 399, 120, "T0"},
        {"two pixels outside", 398, 120, ""},
        {"inside the triangle", 640, 200, "A"},
        {"beside the slanted edge", 660, 175, ""},
        {"a polygon of two nodes", 200, 200, ""},
    };
    ExpectPicks(scene, camera, std::begin(cases), std::end(cases));
}

TEST(Picking, PointsBySize) {
    Scene scene;
    const plot::Camera camera = TestCamera();
    // Node (1, 1) is pixel (440, 160).
    SceneObject& round = scene.AddChild(scene.DC(), ObjectKind::Points, "R");
    round.AddNode(1, 1, 0.5L);
    // The size is the full width in pixels, so the point reaches 5 pixels from its node. At column
    // 447 the nearest side of the pointer square is at 446, which is 6 away and misses.
    round.SetPointSize(10);
    round.SetStyle(plot::PointStyle::Smooth);
    // Node (-1, 1) is pixel (360, 160).
    SceneObject& square = scene.AddChild(scene.DC(), ObjectKind::Points, "S");
    square.AddNode(-1, 1, 0.5L);
    // The style is left at its default, which is picked as a square: the corner at (364, 164) is 4
    // pixels off in both directions and counts, unlike on the disc.
    square.SetPointSize(10);
    const PickCase cases[] = {
        {"round, on the node", 440, 160, "R"},
        {"round, 5 pixels right", 445, 160, "R"},
        {"round, 7 pixels right", 447, 160, ""},
        {"round, corner beyond the disc", 445, 165, ""},  // nearest corner 4, 4: 5.66 > 5
        {"square, the same corner", 365, 165, "S"},
        {"square, past it", 367, 160, ""},
    };
    ExpectPicks(scene, camera, std::begin(cases), std::end(cases));
}

TEST(Picking, TextsByTheirMeasuredRectangle) {
    Scene scene;
    const plot::Camera camera = TestCamera();
    // "ab": 20 x 20 font pixels, at scale 0.05 one world unit square, top-left
    // (2, 3): pixels x 480..520, y 80..120.
    AddText(scene, scene.DC(), "X1", "ab", 2, 3, 0.01, 0.05f);
    // A single character here would cover columns 320 to 340 and rows 80 to 120, with the tested
    // pixel (330, 100) in its middle, so only the empty text explains the miss.
    AddText(scene, scene.DC(), "X2", "", -2, 3, 0.01, 0.05f);
    const PickCase cases[] = {
        {"inside", 500, 100, "X1"},
        {"above the top-left corner", 500, 78, ""},
        {"a pixel above", 500, 79, "X1"},
        {"right of it", 522, 100, ""},
        {"below it", 500, 121, "X1"},
        {"an empty text draws nothing", 330, 100, ""},
        {"the title is not picked", 15, 5, ""},
    };
    ExpectPicks(scene, camera, std::begin(cases), std::end(cases));
}

// The greater z wins whatever the kind of object; at equal z the object drawn later wins. The
// depths used are 0 for bands, 0.002 and 0.02 for curves, 0.003 for the marker label and 0.01 for
// the text.
TEST(Picking, FrontMostThenLaterWins) {
    Scene scene;
    const plot::Camera camera = TestCamera();
    AddBand(scene, "T0", 0, 0, 4, 4);
    AddBand(scene, "T1", 2, 0, 6, 4);  // overlaps T0 on x 2..4, same depth, drawn later
    AddText(scene, scene.DC(), "X7", "ab", 0.5, 3.5, 0.01, 0.05f);  // x 0.5..1.5, y 2.5..3.5
    AddLine(scene, scene.DC(), {{0, 1, 0.02f}, {6, 1, 0.02f}}, "CurveTimeSpeed");
    AddLine(scene, scene.DC(), {{0, 2, 0.002f}, {6, 2, 0.002f}}, "CurveSpaceSpeed");
    // The marker hangs under MC and the rest under DC, so objects of different parents are ranked
    // by depth against each other.
    SceneObject& marker = AddLine(scene, scene.MC(), {{5, 0, 0.02f}, {5, 3.5f, 0.02f}}, "M0");
    AddText(scene, marker, "MT0", "ab", 4.5, 3.8, 0.003, 0.05f);  // x 4.5..5.5, y 2.8..3.8
    // World (x, y) is pixel (400 + 40x, 200 - 40y).
    const PickCase cases[] = {
        {"band alone, (1, 0.5)", 440, 180, "T0"},
        {"two bands of one depth, (3, 0.5): the later", 520, 180, "T1"},
        {"text over band, (1, 3)", 440, 80, "X7"},
        {"curve over band, (1, 1)", 440, 160, "CurveTimeSpeed"},
        {"low curve still over band, (1, 2)", 440, 120, "CurveSpaceSpeed"},
        {"marker line over its label, (5, 3.25)", 600, 70, "M0"},
        {"label over band, (4.625, 3.25)", 585, 70, "MT0"},
    };
    ExpectPicks(scene, camera, std::begin(cases), std::end(cases));
}

// The scene stays the same throughout; only the camera changes between picks, so a picker that
// watched the scene alone would answer from old pixel positions.
TEST(Picking, FollowsTheCamera) {
    Scene scene;
    plot::Camera camera = TestCamera();
    AddBand(scene, "T0", 0, 0, 1, 1);  // pixels 400..440 x 160..200
    BlockMetrics metrics;
    interaction::Picker picker;
    EXPECT_EQ(NameOrNone(picker.Pick(scene, camera, metrics, 420, 180)), "T0");
    camera.SetTarget(10, 0);  // the band moves 400 pixels left
    EXPECT_EQ(NameOrNone(picker.Pick(scene, camera, metrics, 420, 180)), "");
    EXPECT_EQ(NameOrNone(picker.Pick(scene, camera, metrics, 20, 180)), "T0");
    camera.SetFocalLength(10);  // 80 pixels per unit around (10, 0)
    EXPECT_EQ(NameOrNone(picker.Pick(scene, camera, metrics, 20, 180)), "");
    // The band now covers columns -400 to -320 and rows 120 to 200. A pointer left of the viewport
    // is still answered; picking does not clip to the view.
    EXPECT_EQ(NameOrNone(picker.Pick(scene, camera, metrics, -380, 160)), "T0");
}

// A bad node costs a polyline only the segments that touch it: the one from (5, 0) to (5, 5) is
// still picked at column 600. A polygon or a text with a bad coordinate is not picked at all.
TEST(Picking, NotANumberMeetsNothing) {
    Scene scene;
    const plot::Camera camera = TestCamera();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AddLine(scene, scene.DC(), {{nan, 0, 0.02f}, {5, 0, 0.02f}, {5, 5, 0.02f}}, "L");
    AddBand(scene, "T0", -5, -4, -1, nan);
    SceneObject& text = AddText(scene, scene.DC(), "X1", "ab", nan, 2, 0.01, 0.05f);
    (void)text;
    const PickCase cases[] = {
        {"segment with a bad node", 300, 200, ""},
        {"the good segment", 600, 100, "L"},
        {"polygon with a bad node", 200, 300, ""},
        {"text with a bad position", 400, 100, ""},
    };
    ExpectPicks(scene, camera, std::begin(cases), std::end(cases));
}

// The cached picker must answer as the plain one: random scenes of bands,
// long polylines (with runs of segments), points and texts, changed between
// picks.
TEST(Picking, CachedPickerAgreesWithThePlainOne) {
    // The fixed seed repeats the same scenes on every run with the same library, so a reported
    // round and pixel can be reproduced.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> coord(-12, 12);
    std::uniform_real_distribution<double> unit(0, 1);
    // Lets the pointer fall up to 5 pixels outside the 800 x 400 view on each side.
    std::uniform_int_distribution<int> px(-5, 805), py(-5, 405);
    BlockMetrics metrics;
    int agreements = 0, hits = 0;
    for (int round = 0; round < 40; ++round) {
        Scene scene;
        plot::Camera camera = TestCamera();
        // Focal lengths from 2 to 10 give about 16 to 80 pixels per world unit, so the same
        // objects are tried both crowded and spread out.
        camera.SetFocalLength(2 + 8 * unit(rng));
        camera.SetTarget(coord(rng) / 4, coord(rng) / 4);
        for (int b = 0; b < 15; ++b) {
            const double x = coord(rng), y = coord(rng);
            // With only two depths for 15 bands, overlapping bands often tie, which tests that the
            // cached picker keeps the rule of the later object winning.
            AddBand(scene, "T" + std::to_string(b), x, y, x + 3 * unit(rng), y + 3 * unit(rng), unit(rng) < 0.5 ? 0 : 0.01);
        }
        SceneObject& curve = scene.AddChild(scene.DC(), ObjectKind::Lines);
        double x = -12, y = 0;
        for (int k = 0; k < 500; ++k) {
            x += 0.05 * unit(rng);
            y += unit(rng) - 0.5;
            // Hits k = 5, 102, 199, 296, 393 and 490, which breaks the curve in six places. Other
            // nodes alternate between two depths, so depth varies within one object.
            if (k % 97 == 5) curve.AddNode(std::nan(""), y, 0.02);
            else curve.AddNode(x, y, k % 2 ? 0.02 : 0.002);
        }
        SceneObject& dots = scene.AddChild(scene.DC(), ObjectKind::Points, "PS");
        for (int k = 0; k < 100; ++k) dots.AddNode(coord(rng), coord(rng), 0.5);
        dots.SetPointSize(static_cast<float>(1 + 8 * unit(rng)));
        dots.SetStyle(unit(rng) < 0.5 ? plot::PointStyle::Square : plot::PointStyle::Smooth);
        std::vector<SceneObject*> texts;
        for (int t = 0; t < 20; ++t)
            texts.push_back(&AddText(scene, scene.DC(), "X" + std::to_string(t), std::string(static_cast<std::size_t>(1 + t % 5), 'a'), coord(rng),
                                     coord(rng), 0.01, 0.02f));

        // One picker lives through all 300 picks of a scene; a new one for each pick would have
        // nothing outdated to get wrong.
        interaction::Picker picker;
        for (int p = 0; p < 300; ++p) {
            // The first 100 picks let the cache fill, and the remaining 200 run against the
            // changed scene.
            if (p == 100) {
                // Changes the cache must follow: moved and renamed texts, new
                // nodes, a freed object.
                texts[3]->SetPosition(0, 0, 0.01);
                texts[4]->SetText("much longer text");
                // Extends the curve to a far corner, beyond the extent it had in the earlier
                // picks.
                curve.AddNode(12, 12, 0.03);
                // texts[5] dangles from here on and is not used again.
                scene.Delete(*texts[5]);
            }
            const int cx = px(rng), cy = py(rng);
            const SceneObject* plain = Pick(scene, camera, metrics, cx, cy);
            const SceneObject* cached = picker.Pick(scene, camera, metrics, cx, cy);
            // Compares addresses rather than names, since the curve has no name and a wrong object
            // must not pass for the right one.
            EXPECT_EQ(plain, cached) << "round " << round << " pixel " << cx << "," << cy;
            agreements += plain == cached ? 1 : 0;
            hits += plain != nullptr ? 1 : 0;
        }
    }
    // The scenes are dense enough that many pointers meet something.
    EXPECT_GT(hits, 500);
    EXPECT_EQ(agreements, 40 * 300);
}

// Camera and pointer stay fixed while the object under them is freed and replaced by another on
// the same pixels. The picker must first report nothing, then the new band.
TEST(Picking, CacheForgetsFreedObjects) {
    Scene scene;
    const plot::Camera camera = TestCamera();
    BlockMetrics metrics;
    interaction::Picker picker;
    AddBand(scene, "T0", 0, 0, 1, 1);
    EXPECT_EQ(NameOrNone(picker.Pick(scene, camera, metrics, 420, 180)), "T0");
    scene.DeleteChildren(scene.DC());
    EXPECT_EQ(picker.Pick(scene, camera, metrics, 420, 180), nullptr);
    AddBand(scene, "T5", 0, 0, 1, 1);
    // Checked by name because the new band may be allocated at the address of the freed one, so
    // the address alone would not prove that the cache was renewed.
    EXPECT_EQ(NameOrNone(picker.Pick(scene, camera, metrics, 420, 180)), "T5");
}

}  // namespace
}  // namespace vantrel::test
