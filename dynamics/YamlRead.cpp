/*
 * Turns the text of a train or path file into checked values, with messages that name the place of
 * a problem. ReadText loads the file, Parse builds the tree, and Required and Optional pick nodes
 * out of it for Text, Number and the other converters. Nodes point into the tree that Parse
 * returns, so the caller has to keep that tree while it uses them. Problems found here leave
 * through Source::Fail, which chooses the exception type from the source.
 */
#include "dynamics/YamlRead.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include <yaml-cpp/exceptions.h>

#include "common/Errors.h"
#include "common/MessageText.h"
#include "fileio/SafeFile.h"
#include "numtext/NumberText.h"

namespace vantrel::dynamics::yaml {

namespace {

constexpr long double kMaxFileNumber = 1e18L;

std::string LinePrefix(int line) {
    if (line < 0) return {};
    return "line " + std::to_string(line + 1) + ", ";
}

std::string Quoted(std::string_view text) { return "\"" + MessageExcerpt(text) + "\""; }

std::string KindOf(const Node& node) {
    if (node.IsSequence()) return "a list";
    if (node.IsMap()) return "a mapping";
    if (node.IsNull()) return "empty";
    if (!node.IsDefined()) return "missing";
    return Quoted(node.Scalar());
}

}  // namespace

void Source::Fail(const std::string& what) const {
    if (Path) throw PathFileError(File, what);
    throw TrainFileError(File, what);
}

void Source::Fail(const Node& at, const std::string& key, const std::string& what) const {
    Fail(LinePrefix(at.Line()) + key + ": " + what);
}

std::string ReadText(const Source& source) {
    std::error_code ec;
    // A failure to get the size is not reported here: the read below runs anyway and gives the
    // reason.
    const auto size = std::filesystem::file_size(source.File, ec);
    if (!ec && size > kMaxDynamicsFileSize)
        source.Fail("the file has " + std::to_string(size) + " bytes, more than the 64 MB a " +
                    (source.Path ? "path" : "train") + " file may have: not read");
    std::string text;
    try {
        // The limit is passed again because the size may be unknown, or the file may have grown
        // since it was measured.
        if (!ReadWholeFile(source.File, text, kMaxDynamicsFileSize)) source.Fail("no such file");
    } catch (const FileReadError& e) {
        source.Fail(std::string("cannot be read (") + e.what() + ")");
    }
    return text;
}

Tree Parse(const Source& source, std::string_view text) {
    try {
        Tree tree = Tree::Parse(text);
        // An empty text has an undefined root, which is no mapping either, so it fails here too.
        if (!tree.Root().IsMap()) source.Fail("the file holds no YAML mapping at its top level");
        return tree;
    } catch (const YAML::Exception& e) {
        source.Fail(LinePrefix(e.mark.is_null() ? -1 : e.mark.line) + "YAML syntax error: " + e.msg);
    } catch (const std::length_error& e) {
        source.Fail(e.what());
    }
}

std::string KeyName(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

Node Required(const Source& source, const Node& map, const std::string& where, const char* key) {
    if (!map.IsMap()) source.Fail(map, where, "is " + KindOf(map) + ", not a mapping");
    Node keyNode;
    const Node value = map.Get(key, &keyNode);
    // A missing key has no node of its own, so the message takes the line of the mapping.
    if (!value.IsDefined()) source.Fail(map, KeyName(where, key), "missing");
    // A null value has the line of what follows it: the key's line instead.
    if (value.IsNull()) source.Fail(keyNode, KeyName(where, key), "has no value");
    return value;
}

// Get gives an undefined node when `map` is no mapping, so that case passes as a missing key,
// without an error.
Node Optional(const Node& map, const char* key) {
    const Node value = map.Get(key);
    if (!value.IsDefined() || value.IsNull()) return Node();
    return value;
}

std::string Text(const Source& source, const Node& node, const std::string& key) {
    if (!node.IsScalar()) source.Fail(node, key, "is " + KindOf(node) + ", not a text");
    return node.Scalar();
}

long double Number(const Source& source, const Node& node, const std::string& key) {
    if (!node.IsScalar()) source.Fail(node, key, "is " + KindOf(node) + ", not a number");
    long double value = 0;
    // The tree keeps no trace of quotes, so a quoted "12" reads as 12, like the plain form.
    if (!numtext::TryParse(node.Scalar(), '.', value) || !std::isfinite(value))
        source.Fail(node, key, Quoted(node.Scalar()) + " is not a number");
    // Far beyond any train or line, and small enough that no sum or product
    // of the model overflows.
    if (std::fabs(value) > kMaxFileNumber)
        source.Fail(node, key, Quoted(node.Scalar()) + " is out of range (at most 1E18 either way)");
    return value;
}

long double Positive(const Source& source, const Node& node, const std::string& key) {
    const long double value = Number(source, node, key);
    if (!(value > 0)) source.Fail(node, key, MessageExcerpt(node.Scalar()) + " is not above 0");
    return value;
}

long double NotNegative(const Source& source, const Node& node, const std::string& key) {
    const long double value = Number(source, node, key);
    if (value < 0) source.Fail(node, key, MessageExcerpt(node.Scalar()) + " is negative");
    return value;
}

void RequireList(const Source& source, const Node& node, const std::string& key) {
    // A key with nothing after it is null and fails here; a written [] fails on the next line.
    // After both checks item 0 exists.
    if (!node.IsSequence()) source.Fail(node, key, "is " + KindOf(node) + ", not a list");
    if (node.size() == 0) source.Fail(node, key, "is an empty list");
}

void CheckSchema(const Source& source, const Node& doc, const char* schemaUrl) {
    const Node schema = Required(source, doc, "", "schema");
    if (!schema.IsScalar() || schema.Scalar() != schemaUrl)
        source.Fail(schema, "schema", "is " + KindOf(schema) + ", not " + schemaUrl);
    const Node version = Required(source, doc, "", "schema_version");
    // Compared as text, not as a number: 2022.05 passes with or without quotes, while 2022.5
    // fails.
    if (!version.IsScalar() || version.Scalar() != "2022.05")
        source.Fail(version, "schema_version", "is " + KindOf(version) + ", not \"2022.05\"");
}

std::string NumberText(long double value) { return numtext::FormatGeneral(value, 18, '.'); }

}  // namespace vantrel::dynamics::yaml
