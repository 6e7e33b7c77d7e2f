// The marker list and the markers' scene objects under "MC".

#include <gtest/gtest.h>

#include "common/Errors.h"
#include "interaction/Markers.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"

namespace vantrel::test {
namespace {

using interaction::Tmarkers;
using plot::ObjectKind;
using plot::Scene;
using plot::SceneObject;

// Returns the names in list order, so one vector comparison checks the count, the order and the
// numbering together.
std::vector<std::string> Names(const Tmarkers& markers) {
    std::vector<std::string> names;
    for (const auto& mark : markers.Marks()) names.push_back(mark.Name);
    return names;
}

// Each name equals its index here. The distinct times 10, 20 and 30 are what identify a mark once
// a deletion has renumbered the names.
Tmarkers ThreeMarks() {
    Tmarkers markers;
    markers.AddMarker("0", 10, 5, 0);
    markers.AddMarker("1", 20, 6, 0);
    markers.AddMarker("2", 30, 7, 0);
    return markers;
}

// -1 means both "nothing selected" and "no such name", while At throws on an index outside the
// list instead of returning a placeholder.
TEST(MarkerList, StartsEmptyWithNothingSelected) {
    Tmarkers markers;
    EXPECT_EQ(markers.Count(), 0);
    EXPECT_EQ(markers.Selected, -1);
    EXPECT_EQ(markers.FindMarker("0"), -1);
    EXPECT_THROW(markers.At(0), ListIndexError);
}

// After a removal the names run from "0" again without a gap, so they cannot tell which mark went;
// the times do. Removing "1" leaves 10 and 30, and the mark at 30, formerly "2", is then called
// "1".
TEST(MarkerList, DeleteRenumbersEveryMark) {
    struct Case {
        const char* remove;
        std::vector<std::string> names;
        std::vector<long double> times;
    };
    const Case cases[] = {
        {"0", {"0", "1"}, {20, 30}},
        {"1", {"0", "1"}, {10, 30}},
        {"2", {"0", "1"}, {10, 20}},
        {"7", {"0", "1", "2"}, {10, 20, 30}},  // no such mark: nothing removed
        {"", {"0", "1", "2"}, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        Tmarkers markers = ThreeMarks();
        markers.DeleteMarker(c.remove);
        EXPECT_EQ(Names(markers), c.names);
        // Must stop the test on a mismatch: the loop below uses the marker index on c.times, and a
        // longer marker list would read past its end.
        ASSERT_EQ(markers.Count(), static_cast<int>(c.times.size()));
        for (int i = 0; i < markers.Count(); ++i) EXPECT_EQ(markers.At(i).Time, c.times[static_cast<std::size_t>(i)]);
    }
}

// New names come from the position in the list, not from lowering the old name by one. Of a, a, b
// the marks at times 2 and 3 remain as "0" and "1", so "b" can no longer be found.
TEST(MarkerList, DeleteRenamesAnInconsistentListByIndex) {
    Tmarkers markers;
    markers.AddMarker("a", 1, 1, 0);
    markers.AddMarker("a", 2, 2, 0);
    markers.AddMarker("b", 3, 3, 0);
    markers.DeleteMarker("a");  // the first "a" only
    EXPECT_EQ(Names(markers), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(markers.At(0).Time, 2);
    EXPECT_EQ(markers.FindMarker("1"), 1);
    EXPECT_EQ(markers.FindMarker("b"), -1);
}

// AddMarker accepts a repeated name, and the search runs from the front. Names are compared as
// text: "05" does not match "5" although the numbers are equal.
TEST(MarkerList, FindGivesTheFirstMatch) {
    Tmarkers markers;
    markers.AddMarker("5", 1, 1, 0);
    markers.AddMarker("5", 2, 2, 0);
    EXPECT_EQ(markers.FindMarker("5"), 0);
    EXPECT_EQ(markers.FindMarker("05"), -1);
}

// The worked example: time 30 s, speed 20 m/s, font 32 pt, scale 1: h = 0.32.
TEST(MarkerDrawing, LineAndLabelOfOneMarker) {
    Scene scene;
    plot::PlotAppearance appearance;
    // Every position below is derived from this default size, so a changed default stops the test
    // here instead of failing each number in turn.
    ASSERT_EQ(appearance.PlotFont.Size, 32);
    EXPECT_EQ(interaction::MarkerLabelUnit(appearance), 0.32L);
    SceneObject& line = interaction::DrawMarker(scene, appearance, 0, true, 30, 20, 0);

    // Compares addresses: the returned reference is the object registered in the scene, not a copy
    // of it.
    EXPECT_EQ(&line, scene.FindByName("M0"));
    EXPECT_EQ(line.Parent(), &scene.MC());
    EXPECT_EQ(line.Kind(), ObjectKind::Lines);
    ASSERT_EQ(line.Nodes().size(), 2u);
    // Both ends share x = time; the foot is at y = 0 and the top at the speed. Depth 0.02 puts the
    // line in front of its label at 0.003.
    EXPECT_EQ(line.Nodes()[0], (plot::Vec3f{30.0f, 0.0f, 0.02f}));
    EXPECT_EQ(line.Nodes()[1], (plot::Vec3f{30.0f, 20.0f, 0.02f}));
    EXPECT_TRUE(line.AntiAliased());
    EXPECT_EQ(line.LinePattern(), 0xAAAB);
    EXPECT_EQ(line.Color(), (plot::Rgba{0.2f, 0.6f, 0.2f, 1.0f}));

    ASSERT_EQ(line.ChildCount(), 1);
    // The label hangs under its line and not directly under MC, which is why the MC child count
    // equals the number of markers in the tests below.
    const SceneObject& label = line.Child(0);
    EXPECT_EQ(&label, scene.FindByName("MT0"));
    EXPECT_EQ(label.Kind(), ObjectKind::FlatText);
    EXPECT_EQ(label.Text(), "M0");
    EXPECT_EQ(label.Color(), (plot::Rgba{0, 0, 0, 1}));
    EXPECT_EQ(label.Font(), plot::FontSlot::Plot);
    EXPECT_EQ(label.Scale(), (plot::Vec3f{0.01f, 0.01f, 0.01f}));
    // The label's corner is one unit h left of the line's top and two units above it: 30 - 0.32 =
    // 29.68 and 20 + 2 * 0.32 = 20.64.
    EXPECT_FLOAT_EQ(label.Position().X, 29.68f);
    EXPECT_FLOAT_EQ(label.Position().Y, 20.64f);
    EXPECT_FLOAT_EQ(label.Position().Z, 0.003f);
}

// The offset unit is font size / 100 * scale, while the text scale is 0.01 * scale and ignores the
// font size. For 12 pt at scale 0.5, h = 0.06, giving x = 29.94, y = 20.12 and text scale 0.005.
TEST(MarkerDrawing, FontSizeAndScaleSetTheLabel) {
    struct Case {
        int fontSize;
        long double scale;
        float x, y, textScale;
    };
    const Case cases[] = {
        {32, 2, 29.36f, 21.28f, 0.02f},
        {12, 1, 29.88f, 20.24f, 0.01f},
        {12, 0.5L, 29.94f, 20.12f, 0.005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontSize);
        Scene scene;
        plot::PlotAppearance appearance;
        appearance.PlotFont.Size = c.fontSize;
        appearance.PlotScale = c.scale;
        interaction::DrawMarker(scene, appearance, 3, false, 30, 20, 0);
        const SceneObject& line = *scene.FindByName("M3");
        EXPECT_FALSE(line.AntiAliased());
        const SceneObject& label = *scene.FindByName("MT3");
        EXPECT_FLOAT_EQ(label.Position().X, c.x);
        EXPECT_FLOAT_EQ(label.Position().Y, c.y);
        EXPECT_FLOAT_EQ(label.Scale().X, c.textScale);
        EXPECT_FLOAT_EQ(label.Scale().Y, c.textScale);
    }
}

// One marker is two objects, a line and its label. The total object count is compared as well as
// the MC children, because a stray label left by the refused call might not show among those
// children.
TEST(MarkerDrawing, ASecondMarkerOfTheSameNameIsRefusedWhole) {
    Scene scene;
    plot::PlotAppearance appearance;
    interaction::DrawMarker(scene, appearance, 0, true, 1, 2, 0);
    const std::size_t objects = scene.ObjectCount();
    EXPECT_THROW(interaction::DrawMarker(scene, appearance, 0, true, 5, 6, 0), plot::DuplicateNameError);
    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_EQ(scene.MC().ChildCount(), 1);
}

TEST(MarkerDrawing, RedrawRestoresDraggedAndColouredLabels) {
    Scene scene;
    plot::PlotAppearance appearance;
    Tmarkers markers = ThreeMarks();
    markers.Selected = 1;
    interaction::RedrawMarkers(scene, appearance, markers);
    ASSERT_EQ(scene.MC().ChildCount(), 3);
    SceneObject* label = scene.FindByName("MT1");
    ASSERT_NE(label, nullptr);
    // Puts the label in the state that picking and dragging leave behind: recoloured and away from
    // its computed place.
    label->SetColor(appearance.Palette.SelectedTextColor);
    label->SetPosition(100, 100, 0.003L);

    interaction::RedrawMarkers(scene, appearance, markers);
    ASSERT_EQ(scene.MC().ChildCount(), 3);
    // Looked up again because the redraw replaces the marker objects; the earlier pointer must not
    // be used after it.
    label = scene.FindByName("MT1");
    EXPECT_EQ(label->Color(), appearance.Palette.TextColor);  // black even while selected
    // Mark "1" stands at time 20 with speed 6, so with h = 0.32 its label returns to (19.68,
    // 6.64).
    EXPECT_FLOAT_EQ(label->Position().X, 20.0f - 0.32f);
    EXPECT_FLOAT_EQ(label->Position().Y, 6.0f + 0.64f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scene.MC().Child(i).Name(), "M" + std::to_string(i));
    EXPECT_EQ(markers.Selected, 1);
}

// All three texts must parse with the given separator before anything changes. A refused mark
// leaves both the list and the scene empty, so the two cannot get out of step.
TEST(MarkerButtons, MarkNeedsThreeNumbers) {
    struct Case {
        const char* time;
        const char* speed;
        const char* distance;
        bool made;
    };
    const Case cases[] = {
        {"30,5", "20", "100", true},
        {"", "20", "100", false},
        {"30", "x", "100", false},
        {"30", "20", "", false},  // the distance must be a number although it is not used
        {"30", "20", "1.5", false},  // '.' is not the separator here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.time) + "|" + c.speed + "|" + c.distance);
        Scene scene;
        plot::PlotAppearance appearance;
        Tmarkers markers;
        EXPECT_EQ(interaction::MarkCurrentPoint(markers, scene, appearance, c.time, c.speed, c.distance, ','),
                  c.made);
        EXPECT_EQ(markers.Count(), c.made ? 1 : 0);
        EXPECT_EQ(scene.MC().ChildCount(), c.made ? 1 : 0);
        if (c.made) {
            EXPECT_EQ(markers.At(0).Name, "0");
            EXPECT_EQ(markers.At(0).Time, 30.5L);
            EXPECT_EQ(markers.At(0).Speed, 20);
            EXPECT_EQ(markers.At(0).Base, 0);
        }
    }
}

// Equal points are not merged. Each mark takes the next number in the list as its name, so the
// second one becomes "1" and does not collide with the scene objects of the first.
TEST(MarkerButtons, TwoMarksAtOnePointOverlap) {
    Scene scene;
    plot::PlotAppearance appearance;
    Tmarkers markers;
    ASSERT_TRUE(interaction::MarkCurrentPoint(markers, scene, appearance, "12", "8", "50", '.'));
    ASSERT_TRUE(interaction::MarkCurrentPoint(markers, scene, appearance, "12", "8", "50", '.'));
    EXPECT_EQ(Names(markers), (std::vector<std::string>{"0", "1"}));
    const SceneObject* l0 = scene.FindByName("M0");
    const SceneObject* l1 = scene.FindByName("M1");
    ASSERT_TRUE(l0 && l1);
    EXPECT_EQ(l0->Nodes(), l1->Nodes());
    EXPECT_EQ(scene.FindByName("MT0")->Text(), "M0");
    EXPECT_EQ(scene.FindByName("MT1")->Text(), "M1");
    EXPECT_EQ(scene.FindByName("MT0")->Position(), scene.FindByName("MT1")->Position());
}

TEST(MarkerButtons, DeletingTheSelectedFirstOfThree) {
    Scene scene;
    plot::PlotAppearance appearance;
    Tmarkers markers = ThreeMarks();
    // Draws all three markers first; without this the checks that M2 and MT2 are gone would hold
    // even if the deletion never cleared old objects.
    interaction::RedrawMarkers(scene, appearance, markers);
    markers.Selected = 0;
    interaction::DeleteSelectedMarker(markers, scene, appearance);
    EXPECT_EQ(markers.Selected, -1);
    EXPECT_EQ(Names(markers), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(markers.At(0).Time, 20);  // the former "1"
    ASSERT_EQ(scene.MC().ChildCount(), 2);
    EXPECT_EQ(scene.FindByName("MT0")->Text(), "M0");
    EXPECT_FLOAT_EQ(scene.FindByName("M0")->Nodes()[0].X, 20.0f);
    EXPECT_EQ(scene.FindByName("MT1")->Text(), "M1");
    EXPECT_EQ(scene.FindByName("M2"), nullptr);
    EXPECT_EQ(scene.FindByName("MT2"), nullptr);
}

// Covers no selection, the index just past the last mark, and one far outside. Each leaves the
// list alone and resets the selection to -1.
TEST(MarkerButtons, DeleteWithoutASelectionRemovesNothing) {
    for (int selected : {-1, 3, 99}) {
        SCOPED_TRACE(selected);
        Scene scene;
        plot::PlotAppearance appearance;
        Tmarkers markers = ThreeMarks();
        markers.Selected = selected;
        interaction::DeleteSelectedMarker(markers, scene, appearance);
        EXPECT_EQ(markers.Count(), 3);
        EXPECT_EQ(markers.Selected, -1);
        // Nothing was drawn before the call, so these three children show that it redraws the
        // markers even when it deletes none.
        EXPECT_EQ(scene.MC().ChildCount(), 3);
    }
}

}  // namespace
}  // namespace vantrel::test
