#pragma once
// The run's tables as CSV files for spreadsheets (RFC 4180): fields separated
// by commas, a header row with the units, every line ended by CR LF.  Numbers
// are in the 15-digit general format with "." whatever the locale (the digits
// of the memos and the AutoLISP files), so they read back to within half a
// unit of the 15th significant digit.  A name holding a comma, a double quote
// or a line break is quoted, its quotes doubled; a name that a spreadsheet
// would take for a formula (beginning with =, +, -, @, TAB or CR) is written
// after a "'" so that it stays text.  Numbers are never changed.
//
// Every file is written through a temporary file that replaces the old one
// only when complete; a failure throws FileError naming the absolute path and
// the reason, and leaves the old file as it was.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Route.h"

namespace vantrel {

class Run;

inline constexpr const char* kCurvePointsCsvHeader = "point,time_s,speed_m_s,distance_m";
inline constexpr const char* kSampleTableCsvHeader = "distance_m,speed_m_s,time_s";
inline constexpr const char* kSectionsCsvHeader =
    "name,length_m,vinit_m_s,vmax_m_s,vexit_m_s,ti_s,t0_s,t1_s,t2_s,t3_s,tf_s,s0_m,s1_m,s2_m,s3_m,"
    "chainage_s0_m,chainage_s1_m,chainage_s2_m,chainage_s3_m";

// The names the command-line tool gives the three files in its CSV folder.
inline constexpr const char* kTimeSpeedCsvFile = "outputTimeSpeed.csv";
inline constexpr const char* kSpaceSpeedCsvFile = "outputSpaceSpeed.csv";
inline constexpr const char* kSectionsCsvFile = "outputSections.csv";

class TextFileWriter;

// A CSV file of three number columns, optionally led by the row index,
// written row by row: the header row, then one row per Add.  The sample
// table's file is written with it from the arrays or, in the command-line
// tool, as the sweep gives the rows.
class CsvColumnsWriter {
public:
    // Starts the file; a failure is kept for Finish.
    CsvColumnsWriter(const std::string& path, const char* header, bool indexed);
    ~CsvColumnsWriter();
    CsvColumnsWriter(const CsvColumnsWriter&) = delete;
    CsvColumnsWriter& operator=(const CsvColumnsWriter&) = delete;

    void Add(const long double& a, const long double& b, const long double& c);
    // The same with the values already in the number format.
    void AddTexts(std::string_view a, std::string_view b, std::string_view c);
    // Puts the file in place; throws FileError when anything failed.
    // Complete then Commit.
    void Finish();
    // The file written in full beside the old one, not yet replacing it.
    void Complete();
    // After Complete: the file in place of the old one.
    void Commit();

private:
    void StartRow();
    void EndRow();

    std::unique_ptr<TextFileWriter> file_;
    bool indexed_;
    std::size_t index_ = 0;
    std::string row_;
};

// The break points of the speed/time curve: one row per point, its index
// (point i is "t" + i on the plot and in the memo), CurveTime, CurveSpeed and
// CurveSpace.
void WriteCurvePointsCsv(const std::string& path, const Run& run);

// The sampled speed/distance table: SampleSpace, SampleSpeed, SampleTime.
void WriteSampleTableCsv(const std::string& path, const Run& run);

// One row per computed section: `names[i]` (empty past the end of `names`),
// the length, the computed speeds, times and distances from the route start,
// and the distances again as chainages (the route's InitialChainage added).
void WriteSectionsCsv(const std::string& path, const Ttratte& route, std::span<const std::string> names);
// The same into a file being written (which the caller completes).
void WriteSectionsCsv(TextFileWriter& file, const Ttratte& route, std::span<const std::string> names);

// The three files above, named kTimeSpeedCsvFile, kSpaceSpeedCsvFile and
// kSectionsCsvFile, in `directory` (which must exist), written together
// (WriteRunFiles): a failure leaves all three old files.
void WriteRunCsvFiles(const std::string& directory, const Run& run, std::span<const std::string> names);

// `field` as one CSV field: quoted when it holds a comma, a double quote, a
// CR or an LF.
std::string CsvField(std::string_view field);

// A text field (a name) as one CSV field: led by "'" when it begins with =,
// +, -, @, TAB or CR, then as CsvField.
std::string CsvTextField(std::string_view field);

}  // namespace vantrel
