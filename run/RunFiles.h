#pragma once
// A calculation run written to files without a window, as the command-line
// tool runs it: the run's steps (CalculationRun), with the step examined
// before anything is written, then the two AutoLISP files, their memo lines
// and the CSV and DXF exports.
//
// The speed/distance table goes to its files in one of two ways.  Streamed,
// every row goes from the sweep straight to the .lsp, .txt, CSV and DXF
// writers and no table is kept, so memory does not grow with the number of
// samples.  Tabled, the run's sample arrays are built first and every file is
// written from them, as the window writes them; an export that needs the
// whole table afterwards (the SVG picture) asks for that.  The files are the
// same byte for byte either way.

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/Messages.h"
#include "inputs/TableRow.h"
#include "run/CalculationRun.h"

namespace vantrel {

// The memo lines of the two curves as text files (--tables).
inline constexpr const char* kTimeSpeedMemoFile = "outputTimeSpeed.txt";
inline constexpr const char* kSpaceSpeedMemoFile = "outputSpaceSpeed.txt";

enum class SampleOutput { Stream, Table };

struct RunFileOptions {
    std::string Step = "1";
    char Separator = '.';
    std::string Directory;    // the .lsp and .txt files; empty: the working directory
    bool MemoFiles = false;   // the two .txt files of memo lines
    std::string CsvDirectory; // the three CSV files (WriteRunCsvFiles), which must exist; empty: none
    std::string DxfFile;      // the drawing (WriteRunDxf); empty: none
    SampleOutput Samples = SampleOutput::Stream;
};

struct RunFileResult {
    // Every row became a section and the profile was computed.
    bool RouteBuilt = false;
    // The step was accepted and the table swept: the files were written, or
    // each failure reported.  A run that stops earlier writes no file.
    bool Sampled = false;
    // The error that ended the run: a cell that is not a number or is
    // missing (CellConversionError, CellIndexError), an empty route
    // (ListIndexError), or anything unforeseen.
    std::exception_ptr RunError;
    // The .lsp or .txt file that could not be written (FileError's text); the
    // .lsp and .txt files after it are not written.
    std::vector<std::string> LispErrors;
    // The CSV files' failure (they stop at the first) and the drawing's.
    std::optional<std::string> CsvError, DxfError;
};

// Runs BuildRoute, BuildCurveArrays and PlanSamples on `run`, then writes
// outputTimeSpeed.lsp (and its .txt), outputSpaceSpeed.lsp (and its .txt),
// the CSV files and the DXF drawing, the exports whatever became of the .lsp
// files.  The plain messages of the run (the engine's and the step's) go to
// `messages` as they come; errors are in the result.  With
// SampleOutput::Table the run's sample arrays hold the table afterwards; with
// Stream they are left empty.
RunFileResult RunToFiles(CalculationRun& run, const TableRows& rows, const RunFileOptions& options,
                         IMessageSink& messages);

}  // namespace vantrel
