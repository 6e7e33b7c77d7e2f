#include "run/RunFiles.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "common/Errors.h"
#include "numtext/NumberText.h"
#include "run/CsvExport.h"
#include "run/DxfExport.h"
#include "run/LispExport.h"
#include "run/SampleRows.h"
#include "fileio/TextFileWriter.h"

namespace vantrel {

namespace {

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
bool WriteTimeSpeedFiles(const CalculationRun& run, const RunFileOptions& o, RunFileResult& result) {
    try {
        if (o.MemoFiles) {
            MemoFile memo(InDirectory(o.Directory, kTimeSpeedMemoFile));
            ExportTimeSpeedLisp(run, o.Directory, o.Separator, &memo);
            memo.Finish();
        } else {
            ExportTimeSpeedLisp(run, o.Directory, o.Separator, nullptr);
        }
        return true;
    } catch (const FileError& e) {
        result.LispErrors.emplace_back(e.what());
        return false;
    }
}

// Everything from the run's arrays, as the window writes it.
void WriteFromTable(CalculationRun& run, const TableRows& rows, const SamplePlan& plan, const RunFileOptions& o,
                    RunFileResult& result) {
    run.BuildSampleTable(plan);
    result.Sampled = true;
    if (WriteTimeSpeedFiles(run, o, result)) {
        try {
            if (o.MemoFiles) {
                MemoFile memo(InDirectory(o.Directory, kSpaceSpeedMemoFile));
                ExportSpaceSpeedLisp(run, o.Directory, o.Separator, &memo);
                memo.Finish();
            } else {
                ExportSpaceSpeedLisp(run, o.Directory, o.Separator, nullptr);
            }
        } catch (const FileError& e) {
            result.LispErrors.emplace_back(e.what());
        }
    }
    if (!o.CsvDirectory.empty())
        Attempt(result.CsvError, [&] { WriteRunCsvFiles(o.CsvDirectory, run, NamesOf(rows)); });
    if (!o.DxfFile.empty()) Attempt(result.DxfError, [&] { WriteRunDxf(o.DxfFile, run); });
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
    DxfRunWriter* dxf = nullptr;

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
void WriteStreamed(CalculationRun& run, const TableRows& rows, const SamplePlan& plan, const RunFileOptions& o,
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
        Attempt(result.CsvError, [&] { WriteCurvePointsCsv((csvDir / kTimeSpeedCsvFile).string(), run); })) {
        csv.emplace((csvDir / kSpaceSpeedCsvFile).string(), kSampleTableCsvHeader, false);
        sink.csv = &*csv;
    }
    std::optional<DxfRunWriter> dxf;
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

}  // namespace

RunFileResult RunToFiles(CalculationRun& run, const TableRows& rows, const RunFileOptions& options,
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

}  // namespace vantrel
