/*
 * Builds CSV rows as text and passes them to a TextFileWriter. The curve and sample tables go
 * through CsvColumnsWriter, which writes the header on construction, then one row per Add or
 * AddTexts. Finish, or Complete and then Commit, must follow the last row to put the file in
 * place. The sections table assembles its own rows with the same helpers because it mixes a text
 * field with 18 numbers.
 */
#include "run/CsvExport.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"
#include "run/Run.h"
#include "run/RunOutputs.h"

namespace vantrel {

namespace {

// The comma comes first, so the row must already hold its first field, which may be empty.
void AppendNumber(std::string& row, const long double& value) {
    row.push_back(',');
    numtext::AppendGeneral15(row, value);
}

// Ends the row, hands it to the file (which buffers) and empties it for the next.
void FinishRow(std::string& row, TextFileWriter& file) {
    row += "\r\n";
    file.Write(row);
    row.clear();
}

// Rows of three arrays, optionally led by the row index.  The arrays have
// one length; should one be shorter, the table ends with it.
void WriteThreeColumns(const std::string& path, const char* header, bool indexed, const std::vector<long double>& a,
                       const std::vector<long double>& b, const std::vector<long double>& c) {
    CsvColumnsWriter file(path, header, indexed);
    const std::size_t n = std::min({a.size(), b.size(), c.size()});
    for (std::size_t i = 0; i < n; ++i) file.Add(a[i], b[i], c[i]);
    file.Finish();
}

}  // namespace

CsvColumnsWriter::CsvColumnsWriter(const std::string& path, const char* header, bool indexed)
    : file_(std::make_unique<TextFileWriter>(path)), indexed_(indexed), row_(header) {
    // The header does not advance index_, so the first data row is number 0; row_ is left empty
    // for it.
    FinishRow(row_, *file_);
}

// Defined here, where TextFileWriter is a complete type, as the unique_ptr needs to delete it.
CsvColumnsWriter::~CsvColumnsWriter() = default;

void CsvColumnsWriter::StartRow() {
    if (!indexed_) return;
    char digits[24];
    // A 64-bit index has at most 20 digits, so 24 characters suffice and the result's error code
    // is not checked.
    const auto res = std::to_chars(digits, digits + sizeof digits, index_);
    row_.append(digits, static_cast<std::size_t>(res.ptr - digits));
    row_.push_back(',');
}

void CsvColumnsWriter::EndRow() {
    ++index_;
    FinishRow(row_, *file_);
}

void CsvColumnsWriter::Add(const long double& a, const long double& b, const long double& c) {
    if (indexed_) {
        StartRow();
        // StartRow has already written the comma after the index, so the first value is added
        // without one.
        numtext::AppendGeneral15(row_, a);
        AppendNumber(row_, b);
        AppendNumber(row_, c);
        EndRow();
        return;
    }
    // The row in a buffer of its own, handed to the file (which buffers) at once.
    char row[3 * numtext::kGeneral15Room + 8];
    // Each call returns the position after its last character, where the separator goes. The 8
    // spare bytes cover the two commas and the CR LF.
    char* p = numtext::WriteGeneral15(row, a);
    *p = ',';
    p = numtext::WriteGeneral15(p + 1, b);
    *p = ',';
    p = numtext::WriteGeneral15(p + 1, c);
    std::memcpy(p, "\r\n", 2);
    ++index_;
    file_->Write(std::string_view(row, static_cast<std::size_t>(p + 2 - row)));
}

// The texts are not quoted, so they must hold no comma, quote or line break.
void CsvColumnsWriter::AddTexts(std::string_view a, std::string_view b, std::string_view c) {
    StartRow();
    row_ += a;
    row_.push_back(',');
    row_ += b;
    row_.push_back(',');
    row_ += c;
    EndRow();
}

void CsvColumnsWriter::Finish() { file_->Finish(); }

void CsvColumnsWriter::Complete() { file_->Complete(); }

void CsvColumnsWriter::Commit() { file_->Commit(); }

std::string CsvField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        // A quote is written twice: a"b,c becomes "a""b,c".
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string CsvTextField(std::string_view field) {
    // The empty test must come first, since front() needs a character. The apostrophe is added
    // before quoting and so ends up inside the quotes: -A,1 becomes "'-A,1".
    if (!field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos) {
        std::string guarded = "'";
        guarded += field;
        return CsvField(guarded);
    }
    return CsvField(field);
}

void WriteCurvePointsCsv(const std::string& path, const Run& run) {
    WriteThreeColumns(path, kCurvePointsCsvHeader, true, run.CurveTime, run.CurveSpeed, run.CurveSpace);
}

void WriteSampleTableCsv(const std::string& path, const Run& run) {
    WriteThreeColumns(path, kSampleTableCsvHeader, false, run.SampleSpace, run.SampleSpeed, run.SampleTime);
}

void WriteSectionsCsv(const std::string& path, const Ttratte& route, std::span<const std::string> names) {
    TextFileWriter file(path);
    WriteSectionsCsv(file, route, names);
    file.Finish();
}

void WriteSectionsCsv(TextFileWriter& file, const Ttratte& route, std::span<const std::string> names) {
    std::string row = kSectionsCsvHeader;
    FinishRow(row, file);
    for (int i = 0; i < route.Count(); ++i) {
        const Ttratta& s = route[i];
        const auto k = static_cast<std::size_t>(i);
        // Without a name the first field stays empty, and the comma of the next number keeps the
        // columns aligned.
        if (k < names.size()) row += CsvTextField(names[k]);
        // The order of the values must match kSectionsCsvHeader.
        for (long double v : {s.Length, s.Vinit, s.Vmax, s.Vexit, s.Ti, s.T0, s.T1, s.T2, s.T3, s.Tf, s.S0, s.S1, s.S2,
                              s.S3})
            AppendNumber(row, v);
        // With an InitialChainage of 1000, an S1 of 250 is written as 1250.
        for (long double v : {s.S0, s.S1, s.S2, s.S3}) AppendNumber(row, route.InitialChainage + v);
        FinishRow(row, file);
    }
}

void WriteRunCsvFiles(const std::string& directory, const Run& run, std::span<const std::string> names) {
    RunFileSet files;
    files.CsvDirectory = directory;
    files.SectionNames.assign(names.begin(), names.end());
    WriteRunFiles(run, files);
}

}  // namespace vantrel
