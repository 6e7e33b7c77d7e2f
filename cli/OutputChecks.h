#pragma once
// Checks of the command-line tool's output paths made before anything is
// written.

#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace vantrel::cli {

// Every file the options write, as paths: the AutoLISP files (and the tables
// with --tables) in the output folder, the CSV files, the DXF drawing and the
// SVG picture, the table of --write-inputs.
std::vector<std::string> OutputPaths(const CliOptions& options);

// The files the options read: the inputs (or path) file, --compare's file
// and the train file.
std::vector<std::string> InputPaths(const CliOptions& options);

// An output that is one of the inputs itself (the same device and inode,
// whatever the path: a second name, a link, "./" before it) would replace a
// route.  Prints which and returns false when one is; true otherwise.
bool OutputsAvoidInputs(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs);

// Two outputs that are one file would overwrite each other (`--dxf
// p/outputTimeSpeed.lsp` with `--out p`, `--dxf o/x --svg o/x`): the same
// path once made absolute and normal, links resolved as far as they exist,
// or the same device and inode.  Prints which two and returns false when two
// are; true otherwise.
bool OutputsDistinct(const std::vector<std::string>& outputs);

// Flushes standard output.  When what was written there did not all reach
// it (a full disk, a closed pipe) prints why on standard error and returns
// false.
bool StandardOutputWritten();

}  // namespace vantrel::cli
