#pragma once
// Reading the YAML of the train and path files, for TrainFile.cpp and
// PathFile.cpp only: the file's text with its size limit, the document
// (YamlTree.h),
// and values read with messages that say where they stand ("line 22,
// vehicles[0].mass: "heavy" is not a number").

#include <string>
#include <string_view>

#include "dynamics/FileErrors.h"
#include "dynamics/YamlTree.h"

namespace vantrel::dynamics::yaml {

// What a message is about: the file, and which error it throws.
struct Source {
    std::string File;
    bool Path = false;  // a running-path file (PathFileError), else a train file

    [[noreturn]] void Fail(const std::string& what) const;
    // "line N, KEY: WHAT", the line of `at` when it has one.
    [[noreturn]] void Fail(const Node& at, const std::string& key, const std::string& what) const;
};

// The text of the file; a missing, unreadable or too large file is an error.
std::string ReadText(const Source& source);

// The document of the text; a syntax error names its line.  The top level
// (the tree's root) must be a mapping.
Tree Parse(const Source& source, std::string_view text);

// The value of `key` in the mapping `map`; `where` names the mapping
// ("vehicles[0]"), "" at the top level.  Required: an error when missing.
Node Required(const Source& source, const Node& map, const std::string& where, const char* key);
// Optional: an undefined node when missing (or null).
Node Optional(const Node& map, const char* key);

// "where.key", or "key" at the top level.
std::string KeyName(const std::string& where, const char* key);

// A scalar's text; a list or a mapping is an error.
std::string Text(const Source& source, const Node& node, const std::string& key);
// A finite number; anything else is an error.
long double Number(const Source& source, const Node& node, const std::string& key);
// A number above 0.
long double Positive(const Source& source, const Node& node, const std::string& key);
// A number of 0 or more.
long double NotNegative(const Source& source, const Node& node, const std::string& key);
// A non-empty list.
void RequireList(const Source& source, const Node& node, const std::string& key);

// Checks `schema` and `schema_version` of the document.
void CheckSchema(const Source& source, const Node& doc, const char* schemaUrl);

// A number written back: 18 significant digits, ".", as YAML reads it.
std::string NumberText(long double value);

}  // namespace vantrel::dynamics::yaml
