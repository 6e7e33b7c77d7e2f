#pragma once
// The command-line tool's run with all its outputs as it was before (see
// ToolBaseline.cpp): the "before" of the tool's benchmark.  Same files.

#include <string>

#include "inputs/TableRow.h"

namespace vantrel::bench::baseline {

struct ToolOutputs {
    std::string Step = "1";
    std::string Directory;     // the .lsp and .txt files
    std::string CsvDirectory;  // the five CSV files
    std::string DxfFile;
    std::string SvgFile;       // empty: no picture, the rows streamed
};

// Every output of the run of `rows`; false when one failed.
bool WriteAllOutputs(const TableRows& rows, const ToolOutputs& outputs);

}  // namespace vantrel::bench::baseline
