#include "run/DxfExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"
#include "run/Run.h"

namespace vantrel {

namespace {

// AutoCAD colour numbers of the layers.
constexpr int kWhite = 7;  // black on a light background
constexpr int kBlue = 5;
constexpr int kGreen = 3;
constexpr int kGrey = 8;

// One infinite or NaN coordinate discards the whole point. Counting and drawing both use this
// test, which keeps the number of drawable points equal to the number written.
bool Finite(long double x, long double y) { return std::isfinite(x) && std::isfinite(y); }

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
        // The first section has no neighbour before it and is compared with itself. Limits of 20,
        // 30 and 25 give four lines of heights 20, 30, 30 and 25, the last being the route's end.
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
    void Real(int code, const long double& value) {
        StartGroup(code);
        numtext::AppendGeneral15(group_, value);
        EndGroup();
    }
    // A point as the groups code, code + 10, code + 20 (x, y, z = 0).
    void Point(int code, const long double& x, const long double& y) {
        Real(code, x);
        Real(code + 10, y);
        Group(code + 20, "0.0");
    }
    // Groups already written out.
    void Raw(std::string_view groups) { file_.Write(groups); }
    void Complete() { file_.Complete(); }
    void Commit() { file_.Commit(); }
    void Finish() { file_.Finish(); }

private:
    // A group is its code right-aligned in three columns on one line and its
    // value on the next.
    void StartGroup(int code) {
        group_.clear();
        char digits[8];
        const auto res = std::to_chars(digits, digits + sizeof digits, code);
        const auto width = static_cast<std::size_t>(res.ptr - digits);
        // Code 0 is led by two spaces, code 62 by one, and a three-digit code by none.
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
    // Must match the name of the line type that WriteHead puts in the LTYPE table.
    dxf.Group(6, "CONTINUOUS");
}

// A curve whose drawable points (those with finite coordinates) are known
// in number beforehand, written point by point: nothing for none, a POINT
// for one, else a POLYLINE of VERTEX entities closed by SEQEND.
class CurveEntities {
public:
    CurveEntities(DxfWriter& dxf, const char* layer, std::size_t drawable)
        : dxf_(dxf), layer_(layer), polyline_(drawable >= 2) {
        if (!polyline_) return;
        dxf_.Group(0, "POLYLINE");
        dxf_.Group(8, layer_);
        dxf_.Group(66, 1);  // vertices follow
        dxf_.Point(10, 0.0L, 0.0L);
        dxf_.Group(70, 0);  // open, 2D
    }
    void Add(const long double& x, const long double& y) {
        if (!Finite(x, y)) return;
        dxf_.Group(0, polyline_ ? "VERTEX" : "POINT");
        dxf_.Group(8, layer_);
        dxf_.Point(10, x, y);
    }
    // The same groups as Add, handed to the file as one piece.
    void AddTexts(std::string_view x, std::string_view y) {
        if (head_.empty()) {
            head_ = std::string("  0\r\n") + (polyline_ ? "VERTEX" : "POINT") + "\r\n  8\r\n" + layer_ + "\r\n 10\r\n";
        }
        static constexpr std::string_view kMiddle = "\r\n 20\r\n", kEnd = "\r\n 30\r\n0.0\r\n";
        piece_.assign(head_);
        piece_.append(x);
        piece_.append(kMiddle);
        piece_.append(y);
        piece_.append(kEnd);
        dxf_.Raw(piece_);
    }
    void End() {
        if (!polyline_) return;
        dxf_.Group(0, "SEQEND");
        dxf_.Group(8, layer_);
    }

private:
    DxfWriter& dxf_;
    const char* layer_;
    bool polyline_;
    std::string head_, piece_;
};

void WriteCurve(DxfWriter& dxf, const char* layer, std::span<const long double> xs, std::span<const long double> ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    DxfPointStats stats;
    // A first pass only counts, because CurveEntities has to know the number of drawable points
    // before it writes any.
    for (std::size_t i = 0; i < n; ++i) stats.Take(xs[i], ys[i]);
    CurveEntities curve(dxf, layer, stats.Drawable);
    for (std::size_t i = 0; i < n; ++i) curve.Add(xs[i], ys[i]);
    curve.End();
}

// Everything before the speed/distance curve: the header with the extents of
// all that is drawn, the layers, and the speed/time curve.
void WriteHead(DxfWriter& dxf, const DxfPointStats& extents, bool sections, std::span<const long double> timeX,
               std::span<const long double> timeY) {
    long double minX = extents.MinX, minY = extents.MinY, maxX = extents.MaxX, maxY = extents.MaxY;
    // With no drawable point the minima and maxima are still at their starting values and describe
    // nothing, so both corners are written as 0, 0.
    if (extents.Drawable == 0) minX = minY = maxX = maxY = 0.0L;
    dxf.Group(0, "SECTION");
    dxf.Group(2, "HEADER");
    dxf.Group(9, "$ACADVER");
    dxf.Group(1, "AC1009");
    dxf.Group(9, "$INSBASE");
    dxf.Point(10, 0.0L, 0.0L);
    dxf.Group(9, "$EXTMIN");
    dxf.Point(10, minX, minY);
    dxf.Group(9, "$EXTMAX");
    dxf.Point(10, maxX, maxY);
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
    // The number of WriteLayer calls below: three, or four with the section boundaries. A new
    // layer has to be counted here too.
    dxf.Group(70, sections ? 4 : 3);
    WriteLayer(dxf, "0", kWhite);
    WriteLayer(dxf, kDxfTimeSpeedLayer, kBlue);
    WriteLayer(dxf, kDxfSpaceSpeedLayer, kGreen);
    if (sections) WriteLayer(dxf, kDxfSectionsLayer, kGrey);
    dxf.Group(0, "ENDTAB");
    dxf.Group(0, "ENDSEC");

    // This section stays open on return: the speed/distance curve and the boundary lines still
    // belong in it, and WriteTail writes its ENDSEC.
    dxf.Group(0, "SECTION");
    dxf.Group(2, "ENTITIES");
    WriteCurve(dxf, kDxfTimeSpeedLayer, timeX, timeY);
}

// Everything after the speed/distance curve: the section boundaries and the end.
void WriteTail(DxfWriter& dxf, const std::vector<Boundary>& boundaries) {
    for (const Boundary& b : boundaries) {
        // The same test as in OtherExtents, so the lines drawn are those the extents were measured
        // on.
        if (!Finite(b.X, b.Height)) continue;
        dxf.Group(0, "LINE");
        dxf.Group(8, kDxfSectionsLayer);
        dxf.Point(10, b.X, 0.0L);
        dxf.Point(11, b.X, b.Height);
    }
    dxf.Group(0, "ENDSEC");
    dxf.Group(0, "EOF");
}

// The extents of the speed/time curve and of the section boundaries.
DxfPointStats OtherExtents(std::span<const long double> timeX, std::span<const long double> timeY,
                           const std::vector<Boundary>& boundaries) {
    DxfPointStats ext;
    const std::size_t n = std::min(timeX.size(), timeY.size());
    for (std::size_t i = 0; i < n; ++i) ext.Take(timeX[i], timeY[i]);
    for (const Boundary& b : boundaries) {
        if (!Finite(b.X, b.Height)) continue;
        // Both ends of the line count, so the extents reach down to y = 0 wherever a boundary is
        // drawn. A boundary at X = 500 with height 30 adds (500, 0) and (500, 30).
        ext.Take(b.X, 0.0L);
        ext.Take(b.X, b.Height);
    }
    return ext;
}

}  // namespace

// Widens the extents and counts the point, or ignores it entirely when it is not finite. After (0,
// 0), (100, 20) and (infinity, 5), Drawable has grown by 2 and the third point has moved no limit.
void DxfPointStats::Take(long double x, long double y) {
    if (!Finite(x, y)) return;
    MinX = std::min(MinX, x);
    MinY = std::min(MinY, y);
    MaxX = std::max(MaxX, x);
    MaxY = std::max(MaxY, y);
    ++Drawable;
}

void DxfPointStats::Take(const DxfPointStats& other) {
    // Figures without a point have no meaningful limits, so they must not be merged.
    if (other.Drawable == 0) return;
    MinX = std::min(MinX, other.MinX);
    MinY = std::min(MinY, other.MinY);
    MaxX = std::max(MaxX, other.MaxX);
    MaxY = std::max(MaxY, other.MaxY);
    Drawable += other.Drawable;
}

void WriteDxf(const std::string& path, const DxfCurves& curves) {
    const std::vector<Boundary> boundaries = curves.Sections ? Boundaries(*curves.Sections) : std::vector<Boundary>{};
    // The extents cover both curves and the boundaries together, since all of them are drawn in
    // one coordinate system: x is time for one curve and distance for the other.
    DxfPointStats ext = OtherExtents(curves.TimeX, curves.TimeY, boundaries);
    const std::size_t n = std::min(curves.SpaceX.size(), curves.SpaceY.size());
    for (std::size_t i = 0; i < n; ++i) ext.Take(curves.SpaceX[i], curves.SpaceY[i]);

    DxfWriter dxf(path);
    WriteHead(dxf, ext, curves.Sections != nullptr, curves.TimeX, curves.TimeY);
    WriteCurve(dxf, kDxfSpaceSpeedLayer, curves.SpaceX, curves.SpaceY);
    WriteTail(dxf, boundaries);
    dxf.Finish();
}

// What the streaming writer keeps between calls. `space` refers to `dxf`, so `dxf` is declared
// first and destroyed last, and Parts must stay at one address. `space` is optional because
// constructing a CurveEntities may already write the start of the polyline, which has to wait
// until the head is written.
struct DxfRunWriter::Parts {
    DxfWriter dxf;
    std::vector<Boundary> boundaries;
    std::optional<CurveEntities> space;
    explicit Parts(const std::string& path) : dxf(path) {}
};

namespace {

// The drawable points of rows, for a route whose break points do not bound them.
class SampleStats : public ISampleRowSink {
public:
    void AddRows(std::span<const SampleRow> rows) override {
        for (const SampleRow& r : rows) stats.Take(r.Space, r.Speed);
    }
    DxfPointStats stats;
};

// The extents of the speed/distance curve and its number of drawable points
// (exact up to "two or more"), from the break points where they bound it.
DxfPointStats SpaceCurveStats(const Run& run) {
    const Ttratte& route = run.Route;
    const std::optional<SamplePlan>& plan = run.Plan();
    const std::optional<std::size_t> known = run.KnownSampleRows();
    if (plan && plan->Samples >= 2 && route.Count() > 0 && route.DistancesMonotone()) {
        DxfPointStats stats;
        for (int i = 0; i < route.Count(); ++i) {
            const Ttratta& s = route[i];
            stats.Take(s.S0, s.Vinit);
            stats.Take(s.S1, s.Vmax);
            stats.Take(s.S2, s.Vmax);
            stats.Take(s.S3, s.Vexit);
        }
        // The samples run from 0 to the route's end, the first and last
        // break points; their count only has to say "two or more".
        stats.Drawable = std::max<std::size_t>(stats.Drawable, 2);
        return stats;
    }
    if (known) {
        DxfPointStats stats;
        for (std::size_t i = 0; i < *known; ++i) stats.Take(run.SampleSpace[i], run.SampleSpeed[i]);
        return stats;
    }
    SampleStats sweep;
    run.FeedSamples(sweep);
    return sweep.stats;
}

}  // namespace

DxfRunWriter::DxfRunWriter(const std::string& path, const Run& run, bool sectionBoundaries)
    : parts_(std::make_unique<Parts>(path)) {
    if (sectionBoundaries) parts_->boundaries = Boundaries(run.Route);
    const DxfPointStats space = SpaceCurveStats(run);
    DxfPointStats ext = OtherExtents(run.CurveTime, run.CurveSpeed, parts_->boundaries);
    ext.Take(space);
    WriteHead(parts_->dxf, ext, sectionBoundaries, run.CurveTime, run.CurveSpeed);
    parts_->space.emplace(parts_->dxf, kDxfSpaceSpeedLayer, space.Drawable);
}

// Defined here, where Parts is complete, so that unique_ptr can delete it.
DxfRunWriter::~DxfRunWriter() = default;

void DxfRunWriter::AddSpacePoint(const long double& x, const long double& y) { parts_->space->Add(x, y); }

void DxfRunWriter::AddSpaceTexts(std::string_view x, std::string_view y) { parts_->space->AddTexts(x, y); }

void DxfRunWriter::Complete() {
    parts_->space->End();
    WriteTail(parts_->dxf, parts_->boundaries);
    parts_->dxf.Complete();
}

void DxfRunWriter::Commit() { parts_->dxf.Commit(); }

void DxfRunWriter::Finish() {
    Complete();
    Commit();
}

void WriteRunDxf(const std::string& path, const Run& run, bool sectionBoundaries) {
    DxfCurves curves;
    curves.TimeX = run.CurveTime;
    curves.TimeY = run.CurveSpeed;
    curves.SpaceX = run.SampleSpace;
    curves.SpaceY = run.SampleSpeed;
    if (sectionBoundaries) curves.Sections = &run.Route;
    WriteDxf(path, curves);
}

}  // namespace vantrel
