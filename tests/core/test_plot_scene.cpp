// The plot's scene graph: unique names, child order, look-up by name, the
// revision counters a renderer relies on, and nodes kept in single precision.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/Scene.h"

namespace vantrel::plot {
namespace {

// Exercises a scene graph through its public calls: each test builds a fresh Scene, changes it by
// adding, renaming, deleting or setting, then reads it back by look-up, child lists and counters.
// Names share one space across the whole scene, with the empty name exempt, so several tests
// follow a name from taken to refused to free again. A table of single changes feeds one
// parameterised test, which compares the geometry and style revisions before and after each. The
// last test pins how long double input ends up in single precision.
std::vector<std::string> ChildNames(const SceneObject& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.Children()) names.push_back(child->Name());
    return names;
}

TEST(PlotScene, StartsWithTheRootObjectsInOrderAndTheTitle) {
    Scene scene;
    std::vector<std::string> roots;
    for (const auto& r : scene.Roots()) roots.push_back(r->Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"GLDirectOpenGL1", "GLDummyCube1", "DC", "MC", "EXT"}));
    EXPECT_EQ(ChildNames(scene.DC()), (std::vector<std::string>{"GLLinesTimeSpeed", "GLLinesSpaceSpeed"}));
    EXPECT_TRUE(scene.DC().Child(0).Nodes().empty());
    EXPECT_EQ(scene.MC().ChildCount(), 0);
    EXPECT_EQ(scene.EXT().ChildCount(), 0);
    const SceneObject& title = scene.Title();
    EXPECT_EQ(title.Name(), "GLHUDText1");
    // The title hangs below the first root instead of being a root itself, so it adds one to the
    // object count beyond the five roots.
    EXPECT_EQ(title.Parent(), scene.FindByName("GLDirectOpenGL1"));
    EXPECT_EQ(title.Kind(), ObjectKind::HudText);
    EXPECT_EQ(title.Text(), "Prova");
    EXPECT_EQ(title.Font(), FontSlot::Title);
    // These values are exact in single precision, as are the scales below, so plain equality is
    // enough.
    EXPECT_EQ(title.Position(), (Vec3f{10.0f, 0.0f, 0.0f}));
    EXPECT_EQ(title.Scale(), (Vec3f{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(scene.Font(FontSlot::Plot).Size, 32);
    // Five roots, the title and DC's two lines.
    EXPECT_EQ(scene.ObjectCount(), 8u);
}

TEST(PlotScene, ChildrenKeepTheOrderTheyWereAddedIn) {
    Scene scene;
    SceneObject& mc = scene.MC();
    scene.AddChild(mc, ObjectKind::Lines, "M1");
    scene.AddChild(mc, ObjectKind::Lines);
    SceneObject& last = scene.AddChild(mc, ObjectKind::Lines, "M0");
    // Order is by insertion, not by name: M1 stays before M0, and the unnamed line holds its slot
    // as an empty string.
    EXPECT_EQ(ChildNames(mc), (std::vector<std::string>{"M1", "", "M0"}));
    EXPECT_EQ(last.IndexInParent(), 2);
    EXPECT_EQ(last.Parent(), &mc);
    SceneObject& text = scene.AddChild(last, ObjectKind::FlatText, "MT0");
    EXPECT_EQ(text.Parent(), &last);
    // MT0 went under M0, so MC still has three: the count covers direct children only.
    EXPECT_EQ(mc.ChildCount(), 3);
    // A root has no parent to be indexed in, so it reports -1 even though DC is third among the
    // roots.
    EXPECT_EQ(scene.DC().IndexInParent(), -1);
}

TEST(PlotScene, ADuplicateNameIsRefusedAndAddsNothing) {
    Scene scene;
    scene.AddChild(scene.DC(), ObjectKind::Polygon, "T0");
    // Both counts are taken with T0 already in place, so a refused call that still left an object
    // behind would show up as a difference.
    const std::size_t objects = scene.ObjectCount();
    const int children = scene.DC().ChildCount();
    // Anywhere in the scene: the name of a root, of an object under another group.
    EXPECT_THROW(scene.AddChild(scene.MC(), ObjectKind::Lines, "T0"), DuplicateNameError);
    EXPECT_THROW(scene.AddChild(scene.DC(), ObjectKind::Lines, "EXT"), DuplicateNameError);
    EXPECT_THROW(scene.AddChild(scene.DC(), ObjectKind::Lines, "GLHUDText1"), DuplicateNameError);
    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_EQ(scene.DC().ChildCount(), children);
    EXPECT_EQ(scene.MC().ChildCount(), 0);
    // The same call is already expected to throw above; this repeat exists to read the message,
    // which must carry the refused name.
    try {
        scene.AddChild(scene.MC(), ObjectKind::Lines, "T0");
    } catch (const DuplicateNameError& e) {
        EXPECT_STREQ(e.what(), "A component named T0 already exists.");
    }
    // Unnamed objects are many.
    scene.AddChild(scene.DC(), ObjectKind::Lines);
    // The second unnamed line is the one that matters: it would be refused if the first had
    // registered the empty string as a taken name.
    scene.AddChild(scene.DC(), ObjectKind::Lines);
    EXPECT_EQ(scene.ObjectCount(), objects + 2);
}

TEST(PlotScene, RenamingFreesTheOldNameAndRefusesATakenOne) {
    Scene scene;
    SceneObject& a = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X1");
    SceneObject& b = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X2");
    EXPECT_THROW(scene.SetName(b, "X1"), DuplicateNameError);
    // A refused rename must leave both the object's own name and the look-up entry as they were,
    // hence the two checks.
    EXPECT_EQ(b.Name(), "X2");
    EXPECT_EQ(scene.FindByName("X2"), &b);
    scene.SetName(a, "X9");
    EXPECT_EQ(scene.FindByName("X1"), nullptr);
    EXPECT_EQ(scene.FindByName("X9"), &a);
    // The rename refused earlier now succeeds, because the first object moved on to X9 and
    // released X1.
    scene.SetName(b, "X1");
    EXPECT_EQ(scene.FindByName("X1"), &b);
    scene.SetName(b, "");
    EXPECT_EQ(scene.FindByName("X1"), nullptr);
    // An object with an empty name exists at this point, yet looking up the empty string must find
    // nothing.
    EXPECT_EQ(scene.FindByName(""), nullptr);
}

TEST(PlotScene, NamesOfDeletedObjectsCanBeUsedAgain) {
    Scene scene;
    SceneObject& dc = scene.DC();
    SceneObject& band = scene.AddChild(dc, ObjectKind::Polygon, "T0");
    scene.AddChild(band, ObjectKind::FlatText, "X2");  // a named grandchild goes too
    scene.AddChild(dc, ObjectKind::Lines, "CurveTimeSpeed");
    scene.DeleteChildren(dc);
    EXPECT_EQ(dc.ChildCount(), 0);
    // X2 was one level deeper and GLLinesTimeSpeed came with the scene itself, so this covers
    // names freed by recursion and names that no test code added. Each is looked up before it is
    // added again, since afterwards it would be found.
    for (const char* name : {"T0", "X2", "CurveTimeSpeed", "GLLinesTimeSpeed"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(scene.FindByName(name), nullptr);
        EXPECT_NO_THROW(scene.AddChild(dc, ObjectKind::Lines, name));
    }
    EXPECT_EQ(scene.ObjectCount(), 6u + 4u);  // roots, title, the four new ones

    // This X2 is the line re-added directly under DC in the loop, no longer the text below the
    // band.
    SceneObject& one = *scene.FindByName("X2");
    scene.Delete(one);
    EXPECT_EQ(scene.FindByName("X2"), nullptr);
    EXPECT_EQ(ChildNames(dc), (std::vector<std::string>{"T0", "CurveTimeSpeed", "GLLinesTimeSpeed"}));
    // A root object is not deleted.
    scene.Delete(scene.EXT());
    EXPECT_EQ(scene.FindByName("EXT"), &scene.EXT());
}

TEST(PlotScene, FindByNameReachesEveryLevel) {
    Scene scene;
    SceneObject& line = scene.AddChild(scene.MC(), ObjectKind::Lines, "M1");
    SceneObject& text = scene.AddChild(line, ObjectKind::FlatText, "MT1");
    EXPECT_EQ(scene.FindByName("DC"), &scene.DC());
    EXPECT_EQ(scene.FindByName("GLHUDText1"), &scene.Title());
    EXPECT_EQ(scene.FindByName("MT1"), &text);
    EXPECT_EQ(scene.FindByName("mt1"), nullptr);  // names are case-sensitive
    // M is only a prefix of M1, so a hit here would mean that look-up matches partial names.
    EXPECT_EQ(scene.FindByName("M"), nullptr);
}

TEST(PlotScene, ForEachObjectVisitsParentsBeforeChildrenInOrder) {
    Scene scene;
    SceneObject& m1 = scene.AddChild(scene.MC(), ObjectKind::Lines, "M1");
    scene.AddChild(m1, ObjectKind::FlatText, "MT1");
    scene.AddChild(scene.MC(), ObjectKind::Lines, "M2");
    std::vector<std::string> seen;
    ForEachObject(scene.MC(), [&](const SceneObject& o) { seen.push_back(o.Name()); });
    // MT1 comes before M2: a child's whole subtree is finished before its next sibling, and the
    // starting object itself is visited first.
    EXPECT_EQ(seen, (std::vector<std::string>{"MC", "M1", "MT1", "M2"}));
    std::size_t all = 0;
    ForEachObject(scene, [&](const SceneObject&) { ++all; });
    // The overload for a whole scene has to reach the roots and the title as well, or its tally
    // would fall short of the object count.
    EXPECT_EQ(all, scene.ObjectCount());
}

// Which counter a change moves.
struct RevisionCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and work only on
    // the scene and object handed to them.
    void (*change)(Scene&, SceneObject&);
    // Both flags are checked for each case, so false is also a demand: that counter must stay
    // still.
    bool geometry;
    bool style;
};

// Some rows lean on the state of a newly added line: "same pattern" needs the solid pattern and
// "same text" the empty text as defaults. "Clear nodes" must move the geometry revision even
// though the line has no nodes, and "delete one" removes DC's first child, not the object passed
// in.
const RevisionCase kRevisionCases[] = {
    {"add node", [](Scene&, SceneObject& o) { o.AddNode(1, 2, 3); }, true, false},
    {"clear nodes", [](Scene&, SceneObject& o) { o.ClearNodes(); }, true, false},
    {"add child", [](Scene& s, SceneObject& o) { s.AddChild(o, ObjectKind::Lines); }, true, false},
    {"delete children", [](Scene& s, SceneObject&) { s.DeleteChildren(s.DC()); }, true, false},
    {"delete one", [](Scene& s, SceneObject&) { s.Delete(s.DC().Child(0)); }, true, false},
    {"colour", [](Scene&, SceneObject& o) { o.SetColor(Rgba{0.5f, 0, 0, 1}); }, false, true},
    {"same colour", [](Scene&, SceneObject& o) { o.SetColor(o.Color()); }, false, false},
    {"pattern", [](Scene&, SceneObject& o) { o.SetLinePattern(0x0001); }, false, true},
    {"same pattern", [](Scene&, SceneObject& o) { o.SetLinePattern(kSolidPattern); }, false, false},
    {"anti-aliasing", [](Scene&, SceneObject& o) { o.SetAntiAliased(true); }, false, true},
    {"text", [](Scene&, SceneObject& o) { o.SetText("t0"); }, false, true},
    {"same text", [](Scene&, SceneObject& o) { o.SetText(""); }, false, false},
    {"position", [](Scene&, SceneObject& o) { o.SetPosition(1, 2, 0.01L); }, false, true},
    {"scale", [](Scene&, SceneObject& o) { o.MultiplyScale(0.01L); }, false, true},
    {"scale by one", [](Scene&, SceneObject& o) { o.MultiplyScale(1.0L); }, false, false},
    {"font of a text", [](Scene&, SceneObject& o) { o.SetFont(FontSlot::Title); }, false, true},
    {"rename", [](Scene& s, SceneObject& o) { s.SetName(o, "X3"); }, false, true},
    {"same name", [](Scene& s, SceneObject& o) { s.SetName(o, o.Name()); }, false, false},
    {"font of the scene", [](Scene& s, SceneObject&) { s.SetFont(FontSlot::Plot, FontSettings{"Arial", 1, 0, 12, 1}); },
     false, true},
    {"same font of the scene", [](Scene& s, SceneObject&) { s.SetFont(FontSlot::Plot, s.Font(FontSlot::Plot)); },
     false, false},
};

class SceneRevisions : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(SceneRevisions, MoveOnlyWithTheRightChange) {
    const RevisionCase& c = GetParam();
    Scene scene;
    SceneObject& object = scene.AddChild(scene.DC(), ObjectKind::Lines, "X1");
    // Read after the object is added, because adding a child moves the geometry revision by
    // itself.
    const auto geometry = scene.GeometryRevision();
    const auto style = scene.StyleRevision();
    c.change(scene, object);
    // Compared for change only, so the test does not fix by how much a counter moves.
    EXPECT_EQ(scene.GeometryRevision() != geometry, c.geometry);
    EXPECT_EQ(scene.StyleRevision() != style, c.style);
}

INSTANTIATE_TEST_SUITE_P(Changes, SceneRevisions, ::testing::ValuesIn(kRevisionCases),
                         [](const auto& test) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique: "font of a text" becomes
                             // font_of_a_text. Two rows that differ only in punctuation would
                             // collide.
                             std::string n;
                             for (const char* p = test.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST(PlotScene, NodesArePositionsAndScalesRoundedToSingle) {
    Scene scene;
    SceneObject& line = scene.AddChild(scene.DC(), ObjectKind::Lines);
    // 2^24 + 1 lies halfway between two singles and rounds to the even one;
    // 2^24 + 3 rounds up; a difference far below a single's step vanishes.
    line.AddNode(16777217.0L, 16777219.0L, 1.0L + 1e-12L);
    line.AddNode(0.1L, -0.384L, 0.002L);
    ASSERT_EQ(line.Nodes().size(), 2u);
    // From 2^24 upwards singles are 2 apart, so 16777219 is a tie between 16777218 and 16777220
    // and goes to the latter, whose mantissa is even.
    EXPECT_EQ(line.Nodes()[0], (Vec3f{16777216.0f, 16777220.0f, 1.0f}));
    EXPECT_EQ(line.Nodes()[1], (Vec3f{0.1f, -0.384f, 0.002f}));

    SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText);
    text.SetPosition(200.64L, 1e-30L, 0.01L);
    EXPECT_EQ(text.Position(), (Vec3f{200.64f, 1e-30f, 0.01f}));
    text.MultiplyScale(0.01L * 2.0L);
    EXPECT_EQ(text.Scale(), (Vec3f{0.02f, 0.02f, 0.02f}));
    // Scales compound: 0.02 times 0.5 gives 0.01, where a call that replaced the scale would leave
    // 0.5. Halving is exact in binary, so the equality below holds.
    text.MultiplyScale(0.5L);
    EXPECT_EQ(text.Scale(), (Vec3f{0.01f, 0.01f, 0.01f}));
}

}  // namespace
}  // namespace vantrel::plot
