#include "run/RunOutputs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"
#include "run/CsvExport.h"
#include "run/DxfExport.h"
#include "run/LispExport.h"
#include "run/RunSteps.h"
#include "run/SampleRows.h"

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
    void Complete() {
        if (file_) file_->Complete();
    }
    void Commit() {
        if (file_) file_->Commit();
    }

private:
    std::string path_;
    std::unique_ptr<TextFileWriter> file_;
};

std::string InDirectory(const std::string& directory, const char* name) {
    if (directory.empty()) return name;
    return (std::filesystem::path(directory) / name).string();
}

// Each row to the files that take it, its numbers formatted once.  A row
// with a value that is not a finite number stops the writing.
class RowsToFiles : public ISampleRowSink {
public:
    LispCurveWriter* lisp = nullptr;
    CsvColumnsWriter* csv = nullptr;
    DxfRunWriter* dxf = nullptr;
    bool times = false;  // a file takes the time column's text
    char separator = '.';
    // The picture's distances and speeds, gathered from a run that keeps
    // no table.
    std::vector<long double>* pictureSpace = nullptr;
    std::vector<long double>* pictureSpeed = nullptr;

    bool AnyFile() const { return lisp || csv || dxf || pictureSpace; }

    void AddRows(std::span<const SampleRow> rows) override {
        for (const SampleRow& r : rows) {
            if (!std::isfinite(r.Space) || !std::isfinite(r.Speed) || !std::isfinite(r.Time))
                throw RunValueError(NonFiniteSampleMessage(row_, r, separator));
            ++row_;
            if (pictureSpace) {
                pictureSpace->push_back(r.Space);
                pictureSpeed->push_back(r.Speed);
            }
            char* const sEnd = numtext::WriteGeneral15(space_, r.Space);
            char* const vEnd = numtext::WriteGeneral15(speed_, r.Speed);
            const std::string_view s(space_, static_cast<std::size_t>(sEnd - space_));
            const std::string_view v(speed_, static_cast<std::size_t>(vEnd - speed_));
            if (lisp || csv) {
                char* const tEnd = times ? numtext::WriteGeneral15(time_, r.Time) : time_;
                const std::string_view t(time_, static_cast<std::size_t>(tEnd - time_));
                if (lisp) lisp->AddTexts(s, v, t);
                if (csv) csv->AddTexts(s, v, t);
            }
            if (dxf) dxf->AddSpaceTexts(s, v);
        }
    }

private:
    std::size_t row_ = 0;
    char space_[numtext::kGeneral15Room], speed_[numtext::kGeneral15Room], time_[numtext::kGeneral15Room];
};

}  // namespace

void WriteRunFiles(const Run& run, const RunFileSet& files) {
    // Every file is written in full beside its old one; `complete` finishes
    // them in order, `commit` then replaces the old files.  An exception on
    // the way drops every temporary file unreplaced.
    std::vector<std::function<void()>> complete, commit;
    RowsToFiles rows;
    rows.separator = files.MemoSeparator;

    std::optional<MemoFile> timeMemo, spaceMemo;
    std::optional<LispCurveWriter> timeLisp, spaceLisp;
    if (files.Lisp) {
        if (files.MemoFiles) {
            timeMemo.emplace(InDirectory(files.LispDirectory, kTimeSpeedMemoFile));
            spaceMemo.emplace(InDirectory(files.LispDirectory, kSpaceSpeedMemoFile));
        }
        timeLisp.emplace(InDirectory(files.LispDirectory, kTimeSpeedLispFile), 't', files.MemoSeparator,
                         timeMemo ? &*timeMemo : nullptr, files.Progress);
        for (std::size_t i = 0; i < run.CurveTime.size(); ++i)
            timeLisp->Add(run.CurveTime[i], run.CurveSpeed[i], run.CurveSpace[i]);
        spaceLisp.emplace(InDirectory(files.LispDirectory, kSpaceSpeedLispFile), 's', files.MemoSeparator,
                          spaceMemo ? &*spaceMemo : nullptr, files.Progress);
        rows.lisp = &*spaceLisp;
        rows.times = files.MemoFiles;
        complete.push_back([&] { timeLisp->Complete(); });
        commit.push_back([&] { timeLisp->Commit(); });
        if (timeMemo) {
            complete.push_back([&] { timeMemo->Complete(); });
            commit.push_back([&] { timeMemo->Commit(); });
        }
        complete.push_back([&] { spaceLisp->Complete(); });
        commit.push_back([&] { spaceLisp->Commit(); });
        if (spaceMemo) {
            complete.push_back([&] { spaceMemo->Complete(); });
            commit.push_back([&] { spaceMemo->Commit(); });
        }
    }

    std::optional<CsvColumnsWriter> curveCsv, sampleCsv;
    std::optional<TextFileWriter> sectionsCsv;
    if (!files.CsvDirectory.empty()) {
        const std::filesystem::path dir(files.CsvDirectory);
        curveCsv.emplace((dir / kTimeSpeedCsvFile).string(), kCurvePointsCsvHeader, true);
        for (std::size_t i = 0; i < run.CurveTime.size(); ++i)
            curveCsv->Add(run.CurveTime[i], run.CurveSpeed[i], run.CurveSpace[i]);
        sampleCsv.emplace((dir / kSpaceSpeedCsvFile).string(), kSampleTableCsvHeader, false);
        rows.csv = &*sampleCsv;
        rows.times = true;
        sectionsCsv.emplace((dir / kSectionsCsvFile).string());
        WriteSectionsCsv(*sectionsCsv, run.Route, files.SectionNames);
        complete.push_back([&] { curveCsv->Complete(); });
        commit.push_back([&] { curveCsv->Commit(); });
        complete.push_back([&] { sampleCsv->Complete(); });
        commit.push_back([&] { sampleCsv->Commit(); });
        complete.push_back([&] { sectionsCsv->Complete(); });
        commit.push_back([&] { sectionsCsv->Commit(); });
    }

    std::optional<DxfRunWriter> dxf;
    if (!files.DxfFile.empty()) {
        dxf.emplace(files.DxfFile, run);
        rows.dxf = &*dxf;
        complete.push_back([&] { dxf->Complete(); });
        commit.push_back([&] { dxf->Commit(); });
    }

    // The picture of a run that keeps no table is drawn from the rows'
    // distances and speeds, gathered as they go to the other files: the
    // rows are swept once, and held at 32 bytes a row instead of the
    // table's 48.
    std::vector<long double> pictureSpace, pictureSpeed;
    const bool gather = !files.Picture.Path.empty() && !run.KnownSampleRows() && run.Plan();
    if (gather) {
        const auto rowCount = static_cast<std::size_t>(std::max(0LL, run.Plan()->Samples));
        pictureSpace.reserve(rowCount);
        pictureSpeed.reserve(rowCount);
        rows.pictureSpace = &pictureSpace;
        rows.pictureSpeed = &pictureSpeed;
    }

    // The sample rows, once, to every file that takes them.
    if (rows.AnyFile()) run.FeedSamples(rows);

    std::optional<TextFileWriter> svg;
    if (!files.Picture.Path.empty()) {
        svg.emplace(files.Picture.Path);
        const auto write = [&](std::string_view piece) { svg->Write(piece); };
        if (gather)
            RenderRunPicture(run, pictureSpace, pictureSpeed, files.Picture, files.PictureSeparator, write);
        else
            RenderRunPicture(run, files.Picture, files.PictureSeparator, write);
        complete.push_back([&] { svg->Complete(); });
        commit.push_back([&] { svg->Commit(); });
    }

    std::vector<std::unique_ptr<TextFileWriter>> extra;
    for (const ExtraRunFile& file : files.Extra) {
        extra.push_back(std::make_unique<TextFileWriter>(file.Path));
        TextFileWriter& writer = *extra.back();
        file.Write(writer);
        complete.push_back([&writer] { writer.Complete(); });
        commit.push_back([&writer] { writer.Commit(); });
    }

    for (const auto& step : complete) step();
    // Only renames are left.
    for (const auto& step : commit) step();
}

}  // namespace vantrel
