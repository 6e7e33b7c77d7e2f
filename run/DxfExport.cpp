#include "run/DxfExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"
#include "run/CalculationRun.h"

namespace vantrel {

namespace {

// AutoCAD colour numbers of the layers.
constexpr int kWhite = 7;  // black on a light background
constexpr int kBlue = 5;
constexpr int kGreen = 3;
constexpr int kGrey = 8;

bool Finite(long double x, long double y) { return std::isfinite(x) && std::isfinite(y); }

struct Extents {
    long double MinX = std::numeric_limits<long double>::infinity();
    long double MinY = std::numeric_limits<long double>::infinity();
    long double MaxX = -std::numeric_limits<long double>::infinity();
    long double MaxY = -std::numeric_limits<long double>::infinity();
    void Take(long double x, long double y) {
        if (!Finite(x, y)) return;
        MinX = std::min(MinX, x);
        MinY = std::min(MinY, y);
        MaxX = std::max(MaxX, x);
        MaxY = std::max(MaxY, y);
    }
    bool Empty() const { return MinX > MaxX; }
};

// A vertical boundary line of the distance drawing.
struct Boundary {
    long double X, Height;
};

// Section starts and the route's end, each as high as the higher limit of
// the sections that meet there.
std::vector<Boundary> Boundaries(const Ttratte& route) {
    std::vector<Boundary> lines;
    const int n = route.Count();
    if (n == 0) return lines;
    lines.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        const long double before = i > 0 ? route[i - 1].Vlimit : route[i].Vlimit;
        lines.push_back(Boundary{route[i].S0, std::max(before, route[i].Vlimit)});
    }
    lines.push_back(Boundary{route[n - 1].S3, route[n - 1].Vlimit});
    return lines;
}

class DxfWriter {
public:
    explicit DxfWriter(const std::string& path) : file_(path) {}

    void Group(int code, std::string_view value) {
        StartGroup(code);
        group_ += value;
        EndGroup();
    }
    void Group(int code, int value) {
        char digits[16];
        const auto res = std::to_chars(digits, digits + sizeof digits, value);
        Group(code, std::string_view(digits, static_cast<std::size_t>(res.ptr - digits)));
    }
    void Real(int code, long double value) {
        StartGroup(code);
        numtext::AppendGeneral15(group_, value);
        EndGroup();
    }
    // A point as the groups code, code + 10, code + 20 (x, y, z = 0).
    void Point(int code, long double x, long double y) {
        Real(code, x);
        Real(code + 10, y);
        Group(code + 20, "0.0");
    }
    void Finish() { file_.Finish(); }

private:
    // A group is its code right-aligned in three columns on one line and its
    // value on the next.
    void StartGroup(int code) {
        group_.clear();
        char digits[8];
        const auto res = std::to_chars(digits, digits + sizeof digits, code);
        const auto width = static_cast<std::size_t>(res.ptr - digits);
        if (width < 3) group_.append(3 - width, ' ');
        group_.append(digits, width);
        group_ += "\r\n";
    }
    // Ends the value's line and hands the group to the file (which buffers).
    void EndGroup() {
        group_ += "\r\n";
        file_.Write(group_);
    }

    TextFileWriter file_;
    std::string group_;  // the group being formatted
};

void WriteLayer(DxfWriter& dxf, const char* name, int colour) {
    dxf.Group(0, "LAYER");
    dxf.Group(2, name);
    dxf.Group(70, 0);
    dxf.Group(62, colour);
    dxf.Group(6, "CONTINUOUS");
}

void WriteCurve(DxfWriter& dxf, const char* layer, std::span<const long double> xs, std::span<const long double> ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    std::size_t finite = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (Finite(xs[i], ys[i])) ++finite;
    if (finite == 0) return;
    if (finite == 1) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!Finite(xs[i], ys[i])) continue;
            dxf.Group(0, "POINT");
            dxf.Group(8, layer);
            dxf.Point(10, xs[i], ys[i]);
        }
        return;
    }
    dxf.Group(0, "POLYLINE");
    dxf.Group(8, layer);
    dxf.Group(66, 1);  // vertices follow
    dxf.Point(10, 0.0L, 0.0L);
    dxf.Group(70, 0);  // open, 2D
    for (std::size_t i = 0; i < n; ++i) {
        if (!Finite(xs[i], ys[i])) continue;
        dxf.Group(0, "VERTEX");
        dxf.Group(8, layer);
        dxf.Point(10, xs[i], ys[i]);
    }
    dxf.Group(0, "SEQEND");
    dxf.Group(8, layer);
}

}  // namespace

void WriteDxf(const std::string& path, const DxfCurves& curves) {
    const std::vector<Boundary> boundaries = curves.Sections ? Boundaries(*curves.Sections) : std::vector<Boundary>{};

    Extents ext;
    auto takeAll = [&](std::span<const long double> xs, std::span<const long double> ys) {
        const std::size_t n = std::min(xs.size(), ys.size());
        for (std::size_t i = 0; i < n; ++i) ext.Take(xs[i], ys[i]);
    };
    takeAll(curves.TimeX, curves.TimeY);
    takeAll(curves.SpaceX, curves.SpaceY);
    for (const Boundary& b : boundaries) {
        if (!Finite(b.X, b.Height)) continue;
        ext.Take(b.X, 0.0L);
        ext.Take(b.X, b.Height);
    }
    if (ext.Empty()) ext.MinX = ext.MinY = ext.MaxX = ext.MaxY = 0.0L;

    DxfWriter dxf(path);
    dxf.Group(0, "SECTION");
    dxf.Group(2, "HEADER");
    dxf.Group(9, "$ACADVER");
    dxf.Group(1, "AC1009");
    dxf.Group(9, "$INSBASE");
    dxf.Point(10, 0.0L, 0.0L);
    dxf.Group(9, "$EXTMIN");
    dxf.Point(10, ext.MinX, ext.MinY);
    dxf.Group(9, "$EXTMAX");
    dxf.Point(10, ext.MaxX, ext.MaxY);
    dxf.Group(9, "$LUNITS");
    dxf.Group(70, 2);  // decimal
    dxf.Group(9, "$INSUNITS");
    dxf.Group(70, 6);  // metres
    dxf.Group(9, "$MEASUREMENT");
    dxf.Group(70, 1);  // metric
    dxf.Group(0, "ENDSEC");

    dxf.Group(0, "SECTION");
    dxf.Group(2, "TABLES");
    dxf.Group(0, "TABLE");
    dxf.Group(2, "LTYPE");
    dxf.Group(70, 1);
    dxf.Group(0, "LTYPE");
    dxf.Group(2, "CONTINUOUS");
    dxf.Group(70, 0);
    dxf.Group(3, "Solid line");
    dxf.Group(72, 65);
    dxf.Group(73, 0);
    dxf.Group(40, "0.0");
    dxf.Group(0, "ENDTAB");
    dxf.Group(0, "TABLE");
    dxf.Group(2, "LAYER");
    dxf.Group(70, curves.Sections ? 4 : 3);
    WriteLayer(dxf, "0", kWhite);
    WriteLayer(dxf, kDxfTimeSpeedLayer, kBlue);
    WriteLayer(dxf, kDxfSpaceSpeedLayer, kGreen);
    if (curves.Sections) WriteLayer(dxf, kDxfSectionsLayer, kGrey);
    dxf.Group(0, "ENDTAB");
    dxf.Group(0, "ENDSEC");

    dxf.Group(0, "SECTION");
    dxf.Group(2, "ENTITIES");
    WriteCurve(dxf, kDxfTimeSpeedLayer, curves.TimeX, curves.TimeY);
    WriteCurve(dxf, kDxfSpaceSpeedLayer, curves.SpaceX, curves.SpaceY);
    for (const Boundary& b : boundaries) {
        if (!Finite(b.X, b.Height)) continue;
        dxf.Group(0, "LINE");
        dxf.Group(8, kDxfSectionsLayer);
        dxf.Point(10, b.X, 0.0L);
        dxf.Point(11, b.X, b.Height);
    }
    dxf.Group(0, "ENDSEC");
    dxf.Group(0, "EOF");
    dxf.Finish();
}

void WriteRunDxf(const std::string& path, const RunView& run, bool sectionBoundaries) {
    DxfCurves curves;
    curves.TimeX = run.CurveTime;
    curves.TimeY = run.CurveSpeed;
    curves.SpaceX = run.SampleSpace;
    curves.SpaceY = run.SampleSpeed;
    if (sectionBoundaries) curves.Sections = &run.Route;
    WriteDxf(path, curves);
}

}  // namespace vantrel
