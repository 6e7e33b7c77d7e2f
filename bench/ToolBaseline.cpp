// The command-line tool's run to files as it was before the run was built
// by one function and written by another: the route, the curve and (for the
// picture) the table built by the run's steps, then the .lsp and .txt files,
// the CSV files, the DXF drawing (its extents from a second sweep of the
// samples, its numbers formatted apart) and the SVG picture, each file
// replacing its old one as it is done.  Kept only as the "before" of the
// tool's benchmark (bench_run.cpp), so that both run side by side on the
// same machine; the files are the same.

#include "bench/ToolBaseline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "bench/SvgBaseline.h"
#include "common/Errors.h"
#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"
#include "plot/Chart.h"
#include "plot/ChartLines.h"
#include "plot/PlotBuilder.h"
#include "plot/SvgExport.h"
#include "plot/ValueAxes.h"
#include "results/ResultsCsv.h"
#include "results/RunResults.h"
#include "run/CsvExport.h"
#include "run/DxfExport.h"
#include "run/LispExport.h"
#include "run/RunOutputs.h"
#include "run/RunSteps.h"
#include "run/SampleRows.h"

namespace vantrel::bench::baseline {

namespace {

// ---- The run as one object of arrays.

struct Steps {
    Ttratte Route;
    std::optional<std::uint64_t> BuiltFromTable;
    bool ProfileComplete = false;
    std::vector<long double> CurveTime, CurveSpeed, CurveSpace;
    std::vector<long double> SampleSpace, SampleSpeed, SampleTime;

    void BuildRoute(const TableRows& rows, char separator, IMessageSink& messages) {
        BuildRouteFromRows(Route, BuiltFromTable, ProfileComplete, rows, separator, messages);
    }
    void BuildCurveArrays() { BuildCurveArraysOf(Route, CurveTime, CurveSpeed, CurveSpace); }
    void BuildSampleTable(const SamplePlan& plan) {
        BuildSampleTableOf(Route, plan, SampleLookup::Sweep, SampleSpace, SampleSpeed, SampleTime);
    }
};

// ---- The exports as they read a run.

std::string InDirectory(const std::string& directory, const char* name);

void ExportTimeSpeed(const Steps& run, const std::string& directory, char separator, ILineSink* memo) {
    ExportCurveLisp(InDirectory(directory, kTimeSpeedLispFile), 't', run.CurveTime, run.CurveSpeed, run.CurveSpace,
                    separator, memo);
}

void ExportSpaceSpeed(const Steps& run, const std::string& directory, char separator, ILineSink* memo) {
    ExportCurveLisp(InDirectory(directory, kSpaceSpeedLispFile), 's', run.SampleSpace, run.SampleSpeed,
                    run.SampleTime, separator, memo);
}

void WriteThreeColumns(const std::string& path, const char* header, bool indexed, const std::vector<long double>& a,
                       const std::vector<long double>& b, const std::vector<long double>& c) {
    CsvColumnsWriter file(path, header, indexed);
    const std::size_t n = std::min({a.size(), b.size(), c.size()});
    for (std::size_t i = 0; i < n; ++i) file.Add(a[i], b[i], c[i]);
    file.Finish();
}

void WriteCurvePoints(const std::string& path, const Steps& run) {
    WriteThreeColumns(path, kCurvePointsCsvHeader, true, run.CurveTime, run.CurveSpeed, run.CurveSpace);
}

void WriteCsvFiles(const std::string& directory, const Steps& run, std::span<const std::string> names) {
    const std::filesystem::path dir(directory);
    WriteCurvePoints((dir / kTimeSpeedCsvFile).string(), run);
    WriteThreeColumns((dir / kSpaceSpeedCsvFile).string(), kSampleTableCsvHeader, false, run.SampleSpace,
                      run.SampleSpeed, run.SampleTime);
    WriteSectionsCsv((dir / kSectionsCsvFile).string(), run.Route, names);
}

void WriteDrawing(const std::string& path, const Steps& run) {
    DxfCurves curves;
    curves.TimeX = run.CurveTime;
    curves.TimeY = run.CurveSpeed;
    curves.SpaceX = run.SampleSpace;
    curves.SpaceY = run.SampleSpeed;
    curves.Sections = &run.Route;
    WriteDxf(path, curves);
}

// ---- The drawing written point by point, its header from a pass beforehand.

bool Finite(long double x, long double y) { return std::isfinite(x) && std::isfinite(y); }


// AutoCAD colour numbers of the layers.
constexpr int kWhite = 7;  // black on a light background
constexpr int kBlue = 5;
constexpr int kGreen = 3;
constexpr int kGrey = 8;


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
    void End() {
        if (!polyline_) return;
        dxf_.Group(0, "SEQEND");
        dxf_.Group(8, layer_);
    }

private:
    DxfWriter& dxf_;
    const char* layer_;
    bool polyline_;
};

void WriteCurve(DxfWriter& dxf, const char* layer, std::span<const long double> xs, std::span<const long double> ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    DxfPointStats stats;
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
    dxf.Group(70, sections ? 4 : 3);
    WriteLayer(dxf, "0", kWhite);
    WriteLayer(dxf, kDxfTimeSpeedLayer, kBlue);
    WriteLayer(dxf, kDxfSpaceSpeedLayer, kGreen);
    if (sections) WriteLayer(dxf, kDxfSectionsLayer, kGrey);
    dxf.Group(0, "ENDTAB");
    dxf.Group(0, "ENDSEC");

    dxf.Group(0, "SECTION");
    dxf.Group(2, "ENTITIES");
    WriteCurve(dxf, kDxfTimeSpeedLayer, timeX, timeY);
}

// Everything after the speed/distance curve: the section boundaries and the end.
void WriteTail(DxfWriter& dxf, const std::vector<Boundary>& boundaries) {
    for (const Boundary& b : boundaries) {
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
        ext.Take(b.X, 0.0L);
        ext.Take(b.X, b.Height);
    }
    return ext;
}


class DxfStreamWriter {
public:
    DxfStreamWriter(const std::string& path, const Steps& run, const DxfPointStats& space) : dxf_(path) {
        boundaries_ = Boundaries(run.Route);
        DxfPointStats ext = OtherExtents(run.CurveTime, run.CurveSpeed, boundaries_);
        ext.Take(space);
        WriteHead(dxf_, ext, true, run.CurveTime, run.CurveSpeed);
        space_.emplace(dxf_, kDxfSpaceSpeedLayer, space.Drawable);
    }
    void AddSpacePoint(const long double& x, const long double& y) { space_->Add(x, y); }
    void Finish() {
        space_->End();
        WriteTail(dxf_, boundaries_);
        dxf_.Finish();
    }

private:
    DxfWriter dxf_;
    std::vector<Boundary> boundaries_;
    std::optional<CurveEntities> space_;
};

// ---- The run to files.

enum class SampleOutput { Stream, Table };

struct RunFileOptions {
    std::string Step = "1";
    char Separator = '.';
    std::string Directory;
    bool MemoFiles = false;
    std::string CsvDirectory;
    std::string DxfFile;
    SampleOutput Samples = SampleOutput::Stream;
};

struct RunFileResult {
    bool RouteBuilt = false;
    bool Sampled = false;
    std::exception_ptr RunError;
    std::vector<std::string> LispErrors;
    std::optional<std::string> CsvError, DxfError;
};


// Memo lines as a text file, CR LF after every line.
class MemoFile : public ILineSink {
public:
    explicit MemoFile(std::string path) : path_(std::move(path)) {}
    void Clear() override { file_ = std::make_unique<TextFileWriter>(path_); }
    void AddLine(std::string_view line) override {
        file_->Write(line);
        file_->Write("\r\n");
    }
    // Puts the file in place; throws FileError when anything failed.
    void Finish() {
        if (file_) file_->Finish();
    }

private:
    std::string path_;
    std::unique_ptr<TextFileWriter> file_;
};

std::string InDirectory(const std::string& directory, const char* name) {
    if (directory.empty()) return name;
    return (std::filesystem::path(directory) / name).string();
}

std::vector<std::string> NamesOf(const TableRows& rows) {
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) names.emplace_back(rows[i].Name);
    return names;
}

// Calls `write`; a failure goes to `error`.  Returns whether it succeeded.
template <typename Write>
bool Attempt(std::optional<std::string>& error, Write&& write) {
    try {
        write();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// The speed/time .lsp file and its memo file.  A file that cannot be written
// ends the .lsp and .txt files (the speed/distance ones are not written then).
bool WriteTimeSpeedFiles(const Steps& run, const RunFileOptions& o, RunFileResult& result) {
    try {
        if (o.MemoFiles) {
            MemoFile memo(InDirectory(o.Directory, kTimeSpeedMemoFile));
            ExportTimeSpeed(run, o.Directory, o.Separator, &memo);
            memo.Finish();
        } else {
            ExportTimeSpeed(run, o.Directory, o.Separator, nullptr);
        }
        return true;
    } catch (const FileError& e) {
        result.LispErrors.emplace_back(e.what());
        return false;
    }
}

// Everything from the run's arrays, as the window writes it.
void WriteFromTable(Steps& run, const TableRows& rows, const SamplePlan& plan, const RunFileOptions& o,
                    RunFileResult& result) {
    run.BuildSampleTable(plan);
    result.Sampled = true;
    if (WriteTimeSpeedFiles(run, o, result)) {
        try {
            if (o.MemoFiles) {
                MemoFile memo(InDirectory(o.Directory, kSpaceSpeedMemoFile));
                ExportSpaceSpeed(run, o.Directory, o.Separator, &memo);
                memo.Finish();
            } else {
                ExportSpaceSpeed(run, o.Directory, o.Separator, nullptr);
            }
        } catch (const FileError& e) {
            result.LispErrors.emplace_back(e.what());
        }
    }
    if (!o.CsvDirectory.empty())
        Attempt(result.CsvError, [&] { WriteCsvFiles(o.CsvDirectory, run, NamesOf(rows)); });
    if (!o.DxfFile.empty()) Attempt(result.DxfError, [&] { WriteDrawing(o.DxfFile, run); });
}

// The drawable points of the speed/distance curve, for the DXF header.
class CurveStats : public ISampleRowSink {
public:
    void AddRows(std::span<const SampleRow> rows) override {
        for (const SampleRow& r : rows) stats.Take(r.Space, r.Speed);
    }
    DxfPointStats stats;
};

// Each row to the files that take it.  Where more than one file takes the
// same numbers, they are formatted once.
class RowsToFiles : public ISampleRowSink {
public:
    LispCurveWriter* lisp = nullptr;
    bool lispMemo = false;
    CsvColumnsWriter* csv = nullptr;
    DxfStreamWriter* dxf = nullptr;

    void AddRows(std::span<const SampleRow> rows) override {
        const bool texts = csv != nullptr || lispMemo;
        for (const SampleRow& r : rows) {
            if (texts) {
                char* const sEnd = numtext::WriteGeneral15(space_, r.Space);
                char* const vEnd = numtext::WriteGeneral15(speed_, r.Speed);
                char* const tEnd = numtext::WriteGeneral15(time_, r.Time);
                const std::string_view s(space_, static_cast<std::size_t>(sEnd - space_));
                const std::string_view v(speed_, static_cast<std::size_t>(vEnd - speed_));
                const std::string_view t(time_, static_cast<std::size_t>(tEnd - time_));
                if (lisp) lisp->AddTexts(s, v, t);
                if (csv) csv->AddTexts(s, v, t);
            } else if (lisp) {
                lisp->Add(r.Space, r.Speed, r.Time);
            }
            if (dxf) dxf->AddSpacePoint(r.Space, r.Speed);
        }
    }

private:
    char space_[numtext::kGeneral15Room], speed_[numtext::kGeneral15Room], time_[numtext::kGeneral15Room];
};

// Every row from the sweep straight to its files.
void WriteStreamed(Steps& run, const TableRows& rows, const SamplePlan& plan, const RunFileOptions& o,
                   RunFileResult& result) {
    result.Sampled = true;
    const bool spaceLisp = WriteTimeSpeedFiles(run, o, result);
    const std::filesystem::path csvDir(o.CsvDirectory);

    // The files that take the rows, each started before the sweep; a file
    // that cannot be created says so when it is finished.
    RowsToFiles sink;
    std::optional<MemoFile> spaceMemo;
    std::optional<LispCurveWriter> lisp;
    if (spaceLisp) {
        if (o.MemoFiles) spaceMemo.emplace(InDirectory(o.Directory, kSpaceSpeedMemoFile));
        lisp.emplace(InDirectory(o.Directory, kSpaceSpeedLispFile), 's', o.Separator,
                     spaceMemo ? &*spaceMemo : nullptr);
        sink.lisp = &*lisp;
        sink.lispMemo = o.MemoFiles;
    }
    std::optional<CsvColumnsWriter> csv;
    if (!o.CsvDirectory.empty() &&
        Attempt(result.CsvError, [&] { WriteCurvePoints((csvDir / kTimeSpeedCsvFile).string(), run); })) {
        csv.emplace((csvDir / kSpaceSpeedCsvFile).string(), kSampleTableCsvHeader, false);
        sink.csv = &*csv;
    }
    std::optional<DxfStreamWriter> dxf;
    if (!o.DxfFile.empty()) {
        CurveStats space;
        SweepSamples(run.Route, plan, space);
        dxf.emplace(o.DxfFile, run, space.stats);
        sink.dxf = &*dxf;
    }

    SweepSamples(run.Route, plan, sink);

    if (lisp) {
        try {
            lisp->Finish();
            if (spaceMemo) spaceMemo->Finish();
        } catch (const FileError& e) {
            result.LispErrors.emplace_back(e.what());
        }
    }
    if (csv && Attempt(result.CsvError, [&] { csv->Finish(); }))
        Attempt(result.CsvError,
                [&] { WriteSectionsCsv((csvDir / kSectionsCsvFile).string(), run.Route, NamesOf(rows)); });
    if (dxf) Attempt(result.DxfError, [&] { dxf->Finish(); });
}


RunFileResult RunToFiles(Steps& run, const TableRows& rows, const RunFileOptions& options,
                         IMessageSink& messages) {
    RunFileResult result;
    try {
        run.BuildRoute(rows, options.Separator, messages);
        result.RouteBuilt = true;
        run.BuildCurveArrays();
        // The step is examined before any file is written.
        const std::optional<SamplePlan> plan = PlanSamples(run.Route, options.Step, options.Separator, messages);
        if (!plan) return result;
        if (options.Samples == SampleOutput::Table)
            WriteFromTable(run, rows, *plan, options, result);
        else
            WriteStreamed(run, rows, *plan, options, result);
    } catch (...) {
        result.RunError = std::current_exception();
    }
    return result;
}


// The picture as the tool drew it.
void WritePlotSvg(const std::string& file, const std::string& title, const Steps& run, char separator) {
    plot::Scene scene;
    plot::PlotExtents extents;
    plot::PlotAppearance look;
    look.PlotTitle = title;
    scene.SetFont(plot::FontSlot::Plot, look.PlotFont);
    scene.SetFont(plot::FontSlot::Title, look.TitleFont);
    scene.Title().SetText(look.PlotTitle);
    plot::PlotData data;
    data.Route = &run.Route;
    data.CurveTime = run.CurveTime;
    data.CurveSpeed = run.CurveSpeed;
    data.SampleSpace = run.SampleSpace;
    data.SampleSpeed = run.SampleSpeed;
    plot::PlotBuilder(scene, extents, look, data, false, separator).RedrawPlot();
    plot::DrawChartLines(scene, data, extents, false, plot::ChartLineSwitches{});
    plot::EstimatedTextMetrics metrics;
    plot::AxisStyle style;
    style.FontFamily = look.PlotFont.Name;
    style.PlotScale = look.PlotScale;
    style.Separator = separator;
    style.AxisColor = look.Palette.AxisColor;
    const plot::ChartGeometry geometry = plot::MakeChartGeometry(data, extents, false);
    plot::Camera camera;
    camera.SetViewport(1600, 1000);
    plot::FitRun(camera, geometry, plot::FitLeftPixels(geometry, style, metrics));
    const plot::ChartOverlay overlay = plot::LayoutValueAxes(camera, geometry, style, metrics);
    plot::SvgOptions options;
    options.View = &camera;
    options.Overlay = &overlay;
    baseline::WriteSvg(scene, metrics, file, options);
}

class Quiet : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

}  // namespace

bool WriteAllOutputs(const TableRows& rows, const ToolOutputs& outputs) {
    RunFileOptions files;
    files.Step = outputs.Step;
    files.Directory = outputs.Directory;
    files.MemoFiles = true;
    files.CsvDirectory = outputs.CsvDirectory;
    files.DxfFile = outputs.DxfFile;
    files.Samples = outputs.SvgFile.empty() ? SampleOutput::Stream : SampleOutput::Table;
    Quiet quiet;
    Steps run;
    const RunFileResult ran = RunToFiles(run, rows, files, quiet);
    if (!ran.Sampled || !ran.LispErrors.empty() || ran.CsvError || ran.DxfError) return false;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) names.emplace_back(rows[i].Name);
    const results::RunResults results = results::ComputeRunResults(run.Route, run.ProfileComplete, names);
    results::WriteResultsCsvFiles(outputs.CsvDirectory, results);
    if (!outputs.SvgFile.empty()) WritePlotSvg(outputs.SvgFile, "route", run, '.');
    return true;
}

}  // namespace vantrel::bench::baseline
