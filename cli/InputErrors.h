#pragma once
// Where an error of the inputs file lies, as the command-line tool reports it.

#include <exception>
#include <string>

namespace vantrel::cli {

// The message of an error raised while a route was built from the inputs
// file `file`: for a cell that is not a number or is missing, its place first,
// "FILE:LINE: column NAME: " (the line found by reading the file again; the
// row number when it cannot be), then the error's own text; any other error's
// text as it is.
std::string LocatedMessage(const std::string& file, const std::exception& error);

}  // namespace vantrel::cli
