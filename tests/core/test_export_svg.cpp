// The SVG picture of the plot: well-formed XML (read with expat), the
// scene's objects as elements with their coordinates (y flipped), layering,
// stipples as dash patterns, texts, and rsvg-convert rendering it.

#include <gtest/gtest.h>

#include <expat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>

#include "common/Errors.h"
#include "inputs/InputsFile.h"
#include "interaction/Markers.h"
#include "interaction/PointQueries.h"
#include "plot/Chart.h"
#include "plot/ChartLines.h"
#include "plot/SvgExport.h"
#include "plot/ValueAxes.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

using plot::ObjectKind;
using plot::test::Cells;
using plot::test::ComputedRun;
using plot::test::PlotWindow;

struct Element {
    std::string Name;
    std::map<std::string, std::string> Attr;
    std::string Text;
    std::vector<Element> Children;

    const std::string& At(const std::string& key) const {
        static const std::string none;
        const auto it = Attr.find(key);
        if (it == Attr.end()) {
            ADD_FAILURE() << "<" << Name << "> has no " << key;
            return none;
        }
        return it->second;
    }
    bool Has(const std::string& key) const { return Attr.count(key) != 0; }
};

// The document read by expat; a failure names expat's reason and line.
Element ParseXml(const std::string& text) {
    struct State {
        std::vector<Element> stack;
        Element root;
    } state;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attrs) {
            auto& s = *static_cast<State*>(data);
            Element e;
            e.Name = name;
            for (int i = 0; attrs[i]; i += 2) e.Attr[attrs[i]] = attrs[i + 1];
            s.stack.push_back(std::move(e));
        },
        [](void* data, const XML_Char*) {
            auto& s = *static_cast<State*>(data);
            Element e = std::move(s.stack.back());
            s.stack.pop_back();
            if (s.stack.empty()) s.root = std::move(e);
            else s.stack.back().Children.push_back(std::move(e));
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* chars, int length) {
        auto& s = *static_cast<State*>(data);
        if (!s.stack.empty()) s.stack.back().Text.append(chars, static_cast<std::size_t>(length));
    });
    if (XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_ERROR)
        ADD_FAILURE() << "not well-formed: " << XML_ErrorString(XML_GetErrorCode(parser)) << " at line "
                      << XML_GetCurrentLineNumber(parser);
    XML_ParserFree(parser);
    return state.root;
}

std::vector<double> Numbers(const std::string& text) {
    std::vector<double> values;
    std::string token;
    auto flush = [&] {
        if (!token.empty()) values.push_back(ReadNumber(token));
        token.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == ',') flush();
        else token.push_back(c);
    }
    flush();
    return values;
}

double Number(const std::string& text) { return ReadNumber(text); }

// Points as the scene holds them: in single precision.
struct XY {
    float X, Y;
};

// The subpaths of a path's "d": "M x,y x,y ..." each.
std::vector<std::vector<XY>> Subpaths(const std::string& d) {
    std::vector<std::vector<XY>> paths;
    std::istringstream in(d);
    std::string token;
    while (in >> token) {
        if (token[0] == 'M') {
            paths.emplace_back();
            token.erase(0, 1);
        }
        if (paths.empty()) {
            ADD_FAILURE() << "path data does not start with M";
            return paths;
        }
        const std::vector<double> xy = Numbers(token);
        EXPECT_EQ(xy.size(), 2u) << token;
        if (xy.size() == 2) paths.back().push_back(XY{static_cast<float>(xy[0]), static_cast<float>(xy[1])});
    }
    return paths;
}

std::vector<XY> PolygonPoints(const Element& e) {
    const std::vector<double> v = Numbers(e.At("points"));
    std::vector<XY> points;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2)
        points.push_back(XY{static_cast<float>(v[i]), static_cast<float>(v[i + 1])});
    return points;
}

struct Picture {
    Element Root;
    std::vector<const Element*> Drawn;  // after the background
    double Left = 0, Top = 0, Width = 0, Height = 0;  // the viewBox
    double UnitsPerPixel = 0;

    const Element* ById(const std::string& id) const {
        for (const Element* e : Drawn)
            if (e->Has("id") && e->At("id") == id) return e;
        return nullptr;
    }
    int IndexOf(const Element* e) const {
        for (std::size_t i = 0; i < Drawn.size(); ++i)
            if (Drawn[i] == e) return static_cast<int>(i);
        return -1;
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(Drawn.begin(), Drawn.end(), [&](const Element* e) { return e->Name == name; }));
    }
};

std::string Render(const plot::Scene& scene, const plot::SvgOptions& options = {}) {
    plot::EstimatedTextMetrics metrics;
    std::string text;
    plot::RenderSvg(scene, metrics, options, [&](std::string_view piece) { text += piece; });
    return text;
}

// Reads the picture; the test stops when it is not a proper SVG document.
void ReadPicture(const std::string& text, Picture& p) {
    p.Root = ParseXml(text);
    ASSERT_EQ(p.Root.Name, "svg");
    EXPECT_EQ(p.Root.At("xmlns"), "http://www.w3.org/2000/svg");
    const std::vector<double> box = Numbers(p.Root.At("viewBox"));
    ASSERT_EQ(box.size(), 4u);
    p.Left = box[0];
    p.Top = box[1];
    p.Width = box[2];
    p.Height = box[3];
    const double w = Number(p.Root.At("width")), h = Number(p.Root.At("height"));
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    p.UnitsPerPixel = p.Width / w;
    // Square pixels: the same scale across and up.
    EXPECT_NEAR(p.Height / h, p.UnitsPerPixel, p.UnitsPerPixel * 1e-6);
    ASSERT_FALSE(p.Root.Children.empty());
    EXPECT_EQ(p.Root.Children[0].Name, "rect");  // the white background
    EXPECT_EQ(p.Root.Children[0].At("fill"), "#ffffff");
    for (std::size_t i = 1; i < p.Root.Children.size(); ++i) p.Drawn.push_back(&p.Root.Children[i]);
}

// A two-section route drawn as the window draws it.
struct Plotted {
    StepRun run;
    PlotWindow window;
    Plotted() : run(ComputedRun({Row("A", Cells("1000", "20")), Row("B", Cells("500", "10", "0", "10"))}, "100")) {
        window.compressed = true;  // both diagrams equally wide
        window.Redraw(run);
        window.scene.Title().SetText("Title & more");
    }
};

TEST(SvgExport, ObjectsBecomeElementsWithTheirCoordinates) {
    Plotted plotted;
    const StepRun& run = plotted.run;
    Picture p;
    ReadPicture(Render(plotted.window.scene), p);
    const std::size_t n = run.CurveTime.size();

    // Bands and four arrowheads; both curves, a tick per point and four
    // axes; two texts per point, four letters and the title.
    EXPECT_EQ(p.Count("polygon"), run.Route.Count() + 4);
    EXPECT_EQ(p.Count("path"), static_cast<int>(2 + n + 4));
    EXPECT_EQ(p.Count("text"), static_cast<int>(2 * n + 4 + 1));

    for (int i = 0; i < run.Route.Count(); ++i) {
        SCOPED_TRACE("band " + std::to_string(i));
        const Element* band = p.ById("T" + std::to_string(i));
        ASSERT_NE(band, nullptr);
        const Ttratta& s = run.Route[i];
        const auto ti = static_cast<float>(s.Ti), tf = static_cast<float>(s.Tf), v = static_cast<float>(s.Vlimit);
        const std::vector<XY> points = PolygonPoints(*band);
        ASSERT_EQ(points.size(), 4u);
        const XY expected[4] = {{ti, 0}, {ti, -v}, {tf, -v}, {tf, 0}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(points[static_cast<std::size_t>(k)].X, expected[k].X);
            EXPECT_EQ(points[static_cast<std::size_t>(k)].Y, expected[k].Y);
        }
        EXPECT_EQ(band->At("fill"), "#ffe6e6");  // (1.0, 0.9, 0.9)
    }

    const Element* timeCurve = p.ById("CurveTimeSpeed");
    ASSERT_NE(timeCurve, nullptr);
    const auto timePaths = Subpaths(timeCurve->At("d"));
    ASSERT_EQ(timePaths.size(), 1u);
    ASSERT_EQ(timePaths[0].size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(timePaths[0][i].X, static_cast<float>(run.CurveTime[i]));
        EXPECT_EQ(timePaths[0][i].Y, -static_cast<float>(run.CurveSpeed[i]));
    }
    EXPECT_EQ(timeCurve->At("fill"), "none");
    EXPECT_EQ(timeCurve->At("stroke"), "#000000");
    EXPECT_NEAR(Number(timeCurve->At("stroke-width")), p.UnitsPerPixel, p.UnitsPerPixel * 1e-6);

    // The distance diagram sits at 2 × 20 m/s, compressed onto the run's time.
    const Element* spaceCurve = p.ById("CurveSpaceSpeed");
    ASSERT_NE(spaceCurve, nullptr);
    const auto spacePaths = Subpaths(spaceCurve->At("d"));
    ASSERT_EQ(spacePaths.size(), 1u);
    ASSERT_EQ(spacePaths[0].size(), run.SampleSpace.size());
    EXPECT_FLOAT_EQ(spacePaths[0].back().X, static_cast<float>(run.CurveTime.back()));
    EXPECT_EQ(spacePaths[0].back().Y, -static_cast<float>(run.SampleSpeed.back() + 40));

    // Everything lies inside the picture.
    auto inside = [&](const XY& q) {
        EXPECT_GE(q.X, p.Left);
        EXPECT_LE(q.X, p.Left + p.Width);
        EXPECT_GE(q.Y, p.Top);
        EXPECT_LE(q.Y, p.Top + p.Height);
    };
    for (const Element* e : p.Drawn) {
        if (e->Name == "polygon")
            for (const XY& q : PolygonPoints(*e)) inside(q);
        if (e->Name == "path")
            for (const auto& sub : Subpaths(e->At("d")))
                for (const XY& q : sub) inside(q);
    }
}

TEST(SvgExport, LayeringFollowsDepthThenSceneOrder) {
    Plotted plotted;
    Picture p;
    ReadPicture(Render(plotted.window.scene), p);
    // Bands (z 0), the distance curve (0.002), texts (0.01), then the time
    // curve, ticks, axes and arrowheads (0.02); the title over everything.
    const int lastBand = p.IndexOf(p.ById("T1"));
    const int space = p.IndexOf(p.ById("CurveSpaceSpeed"));
    const int time = p.IndexOf(p.ById("CurveTimeSpeed"));
    int firstText = -1, lastFlatText = -1, lastPolygon = -1;
    for (std::size_t i = 0; i + 1 < p.Drawn.size(); ++i) {
        if (p.Drawn[i]->Name == "text") {
            if (firstText < 0) firstText = static_cast<int>(i);
            lastFlatText = static_cast<int>(i);
        }
        if (p.Drawn[i]->Name == "polygon") lastPolygon = static_cast<int>(i);
    }
    EXPECT_LT(p.IndexOf(p.ById("T0")), lastBand);
    EXPECT_LT(lastBand, space);
    EXPECT_LT(space, firstText);
    EXPECT_LT(lastFlatText, time);
    EXPECT_LT(time, lastPolygon);  // arrowheads after the curve
    ASSERT_FALSE(p.Drawn.empty());
    EXPECT_EQ(p.Drawn.back()->Text, "Title & more");
}

TEST(SvgExport, TextsHangFromTheirCornerInThePlotFont) {
    Plotted plotted;
    Picture p;
    ReadPicture(Render(plotted.window.scene), p);
    // "t0" at (0, -1.2 U) with U = 0.32: its top edge at SVG y = 0.384.  The
    // estimated metrics give a line 1.2 × 43 font pixels high, four fifths of
    // it above the baseline, a font pixel being 0.01 world units.
    const Element* t0 = nullptr;
    for (const Element* e : p.Drawn)
        if (e->Name == "text" && e->Text == "t0") t0 = e;
    ASSERT_NE(t0, nullptr);
    EXPECT_DOUBLE_EQ(Number(t0->At("x")), 0.0);
    EXPECT_NEAR(Number(t0->At("y")), 0.384 + 0.8 * 1.2 * 43 * 0.01, 1e-6);
    EXPECT_NEAR(Number(t0->At("font-size")), 0.43, 1e-6);
    EXPECT_EQ(t0->At("font-family"), "'Tahoma', sans-serif");
    EXPECT_EQ(t0->At("fill"), "#1a3333");  // the axis colour (0.1, 0.2, 0.2)

    // The title: 10 pixels from the left edge at the top, half the size of
    // the 14 pt (19 pixel) title font, in its maroon.
    const Element* title = p.Drawn.back();
    EXPECT_NEAR(Number(title->At("x")), p.Left + 10 * p.UnitsPerPixel, p.UnitsPerPixel * 1e-3);
    EXPECT_NEAR(Number(title->At("font-size")), 19 * 0.5 * p.UnitsPerPixel, p.UnitsPerPixel * 1e-3);
    EXPECT_NEAR(Number(title->At("y")), p.Top + 0.8 * 1.2 * 19 * 0.5 * p.UnitsPerPixel, p.UnitsPerPixel * 1e-3);
    EXPECT_EQ(title->At("fill"), "#5c3317");  // (0.36, 0.20, 0.09)
}

TEST(SvgExport, TextsAreEscapedAndKeepOnlyTheFontsCharacters) {
    struct Case {
        std::string text, shown;  // shown: empty for no element
    } cases[] = {
        {"a<b & \"c\" 'd'>", "a<b & \"c\" 'd'>"},
        {"caf\xC3\xA9~\tx", "cafx"},  // é (UTF-8), '~' and a tab are not in the fonts
        {"  two  spaces ", "  two  spaces "},
        {"\x01\x7F\xFF", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        plot::Scene scene;
        plot::SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X1");
        text.SetText(c.text);
        text.SetPosition(1, 2, 0.01L);
        text.MultiplyScale(0.01L);
        scene.Title().SetText("");
        Picture p;
        ReadPicture(Render(scene), p);
        if (c.shown.empty()) {
            EXPECT_EQ(p.Count("text"), 0);
            continue;
        }
        ASSERT_EQ(p.Count("text"), 1);
        EXPECT_EQ(p.Drawn[0]->Text, c.shown);
    }
}

// A font name comes from the settings file as the user left it: XML's
// special characters in it still give a picture that reads back.
TEST(SvgExport, FontNamesAreEscaped) {
    plot::Scene scene;
    plot::SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X1");
    text.SetText("t");
    text.SetPosition(1, 2, 0.01L);
    text.MultiplyScale(0.01L);
    FontSettings font = scene.Font(plot::FontSlot::Plot);
    font.Name = "Sans & <Serif> \"Mono\" 'x';";
    scene.SetFont(plot::FontSlot::Plot, font);
    Picture p;
    ReadPicture(Render(scene), p);
    ASSERT_FALSE(p.Drawn.empty());
    EXPECT_EQ(p.Drawn[0]->At("font-family"), "'Sans & <Serif> Mono x', sans-serif");
}

// The dash pattern read back as the 16 pixels of a stipple, lowest bit first.
std::uint16_t PatternOf(const Element& path) {
    if (!path.Has("stroke-dasharray")) return 0xFFFF;
    const double width = Number(path.At("stroke-width"));
    const std::vector<double> runs = Numbers(path.At("stroke-dasharray"));
    EXPECT_EQ(runs.size() % 2, 0u) << "an odd dash list repeats with dashes and gaps swapped";
    std::uint16_t bits = 0;
    int pixel = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const double pixels = runs[i] / width;
        const long whole = std::lround(pixels);
        EXPECT_NEAR(pixels, static_cast<double>(whole), 1e-6);
        for (long k = 0; k < whole; ++k, ++pixel)
            if (i % 2 == 0 && pixel < 16) bits = static_cast<std::uint16_t>(bits | (1u << pixel));
    }
    EXPECT_EQ(pixel, 16);
    return bits;
}

TEST(SvgExport, StipplesBecomeDashesOfTheSamePixels) {
    // 0x0001: the dotted ticks; 0xAAAB: the markers' fine dots.
    for (const std::uint16_t pattern :
         std::initializer_list<std::uint16_t>{0x0001, 0xAAAB, 0x00FF, 0xFF00, 0x8000, 0xFFFE, 0x7FFF, 0x0F0F, 0xFFFF}) {
        SCOPED_TRACE(pattern);
        plot::Scene scene;
        plot::SceneObject& line = scene.AddChild(scene.DC(), ObjectKind::Lines, "L");
        line.AddNode(0, 0, 0.02L);
        line.AddNode(100, 50, 0.02L);
        line.SetLinePattern(pattern);
        Picture p;
        ReadPicture(Render(scene), p);
        const Element* path = p.ById("L");
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(PatternOf(*path), pattern);
    }
    // No pixel lit: nothing drawn.
    plot::Scene scene;
    plot::SceneObject& line = scene.AddChild(scene.DC(), ObjectKind::Lines, "L");
    line.AddNode(0, 0, 0.02L);
    line.AddNode(1, 1, 0.02L);
    line.SetLinePattern(0);
    Picture p;
    ReadPicture(Render(scene), p);
    EXPECT_EQ(p.Count("path"), 0);
}

TEST(SvgExport, MarkersQueryPointAndOverlayAreDrawnAndFramed) {
    Plotted plotted;
    plot::Scene& scene = plotted.window.scene;
    interaction::DrawMarker(scene, plotted.window.look, 1, true, 30, 12, 0);
    interaction::PointPlotContext context;
    context.PlotSpeedMax = plotted.window.extents.PlotSpeedMax;
    interaction::ShowPoint(scene, 30, 12, 400, context);
    // An overlay curve reaching far right of the plot.
    plot::SceneObject& ext = scene.AddChild(scene.EXT(), ObjectKind::Lines);
    ext.AddNode(0, 1, 0.05L);
    ext.AddNode(500, 2, 0.05L);
    ext.SetColor({0.5f, 0.0f, 0.0f, 0.5f});

    Picture p;
    ReadPicture(Render(scene), p);
    const Element* marker = p.ById("M1");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(PatternOf(*marker), 0xAAAB);
    const Element* label = p.ById("MT1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "M1");
    // The query point: two blue dots of 6 pixels, one on each diagram.
    std::vector<const Element*> dots;
    for (const Element* e : p.Drawn)
        if (e->Name == "circle") dots.push_back(e);
    ASSERT_EQ(dots.size(), 2u);
    for (const Element* dot : dots) {
        EXPECT_NEAR(Number(dot->At("r")), 3 * p.UnitsPerPixel, p.UnitsPerPixel * 1e-6);
        EXPECT_EQ(dot->At("fill"), "#0000ff");
    }
    // The overlay: half transparent, and the picture reaches out to it.
    const Element* overlay = nullptr;
    for (const Element* e : p.Drawn)
        if (e->Name == "path" && e->At("stroke") == "#800000") overlay = e;
    ASSERT_NE(overlay, nullptr);
    EXPECT_NEAR(Number(overlay->At("stroke-opacity")), 0.5, 0.003);
    EXPECT_GE(p.Left + p.Width, 500.0);
}

TEST(SvgExport, NodesThatAreNotNumbersBreakTheLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    plot::Scene scene;
    plot::SceneObject& line = scene.AddChild(scene.DC(), ObjectKind::Lines, "L");
    for (const float x : {0.0f, 1.0f, nan, 3.0f, 4.0f, nan, 6.0f}) line.AddNode(x, x, 0.02L);
    plot::SceneObject& lonely = scene.AddChild(scene.DC(), ObjectKind::Lines, "Lonely");
    lonely.AddNode(0, 0, 0.02L);
    lonely.AddNode(nan, 1, 0.02L);
    Picture p;
    ReadPicture(Render(scene), p);
    const Element* path = p.ById("L");
    ASSERT_NE(path, nullptr);
    const auto subpaths = Subpaths(path->At("d"));
    ASSERT_EQ(subpaths.size(), 3u);
    EXPECT_EQ(subpaths[0].size(), 2u);
    EXPECT_EQ(subpaths[1].size(), 2u);
    EXPECT_EQ(subpaths[2].size(), 1u);
    EXPECT_EQ(p.ById("Lonely"), nullptr);  // no segment to draw
    // The frame ignores what cannot be drawn.
    EXPECT_LE(p.Width, 6.0 * 1.1);
}

TEST(SvgExport, AGivenFrameSetsThePictureSize) {
    struct Case {
        plot::WorldRect frame;
        int longSide, margin;
        double width, height;
        std::vector<double> viewBox;
    } cases[] = {
        {{0, 0, 100, 50}, 1000, 0, 1000, 500, {0, -50, 100, 50}},
        {{-10, -20, 10, 20}, 400, 0, 200, 400, {-10, -20, 20, 40}},
        {{0, 0, 100, 50}, 1020, 10, 1020, 520, {-1, -51, 102, 52}},
    };
    plot::Scene scene;
    for (const Case& c : cases) {
        plot::SvgOptions options;
        options.Frame = c.frame;
        options.LongSide = c.longSide;
        options.MarginPixels = c.margin;
        Picture p;
        ReadPicture(Render(scene, options), p);
        EXPECT_EQ(Number(p.Root.At("width")), c.width);
        EXPECT_EQ(Number(p.Root.At("height")), c.height);
        const std::vector<double> box = Numbers(p.Root.At("viewBox"));
        ASSERT_EQ(box.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(box[i], c.viewBox[i], 1e-9);
    }
    // An empty scene still gives a valid picture, a square around the origin;
    // so does a frame too wide for the numbers.
    for (const plot::WorldRect frame : {plot::WorldRect{}, plot::WorldRect{-1e308, 0, 1e308, 1}}) {
        plot::SvgOptions options;
        options.Frame = frame;
        options.MarginPixels = 0;
        Picture p;
        ReadPicture(Render(scene, options), p);
        EXPECT_EQ(p.Count("path") + p.Count("polygon"), 0);
        EXPECT_EQ(p.Root.At("width"), "2000");
        EXPECT_EQ(p.Root.At("height"), "2000");
        EXPECT_EQ(p.Root.At("viewBox"), "-0.5 -0.5 1 1");
    }
}

// The PNG rsvg-convert made of the picture: its width and height.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png) {
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be32 = [&](std::size_t at) {
        return (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 3]));
    };
    return {be32(16), be32(20)};
}

TEST(SvgExport, RsvgConvertRendersThePicture) {
    if (!HaveCommand("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed";
    Plotted plotted;
    TempDir dir;
    plot::EstimatedTextMetrics metrics;
    plot::WriteSvg(plotted.window.scene, metrics, dir.file("plot.svg"));
    Picture p;
    ReadPicture(ReadFile(dir.file("plot.svg")), p);
    const std::string cmd = "rsvg-convert -o '" + dir.file("plot.png") + "' '" + dir.file("plot.svg") + "' 2> '" +
                            dir.file("rsvg.err") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(dir.file("rsvg.err"));
    EXPECT_EQ(ReadFile(dir.file("rsvg.err")), "");
    const auto [w, h] = PngSize(ReadFile(dir.file("plot.png")));
    EXPECT_EQ(w, static_cast<std::uint32_t>(Number(p.Root.At("width"))));
    EXPECT_EQ(h, static_cast<std::uint32_t>(Number(p.Root.At("height"))));
}

TEST(SvgExport, AFailureNamesTheFileAndKeepsTheOldOne) {
    plot::Scene scene;
    plot::EstimatedTextMetrics metrics;
    TempDir dir;
    WriteFile(dir.file("plain"), "old");
    try {
        plot::WriteSvg(scene, metrics, dir.file("plain/p.svg"));
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("plain/p.svg")), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(dir.file("plain")), "old");
}

TEST(SvgExport, TheViewersViewWithItsAxesGridAndLimit) {
    Plotted plotted;
    const StepRun& run = plotted.run;
    PlotWindow& w = plotted.window;
    plot::DrawChartLines(w.scene, PlotDataOf(run), w.extents, true, plot::ChartLineSwitches{});
    plot::EstimatedTextMetrics metrics;
    const plot::ChartGeometry g = plot::MakeChartGeometry(PlotDataOf(run), w.extents, true);
    plot::Camera camera;
    camera.SetViewport(900, 500);
    plot::AxisStyle style;
    plot::FitRun(camera, g, plot::FitLeftPixels(g, style, metrics));
    camera.WheelSpeedAxis(873, 250.0);  // the speed axis stretched twice as much (1.1^7.275)
    ASSERT_GT(camera.Exaggeration(), 1.9);
    const plot::ChartOverlay overlay = plot::LayoutValueAxes(camera, g, style, metrics);
    plot::SvgOptions options;
    options.View = &camera;
    options.Overlay = &overlay;
    Picture p;
    ReadPicture(Render(w.scene, options), p);
    // The camera's viewport, pixel for pixel; x in world units, y stretched.
    EXPECT_EQ(Number(p.Root.At("width")), 900);
    EXPECT_EQ(Number(p.Root.At("height")), 500);
    const plot::WorldRect visible = camera.VisibleRect();
    EXPECT_NEAR(p.Left, visible.Left, 1e-6 * visible.Width());
    EXPECT_NEAR(p.Width, visible.Width(), 1e-6 * visible.Width());
    const double e = camera.Exaggeration();
    EXPECT_NEAR(p.Top, -visible.Top * e, 1e-6 * visible.Height() * e);
    const Element* timeCurve = p.ById("CurveTimeSpeed");
    ASSERT_NE(timeCurve, nullptr);
    const auto points = Subpaths(timeCurve->At("d"))[0];
    ASSERT_EQ(points.size(), run.CurveTime.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Where the camera puts the point, in the picture's units.
        const plot::Point2 px = camera.WorldToPixel(static_cast<double>(run.CurveTime[i]), static_cast<double>(run.CurveSpeed[i]));
        EXPECT_NEAR(points[i].X, p.Left + px.X * p.UnitsPerPixel, 1e-4);
        EXPECT_NEAR(points[i].Y, p.Top + px.Y * p.UnitsPerPixel, 1e-4);
    }
    // The limit line is there, drawn as a path.
    EXPECT_NE(p.ById(plot::kSpeedLimitName), nullptr);
    // The axis texts and the grid, the title last.
    int grid = 0, axisTexts = 0;
    bool speedTitle = false;
    for (const Element* el : p.Drawn) {
        if (el->Has("class") && el->At("class") == "grid") ++grid;
        if (el->Name == "text" && el->Has("class") && el->At("class") == "axis") {
            ++axisTexts;
            speedTitle = speedTitle || el->Text == "Speed [m/s]";
            // Unstretched: no transform, the labels' size in pixels.
            EXPECT_FALSE(el->Has("transform"));
            EXPECT_NEAR(Number(el->At("font-size")), plot::FontPixelSize(overlay.Font) * p.UnitsPerPixel, 1e-9);
        }
    }
    EXPECT_EQ(axisTexts, static_cast<int>(overlay.Texts.size()));
    EXPECT_GT(grid, 5);
    EXPECT_TRUE(speedTitle);
    EXPECT_EQ(p.Drawn.back()->Text, "Title & more");
    // The plot's flat texts keep their proportions: no stretching transform.
    const Element* firstTime = nullptr;
    for (const Element* el : p.Drawn)
        if (el->Name == "text" && el->Has("id") && el->At("id")[0] == 'X') firstTime = el;
    ASSERT_NE(firstTime, nullptr);
    EXPECT_FALSE(firstTime->Has("transform"));
}

// The grid lies over the section bands and under the scene's lines and
// texts: a limit on a grid value shows in its own colour; ticks and values
// come over the scene.
TEST(SvgExport, TheGridLiesUnderTheCurvesAndTheLimitLine) {
    Plotted plotted;
    PlotWindow& w = plotted.window;
    plot::DrawChartLines(w.scene, PlotDataOf(plotted.run), w.extents, true, plot::ChartLineSwitches{});
    plot::EstimatedTextMetrics metrics;
    const plot::ChartGeometry g = plot::MakeChartGeometry(PlotDataOf(plotted.run), w.extents, true);
    plot::Camera camera;
    camera.SetViewport(900, 500);
    plot::AxisStyle style;
    plot::FitRun(camera, g, plot::FitLeftPixels(g, style, metrics));
    const plot::ChartOverlay overlay = plot::LayoutValueAxes(camera, g, style, metrics);
    plot::SvgOptions options;
    options.View = &camera;
    options.Overlay = &overlay;
    Picture p;
    ReadPicture(Render(w.scene, options), p);
    int lastBand = -1, firstGrid = -1, lastGrid = -1, firstTick = -1, firstAxisText = -1;
    for (int i = 0; i < static_cast<int>(p.Drawn.size()); ++i) {
        const Element& e = *p.Drawn[static_cast<std::size_t>(i)];
        if (e.Has("id") && e.At("id")[0] == 'T' && e.Name == "polygon") lastBand = i;
        const std::string cls = e.Has("class") ? e.At("class") : std::string();
        if (cls == "grid") {
            if (firstGrid < 0) firstGrid = i;
            lastGrid = i;
        }
        if (cls == "tick" && firstTick < 0) firstTick = i;
        if (cls == "axis" && firstAxisText < 0) firstAxisText = i;
    }
    ASSERT_GE(lastBand, 0);
    ASSERT_GE(firstGrid, 0);
    EXPECT_LT(lastBand, firstGrid);
    for (const char* over : {plot::kSpeedLimitName, "CurveTimeSpeed", "CurveSpaceSpeed"}) {
        const int at = p.IndexOf(p.ById(over));
        ASSERT_GE(at, 0) << over;
        EXPECT_GT(at, lastGrid) << over;
        EXPECT_LT(at, firstTick) << over;
        EXPECT_LT(at, firstAxisText) << over;
    }
    // The plot's own texts lie over the grid too.
    for (int i = 0; i <= lastGrid; ++i)
        EXPECT_FALSE(p.Drawn[static_cast<std::size_t>(i)]->Name == "text") << i;
    EXPECT_EQ(p.Drawn.back()->Text, "Title & more");
}

// The window's picture of a view: the view itself when everything drawn is
// in it; otherwise widened to take it in, at the view's scales, unless that
// would be too large, where both scales shrink alike.
TEST(SvgExport, AViewWidenedToWhatIsDrawnOutsideIt) {
    Plotted plotted;
    PlotWindow& w = plotted.window;
    plot::EstimatedTextMetrics metrics;
    const plot::ChartGeometry g = plot::MakeChartGeometry(PlotDataOf(plotted.run), w.extents, true);
    plot::Camera view;
    view.SetViewport(900, 500);
    plot::FitRun(view, g, 40.0);
    view.WheelSpeedAxis(-2400, 250.0);
    // Everything in view (zoomed out far): the same camera.
    plot::Camera far = view;
    for (int i = 0; i < 40; ++i) far.ZoomOut();
    const plot::Camera same = plot::ViewTakingInScene(w.scene, metrics, far);
    EXPECT_EQ(same.ViewportWidth(), 900);
    EXPECT_EQ(same.ViewportHeight(), 500);
    EXPECT_EQ(same.FocalLength(), far.FocalLength());
    EXPECT_EQ(same.TargetX(), far.TargetX());

    // A text dragged far to the right and up: the picture reaches it.
    plot::SceneObject* text = nullptr;
    for (const auto& child : w.scene.DC().Children())
        if (child->Kind() == ObjectKind::FlatText && text == nullptr) text = child.get();
    ASSERT_NE(text, nullptr);
    text->SetPosition(2000.0L, 500.0L, 0.001L);
    const plot::Camera wide = plot::ViewTakingInScene(w.scene, metrics, view, 12, 100000);
    const plot::WorldRect before = view.VisibleRect(), after = wide.VisibleRect();
    EXPECT_LE(after.Left, before.Left + 1e-9);
    EXPECT_LE(after.Bottom, before.Bottom + 1e-9);
    EXPECT_GT(after.Right, 2000.0);
    EXPECT_GT(after.Top, 500.0);
    EXPECT_NEAR(wide.PixelsPerUnitX(), view.PixelsPerUnitX(), 1e-6 * view.PixelsPerUnitX());
    EXPECT_DOUBLE_EQ(wide.Exaggeration(), view.Exaggeration());
    EXPECT_GT(wide.ViewportWidth(), 900);
    // Capped: at most the longest side, both scales shrunk by one factor.
    const plot::Camera capped = plot::ViewTakingInScene(w.scene, metrics, view, 12, 2000);
    EXPECT_LE(std::max(capped.ViewportWidth(), capped.ViewportHeight()), 2000 + 1);
    EXPECT_LT(capped.PixelsPerUnitX(), view.PixelsPerUnitX());
    EXPECT_DOUBLE_EQ(capped.Exaggeration(), view.Exaggeration());
    const plot::WorldRect cappedRect = capped.VisibleRect();
    EXPECT_GT(cappedRect.Right, 2000.0);
    EXPECT_GT(cappedRect.Top, 500.0);
}

// ---- the command-line tool --------------------------------------------------

TEST(SvgExportTool, DrawsTheExampleRouteTitledWithItsName) {
    TempDir dir;
    const ToolResult r = RunTool(dir, "--compressed --svg pictures/route.svg '" + kExampleRoute + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p;
    ReadPicture(ReadFile(dir.file("pictures/route.svg")), p);
    ASSERT_FALSE(p.Drawn.empty());
    EXPECT_EQ(p.Drawn.back()->Text, "suburban-route");
    EXPECT_EQ(p.Count("polygon"), 14 + 4);  // 14 sections and the arrowheads
    // Compressed: the distance curve ends where the run ends in time.
    TableRows rows;
    ASSERT_TRUE(LoadInputs(kExampleRoute, rows));
    RecordingSink sink;
    StepRun run;
    run.BuildRoute(rows, '.', sink);
    run.BuildCurveArrays();
    ASSERT_NE(p.ById("CurveSpaceSpeed"), nullptr);
    const auto space = Subpaths(p.ById("CurveSpaceSpeed")->At("d"));
    ASSERT_EQ(space.size(), 1u);
    EXPECT_FLOAT_EQ(space[0].back().X, static_cast<float>(run.CurveTime.back()));
    if (HaveCommand("rsvg-convert")) {
        EXPECT_EQ(std::system(("rsvg-convert -o '" + dir.file("route.png") + "' '" + dir.file("pictures/route.svg") +
                               "'")
                                  .c_str()),
                  0);
    }
}

TEST(SvgExportTool, HelpListsTheExports) {
    TempDir dir;
    const ToolResult r = RunTool(dir, "--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--csv DIR", "--dxf FILE", "--svg FILE", "--compressed"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(SvgExportTool, AllThreeExportsInOneRun) {
    TempDir dir;
    const ToolResult r =
        RunTool(dir, "--csv out --dxf out/route.dxf --svg out/route.svg --out . '" + kExampleRoute + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* file : {"out/outputTimeSpeed.csv", "out/outputSpaceSpeed.csv", "out/outputSections.csv",
                             "out/route.dxf", "out/route.svg", "outputTimeSpeed.lsp", "outputSpaceSpeed.lsp"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.file(file))) << file;
    // A path below a plain file cannot be used: status 2, before the run.
    TempDir other;
    WriteFile(other.file("plain"), "x");
    const ToolResult bad = RunTool(other, "--svg plain/route.svg '" + kExampleRoute + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("plain"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(other.file("outputTimeSpeed.lsp")));
}

}  // namespace
}  // namespace vantrel::test
