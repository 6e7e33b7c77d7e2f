// The pointer over the plot: hover colours, picks, drags and pans.

#include <gtest/gtest.h>

#include "interaction/Markers.h"
#include "interaction/Pointer.h"
#include "interaction/PointQueries.h"
#include "plot/Camera.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"
#include "tests/core/PlotTestSupport.h"

namespace vantrel::test {
namespace {

using interaction::kLeftButton;
using interaction::kMiddleButton;
using interaction::kRightButton;
using interaction::PointerOutcome;
using plot::ObjectKind;
using plot::SceneObject;

using plot::test::BlockMetrics;

// A position in view pixels, with y growing downwards. Under the fixture's camera a pixel maps to
// world ((x - 400) / 40, (200 - y) / 40), so (460, 120) is world (1.5, 2).
struct Pixel {
    int x, y;
};

// A small plot on an 800 x 400 view, 40 pixels per world unit, world (0, 0)
// at pixel (400, 200):
//   bands T0 x 0..3 and T1 x 3..6, both y 0..4 (centres (460, 120) and (580, 120));
//   the text X9 "ab", one unit square from (-8, 4) (centre (100, 60));
//   an unnamed curve along y = -2 (row 280);
//   the query point PS at (7, 2) (pixel (680, 120));
//   markers 0 at (-5, 2) and 1 at (-2, 3), labels 0.2 units square.
class PointerTest : public ::testing::Test {
protected:
    PointerTest() {
        camera.SetViewport(800, 400);
        AddBand("T0", 0, 0, 3);
        AddBand("T1", 1, 3, 6);
        SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X9");
        text.SetTag({plot::ObjectRole::PointTime, 3});
        text.SetText("ab");
        text.SetPosition(-8, 4, 0.01L);
        text.SetScale(0.05f, 0.05f, 0.05f);
        text.SetColor(appearance.Palette.AxisColor);
        SceneObject& curve = scene.AddChild(scene.DC(), ObjectKind::Lines);
        curve.AddNode(-10, -2, 0.02L);
        curve.AddNode(10, -2, 0.02L);
        interaction::ShowPoint(scene, 7, 2, 0, interaction::PointPlotContext{});
        markers.AddMarker("0", -5, 2, 0);
        markers.AddMarker("1", -2, 3, 0);
        interaction::RedrawMarkers(scene, appearance, markers);
    }

    void AddBand(const std::string& name, int section, double x1, double x2) {
        SceneObject& band = scene.AddChild(scene.DC(), ObjectKind::Polygon, name);
        band.SetTag({plot::ObjectRole::SectionBand, section});
        band.AddNode(x1, 0, 0);
        band.AddNode(x1, 4, 0);
        band.AddNode(x2, 4, 0);
        band.AddNode(x2, 0, 0);
        band.SetColor(appearance.Palette.SectionColor);
    }

    // Looks the object up again on each call, so a test that redraws between two calls gets the
    // new object and not a stale reference.
    SceneObject& Obj(const char* name) {
        SceneObject* o = scene.FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    // The window selects the section the outcome names.
    PointerOutcome Apply(PointerOutcome out) {
        if (out.SelectSection) currentSection = *out.SelectSection;
        return out;
    }
    PointerOutcome Move(Pixel p, unsigned buttons = 0) { return Apply(pointer.MouseMove(context, buttons, p.x, p.y)); }
    PointerOutcome Press(Pixel p, unsigned buttons = kLeftButton) {
        return Apply(pointer.MouseDown(context, buttons, p.x, p.y));
    }

    static constexpr Pixel kT0{460, 120};
    static constexpr Pixel kT1{580, 120};
    static constexpr Pixel kX9{100, 60};
    static constexpr Pixel kCurve{300, 280};
    static constexpr Pixel kPS{680, 120};
    static constexpr Pixel kMT0{191, 98};  // label at (-5.32, 2.64), 0.2 square
    static constexpr Pixel kMT1{311, 58};  // label at (-2.32, 3.64)
    // World (7.5, -3.75), clear of the bands, both texts, the query point and the curve at y = -2.
    static constexpr Pixel kEmpty{700, 350};

    plot::Scene scene;
    plot::Camera camera;
    BlockMetrics metrics;
    plot::PlotAppearance appearance;
    int32_t currentSection = -1;
    interaction::Tmarkers markers;
    interaction::PointerContext context{scene, camera, metrics, appearance.Palette, markers};
    // Carries the hot object, the last mouse position and the drag offset from one call to the
    // next. Each test has its own fixture, so it begins with nothing hot.
    interaction::PointerController pointer;
    const plot::PlotPalette& palette = appearance.Palette;
};

TEST_F(PointerTest, PanRatioOfTheWorkedExample) {
    // Camera 10 units from its target, focal length 5: r = 0.028.
    ASSERT_EQ(camera.DistanceToTarget(), 10.0f);
    ASSERT_EQ(camera.FocalLength(), 5.0f);
    for (unsigned button : {kRightButton, kMiddleButton}) {
        SCOPED_TRACE(button);
        // Pans add up in the camera, so the second button needs the target back at the origin.
        camera.SetTarget(0, 0);
        Press({100, 100}, button);
        const PointerOutcome out = Move({110, 100}, button);
        EXPECT_TRUE(out.Repaint);
        // 10 pixels to the right times 0.028 moves the target 0.28 to the left, which makes the
        // drawing follow the pointer.
        EXPECT_NEAR(camera.TargetX(), -0.28, 1e-12);
        EXPECT_EQ(camera.TargetY(), 0);
        // The step is measured from the previous move and not from the press: x stays at 110, so
        // this one pans vertically.
        Move({110, 90}, button);  // up 10 pixels: the drawing follows upwards
        EXPECT_NEAR(camera.TargetY(), -0.28, 1e-12);
        EXPECT_EQ(pointer.LastMouseX(), 110);
        EXPECT_EQ(pointer.LastMouseY(), 90);
    }
}

// The ratio falls as the focal length grows: doubling it from 5 to 10 halves 0.028 to 0.014, and
// 20 pixels to the left give 20 * 0.014 = 0.28 to the right.
TEST_F(PointerTest, PanRatioFollowsTheZoom) {
    camera.SetFocalLength(10);
    Press({0, 0}, kRightButton);
    Move({-20, 0}, kRightButton);
    EXPECT_NEAR(camera.TargetX(), 0.28, 1e-12);  // r = 0.014
}

// While a pan button is held the move skips the hover step, so ending on a band neither colours it
// nor makes it hot.
TEST_F(PointerTest, PanningHighlightsNothing) {
    Press(kEmpty, kRightButton);
    Move(kT0, kRightButton);
    EXPECT_EQ(Obj("T0").Color(), palette.SectionColor);
    EXPECT_EQ(pointer.HotObject(scene), nullptr);
}

TEST_F(PointerTest, RightOrMiddlePressPicksNothing) {
    for (unsigned button : {kRightButton, kMiddleButton}) {
        const PointerOutcome out = Press(kT0, button);
        EXPECT_FALSE(out.SectionDetailsIndex.has_value());
        EXPECT_FALSE(out.Repaint);
        EXPECT_EQ(currentSection, -1);
        EXPECT_EQ(Obj("T0").Color(), palette.SectionColor);
        // The position is stored even though nothing is picked, because the pan that may follow
        // measures its first step from it.
        EXPECT_EQ(pointer.LastMouseX(), kT0.x);
    }
    // The same holds over a marker label, where a left press would select the marker.
    Press(kMT0, kRightButton);
    EXPECT_EQ(markers.Selected, -1);
    EXPECT_EQ(Obj("MT0").Color(), palette.TextColor);
}

TEST_F(PointerTest, HoverColoursFollowThePointer) {
    struct Step {
        Pixel at;
        const char* hot;  // "" for none
    };
    // The order counts. X9 keeps its axis colour during the two band steps, turns to the hover
    // colour on the third and has the text colour from then on.
    const Step steps[] = {{kT0, "T0"}, {kT1, "T1"}, {kX9, "X9"}, {kMT0, "MT0"}, {kPS, "PS"}, {kCurve, ""}, {kEmpty, ""}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hot);
        Move(s.at);
        SceneObject* hot = pointer.HotObject(scene);
        // Both the unnamed curve and empty space carry "", so the pixel row tells them apart: 280
        // is the curve, which is hot although it has no name, and 350 is nothing.
        if (std::string(s.hot).empty()) {
            if (s.at.y == kCurve.y) {
                ASSERT_NE(hot, nullptr);  // the unnamed curve
                EXPECT_TRUE(hot->Name().empty());
            } else {
                EXPECT_EQ(hot, nullptr);
            }
        } else {
            EXPECT_EQ(hot, &Obj(s.hot));
        }
        // Each step has its own x, so comparing x is enough to know which object the pointer is
        // on.
        EXPECT_EQ(Obj("T0").Color(), s.at.x == kT0.x ? palette.HoverSectionColor : palette.SectionColor);
        EXPECT_EQ(Obj("T1").Color(), s.at.x == kT1.x ? palette.HoverSectionColor : palette.SectionColor);
        EXPECT_EQ(Obj("X9").Color(), s.at.x == kX9.x ? palette.HoverTextColor
                                     : s.at.x == kT0.x || s.at.x == kT1.x ? palette.AxisColor
                                                                          : palette.TextColor);
        EXPECT_EQ(Obj("PS").Color(), interaction::kQueryPointColor);  // no hover colour
    }
}

// A marker label the pointer leaves returns to red while its marker is
// selected, to black otherwise.
TEST_F(PointerTest, MarkerLabelLeftByThePointer) {
    Move(kMT1);
    EXPECT_EQ(Obj("MT1").Color(), palette.HoverTextColor);
    // No marker is selected yet, so the label goes back to the plain text colour.
    Move(kEmpty);
    EXPECT_EQ(Obj("MT1").Color(), palette.TextColor);

    Press(kMT0);
    ASSERT_EQ(markers.Selected, 0);
    Move(kEmpty);
    EXPECT_EQ(Obj("MT0").Color(), palette.SelectedTextColor);
    // Hovering covers the red of a selected label for as long as the pointer is on it. The
    // selection itself is kept, which is why the next move brings the red back.
    Move(kMT0);
    EXPECT_EQ(Obj("MT0").Color(), palette.HoverTextColor);
    Move(kT0);
    EXPECT_EQ(Obj("MT0").Color(), palette.SelectedTextColor);
}

TEST_F(PointerTest, ClickingABandShowsItsValuesAndEmptySpaceKeepsThem) {
    Move(kT0);
    PointerOutcome out = Press(kT0);
    EXPECT_EQ(currentSection, 0);
    ASSERT_TRUE(out.SectionDetailsIndex.has_value());
    EXPECT_EQ(*out.SectionDetailsIndex, 0);
    EXPECT_EQ(out.SectionDetailsName, "T0");
    // An optional holding false asks for the delete button to be hidden, while an empty one, as
    // after the press on empty space below, asks for no change.
    EXPECT_EQ(out.DeleteMarkerVisible, std::optional<bool>(false));
    EXPECT_EQ(Obj("T0").Color(), palette.SelectedSectionColor);
    EXPECT_TRUE(out.Repaint);

    out = Press(kEmpty);
    EXPECT_FALSE(out.SectionDetailsIndex.has_value());
    EXPECT_FALSE(out.DeleteMarkerVisible.has_value());
    // A miss is not a deselection: the current section stays at 0.
    EXPECT_EQ(currentSection, 0);
    EXPECT_EQ(pointer.LastMouseX(), kEmpty.x);
    EXPECT_EQ(pointer.HotObject(scene), &Obj("T0"));  // a press over nothing keeps it

    // Moving off the picked band restores the normal colour.
    Move(kEmpty);
    EXPECT_EQ(Obj("T0").Color(), palette.SectionColor);
}

TEST_F(PointerTest, MarkerLabelThenAnnotationText) {
    PointerOutcome out = Press(kMT0);
    EXPECT_EQ(markers.Selected, 0);
    EXPECT_EQ(out.DeleteMarkerVisible, std::optional<bool>(true));
    // The name is the marker's own, "0", without the "MT" of its label.
    EXPECT_EQ(out.ShowMarkerName, std::optional<std::string>("0"));
    EXPECT_EQ(Obj("MT0").Color(), palette.SelectedTextColor);

    // No move comes between the presses, so this press itself has to release MT0. The label turns
    // black and not red because the selection is cleared as well.
    out = Press(kX9);
    EXPECT_EQ(markers.Selected, -1);
    EXPECT_EQ(out.DeleteMarkerVisible, std::optional<bool>(false));
    EXPECT_FALSE(out.ShowMarkerName.has_value());
    EXPECT_EQ(Obj("MT0").Color(), palette.TextColor);
    EXPECT_EQ(Obj("X9").Color(), palette.SelectedTextColor);
}

TEST_F(PointerTest, SelectingAnotherMarker) {
    Press(kMT0);
    Move(kMT1);  // the hover releases MT0 to red, MT1 turns orange
    // By now MT1 is the hot object, so releasing the hot object alone would leave MT0 red. The
    // press also has to reset the label of the marker selected before.
    const PointerOutcome out = Press(kMT1);
    EXPECT_EQ(markers.Selected, 1);
    EXPECT_EQ(out.ShowMarkerName, std::optional<std::string>("1"));
    EXPECT_EQ(Obj("MT0").Color(), palette.TextColor);
    EXPECT_EQ(Obj("MT1").Color(), palette.SelectedTextColor);
}

TEST_F(PointerTest, LabelOfAMarkerNoLongerListed) {
    Press(kMT0);
    ASSERT_EQ(markers.Selected, 0);
    markers.DeleteMarker("1");  // the list changed, the labels were not redrawn
    const PointerOutcome out = Press(kMT1);
    // The name is still read from the label in the scene, but it is no longer found in the list,
    // so there is no index to select and nothing to delete.
    EXPECT_EQ(markers.Selected, -1);
    EXPECT_EQ(out.DeleteMarkerVisible, std::optional<bool>(false));
    EXPECT_EQ(out.ShowMarkerName, std::optional<std::string>("1"));
}

// The release step when no move reported the new object before the press.
TEST_F(PointerTest, PressReleasesTheHotObject) {
    struct Case {
        const char* what;
        Pixel hot, press;
        // The index of the pressed band, or -1 when a text is pressed, since picking a text clears
        // the current section.
        int sectionAfter;
    };
    const Case cases[] = {
        {"band to band", kT0, kT1, 1},
        {"unnamed curve to the text", kCurve, kX9, -1},
        {"query point to the text", kPS, kX9, -1},
        {"text to band", kX9, kT1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects 4, so a press that left the section alone would show.
        currentSection = 4;
        Move(c.hot);
        // Set directly, after the move, so that each case has a selection for the press to clear.
        markers.Selected = 0;
        Press(c.press);
        EXPECT_EQ(currentSection, c.sectionAfter);
        // The released band returns to normal, the released text to black.
        if (std::string(c.what) == "band to band") {
            EXPECT_EQ(Obj("T0").Color(), palette.SectionColor);
        }
        if (std::string(c.what) == "text to band") {
            EXPECT_EQ(Obj("X9").Color(), palette.TextColor);
        }
        EXPECT_EQ(markers.Selected, -1);  // every pick here deselects
        // Leaves nothing hot, so the next case starts without the object pressed in this one.
        Move(kEmpty);
        Press(kEmpty);
    }
}

// What an object is comes from its tag, whatever its name: a text named like
// a band, a band named like a text, a text named like a marker label and
// objects without a name are each picked for what their tags say.
TEST_F(PointerTest, TheTagNotTheNameSaysWhatIsPicked) {
    // One-unit squares side by side at world y -4.5 .. -3.5 (pixel row 360),
    // the first from x = -9 (pixels 40 .. 80), each 2 units further on.
    auto text = [&](const char* name, double x, plot::ObjectTag tag) {
        SceneObject& t = scene.AddChild(scene.DC(), ObjectKind::FlatText, name);
        t.SetText("ab");
        t.SetPosition(x, -3.5L, 0.01L);
        t.SetScale(0.05f, 0.05f, 0.05f);
        t.SetColor(palette.TextColor);
        t.SetTag(tag);
    };
    auto band = [&](const char* name, double x, int section) {
        SceneObject& b = scene.AddChild(scene.DC(), ObjectKind::Polygon, name);
        b.AddNode(x, -4.5L, 0);
        b.AddNode(x, -3.5L, 0);
        b.AddNode(x + 1, -3.5L, 0);
        b.AddNode(x + 1, -4.5L, 0);
        b.SetColor(palette.SectionColor);
        b.SetTag({plot::ObjectRole::SectionBand, section});
    };
    text("T12", -9, {plot::ObjectRole::PointNumber, 12});
    band("X77", -7, 5);
    band("", -5, 2);
    text("MT7", -3, {plot::ObjectRole::PointTime, 7});
    text("", -1, {plot::ObjectRole::MarkerLabel, 1});

    struct Case {
        const char* what;
        int column;         // 0 .. 4 from the left
        int sectionAfter;   // the selection was 4 before
        int detailsOf;      // the section whose readouts show, -1 for none
        int markerAfter;    // marker 0 was selected before
        const char* marker; // the marker loaded into the query bar, "" for none
        bool text;          // picked as a text (red, dragged) or as a band
    };
    const Case cases[] = {
        {"a text named T12", 0, 4, -1, -1, "", true},
        {"a band named X77", 1, 5, 5, -1, "", false},
        {"an unnamed band", 2, 2, 2, -1, "", false},
        {"a text named MT7", 3, 4, -1, -1, "", true},
        {"an unnamed marker label", 4, 4, -1, 1, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pixel at{60 + 80 * c.column, 360};
        currentSection = 4;
        markers.Selected = 0;
        Move(at);
        SceneObject* picked = pointer.HotObject(scene);
        ASSERT_NE(picked, nullptr);
        const PointerOutcome out = Press(at);
        EXPECT_EQ(pointer.HotObject(scene), picked);
        EXPECT_EQ(currentSection, c.sectionAfter);
        EXPECT_EQ(out.SectionDetailsIndex, c.detailsOf < 0 ? std::nullopt : std::optional<int>(c.detailsOf));
        EXPECT_EQ(markers.Selected, c.markerAfter);
        EXPECT_EQ(out.ShowMarkerName, *c.marker == '\0' ? std::nullopt : std::optional<std::string>(c.marker));
        EXPECT_EQ(picked->Color(), c.text ? palette.SelectedTextColor : palette.SelectedSectionColor);
        // A text follows the left button, a band stays.
        const plot::Vec3f position = picked->Position();
        const plot::Vec3f corner = picked->Nodes().empty() ? plot::Vec3f{} : picked->Nodes()[0];
        Move({at.x + 4, at.y}, kLeftButton);
        if (c.text) {
            EXPECT_FLOAT_EQ(picked->Position().X, position.X + 0.1f);
        } else {
            EXPECT_EQ(picked->Position(), position);
            EXPECT_EQ(picked->Nodes()[0], corner);
        }
        Move(kEmpty);
        Press(kEmpty);
    }
}

TEST_F(PointerTest, QueryPointTurnsRedAndBackToBlue) {
    currentSection = 1;
    markers.Selected = 1;
    // Picking the query point clears both the current section and the marker selection, which are
    // set above to make that visible.
    PointerOutcome out = Press(kPS);
    EXPECT_EQ(currentSection, -1);
    EXPECT_EQ(markers.Selected, -1);
    EXPECT_EQ(out.DeleteMarkerVisible, std::optional<bool>(false));
    EXPECT_EQ(Obj("PS").Color(), interaction::kQueryPointPickedColor);
    out = Press(kT1);  // no move in between: the press releases it
    EXPECT_EQ(Obj("PS").Color(), interaction::kQueryPointColor);
    EXPECT_EQ(currentSection, 1);
}

TEST_F(PointerTest, DragKeepsTheGrabPointUnderThePointer) {
    // The offset is the pointer's world position minus the text's position: -7.5 - (-8) = 0.5 and
    // 3.5 - 4 = -0.5. It is fixed at the press, and each drag step places the text at the pointer
    // minus this offset.
    Press(kX9);
    // World (-7.5, 3.5) under (100, 60); the text's corner is (-8, 4).
    EXPECT_NEAR(static_cast<double>(pointer.DragOffsetX()), 0.5, 1e-9);
    EXPECT_NEAR(static_cast<double>(pointer.DragOffsetY()), -0.5, 1e-9);
    const PointerOutcome out = Move({105, 62}, kLeftButton);
    EXPECT_TRUE(out.Repaint);
    SceneObject& text = Obj("X9");
    // Pixel (105, 62) is world (-7.375, 3.45); less the offset (0.5, -0.5) that gives (-7.875,
    // 3.95).
    EXPECT_FLOAT_EQ(text.Position().X, -8.0f + 5.0f / 40.0f);
    EXPECT_FLOAT_EQ(text.Position().Y, 4.0f - 2.0f / 40.0f);
    EXPECT_FLOAT_EQ(text.Position().Z, 0.001f);
    EXPECT_EQ(text.Color(), palette.SelectedTextColor);
    // The expected place is counted from the grab at (100, 60), 25 pixels right and 10 up, so
    // steps do not pile up rounding errors.
    Move({125, 50}, kLeftButton);
    EXPECT_FLOAT_EQ(text.Position().X, -8.0f + 25.0f / 40.0f);
    EXPECT_FLOAT_EQ(text.Position().Y, 4.0f + 10.0f / 40.0f);
}

TEST_F(PointerTest, DraggingAMarkerLabelKeepsItsLayer) {
    Press(kMT0);
    Move({kMT0.x + 2, kMT0.y + 1}, kLeftButton);
    const SceneObject& label = Obj("MT0");
    EXPECT_FLOAT_EQ(label.Position().X, -5.32f + 2.0f / 40.0f);
    EXPECT_FLOAT_EQ(label.Position().Y, 2.64f - 1.0f / 40.0f);
    // A marker label stays on layer 0.003, unlike an annotation text, which a drag puts on 0.001.
    EXPECT_FLOAT_EQ(label.Position().Z, 0.003f);
}

// Both can be picked, but a left drag leaves their nodes as they were; just texts and labels
// follow the pointer.
TEST_F(PointerTest, BandsAndTheQueryPointDoNotMove) {
    Press(kT0);
    Move({kT0.x + 5, kT0.y}, kLeftButton);
    EXPECT_EQ(Obj("T0").Nodes()[0], (plot::Vec3f{0, 0, 0}));
    Press(kPS);
    Move({kPS.x + 1, kPS.y}, kLeftButton);
    EXPECT_EQ(Obj("PS").Nodes()[0], (plot::Vec3f{7, 2, 0.5f}));
}

// A redraw frees the hot object; the controller must not touch it again.
TEST_F(PointerTest, RedrawFreesTheHotObject) {
    Move(kT0);
    ASSERT_EQ(pointer.HotObject(scene), &Obj("T0"));
    // Destroys the band while the controller still has it as hot. HotObject takes the scene so
    // that it can answer null for an object that is gone.
    scene.DeleteChildren(scene.DC());
    EXPECT_EQ(pointer.HotObject(scene), nullptr);
    Move(kT0);  // nothing there any more
    EXPECT_EQ(pointer.HotObject(scene), nullptr);

    Press(kMT1);
    interaction::RedrawMarkers(scene, appearance, markers);  // "Mark" redraws every label
    // The freed label is never handed out; its successor may take its place.
    SceneObject* hot = pointer.HotObject(scene);
    // A new label may be allocated at the address of the freed one, so both null and the present
    // "MT1" are valid answers.
    EXPECT_TRUE(hot == nullptr || hot == scene.FindByName("MT1"));
    const PointerOutcome out = Press(kMT0);
    EXPECT_EQ(markers.Selected, 0);
    EXPECT_EQ(out.ShowMarkerName, std::optional<std::string>("0"));
}

TEST_F(PointerTest, HotObjectSurvivesUnrelatedChanges) {
    Move(kX9);
    interaction::ShowPoint(scene, 1, 1, 1, interaction::PointPlotContext{});  // replaces "PS"
    EXPECT_EQ(pointer.HotObject(scene), &Obj("X9"));
    Move(kEmpty);
    EXPECT_EQ(Obj("X9").Color(), palette.TextColor);
    Move(kCurve);
    SceneObject* curve = pointer.HotObject(scene);
    ASSERT_NE(curve, nullptr);
    interaction::DrawMarker(scene, appearance, 9, true, 8, 1, 0);
    EXPECT_EQ(pointer.HotObject(scene), curve);  // unnamed, still in the scene
}

}  // namespace
}  // namespace vantrel::test
