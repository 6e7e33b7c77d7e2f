#include "dynamics/YamlRead.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/Errors.h"
#include "common/MessageText.h"
#include "fileio/SafeFile.h"
#include "numtext/NumberText.h"

namespace vantrel::dynamics::yaml {

namespace {

constexpr long double kMaxFileNumber = 1e18L;

std::string LinePrefix(const YAML::Mark& mark) {
    if (mark.is_null() || mark.line < 0) return {};
    return "line " + std::to_string(mark.line + 1) + ", ";
}

std::string Quoted(std::string_view text) { return "\"" + MessageExcerpt(text) + "\""; }

std::string KindOf(const YAML::Node& node) {
    switch (node.Type()) {
        case YAML::NodeType::Sequence: return "a list";
        case YAML::NodeType::Map: return "a mapping";
        case YAML::NodeType::Null: return "empty";
        case YAML::NodeType::Undefined: return "missing";
        case YAML::NodeType::Scalar: break;
    }
    return Quoted(node.Scalar());
}

}  // namespace

void Source::Fail(const std::string& what) const {
    if (Path) throw PathFileError(File, what);
    throw TrainFileError(File, what);
}

void Source::Fail(const YAML::Node& at, const std::string& key, const std::string& what) const {
    Fail(LinePrefix(at.Mark()) + key + ": " + what);
}

std::string ReadText(const Source& source) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(source.File, ec);
    if (!ec && size > kMaxDynamicsFileSize)
        source.Fail("the file has " + std::to_string(size) + " bytes, more than the 64 MB a " +
                    (source.Path ? "path" : "train") + " file may have: not read");
    std::string text;
    try {
        if (!ReadWholeFile(source.File, text, kMaxDynamicsFileSize)) source.Fail("no such file");
    } catch (const FileReadError& e) {
        source.Fail(std::string("cannot be read (") + e.what() + ")");
    }
    return text;
}

YAML::Node Parse(const Source& source, std::string_view text) {
    YAML::Node doc;
    try {
        doc = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        source.Fail(LinePrefix(e.mark) + "YAML syntax error: " + e.msg);
    }
    if (!doc.IsMap()) source.Fail("the file holds no YAML mapping at its top level");
    return doc;
}

std::string KeyName(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

YAML::Node Required(const Source& source, const YAML::Node& map, const std::string& where, const char* key) {
    if (!map.IsMap()) source.Fail(map, where, "is " + KindOf(map) + ", not a mapping");
    const YAML::Node value = map[key];
    if (!value.IsDefined()) source.Fail(map, KeyName(where, key), "missing");
    if (value.IsNull()) {
        // A null value has the mark of what follows it: the key's line instead.
        for (const auto& entry : map)
            if (entry.first.IsScalar() && entry.first.Scalar() == key)
                source.Fail(entry.first, KeyName(where, key), "has no value");
        source.Fail(map, KeyName(where, key), "has no value");
    }
    return value;
}

YAML::Node Optional(const YAML::Node& map, const char* key) {
    if (!map.IsMap()) return YAML::Node(YAML::NodeType::Undefined);
    const YAML::Node value = map[key];
    if (!value.IsDefined() || value.IsNull()) return YAML::Node(YAML::NodeType::Undefined);
    return value;
}

std::string Text(const Source& source, const YAML::Node& node, const std::string& key) {
    if (!node.IsScalar()) source.Fail(node, key, "is " + KindOf(node) + ", not a text");
    return node.Scalar();
}

long double Number(const Source& source, const YAML::Node& node, const std::string& key) {
    if (!node.IsScalar()) source.Fail(node, key, "is " + KindOf(node) + ", not a number");
    long double value = 0;
    if (!numtext::TryParse(node.Scalar(), '.', value) || !std::isfinite(value))
        source.Fail(node, key, Quoted(node.Scalar()) + " is not a number");
    // Far beyond any train or line, and small enough that no sum or product
    // of the model overflows.
    if (std::fabs(value) > kMaxFileNumber)
        source.Fail(node, key, Quoted(node.Scalar()) + " is out of range (at most 1E18 either way)");
    return value;
}

long double Positive(const Source& source, const YAML::Node& node, const std::string& key) {
    const long double value = Number(source, node, key);
    if (!(value > 0)) source.Fail(node, key, MessageExcerpt(node.Scalar()) + " is not above 0");
    return value;
}

long double NotNegative(const Source& source, const YAML::Node& node, const std::string& key) {
    const long double value = Number(source, node, key);
    if (value < 0) source.Fail(node, key, MessageExcerpt(node.Scalar()) + " is negative");
    return value;
}

void RequireList(const Source& source, const YAML::Node& node, const std::string& key) {
    if (!node.IsSequence()) source.Fail(node, key, "is " + KindOf(node) + ", not a list");
    if (node.size() == 0) source.Fail(node, key, "is an empty list");
}

void CheckSchema(const Source& source, const YAML::Node& doc, const char* schemaUrl) {
    const YAML::Node schema = Required(source, doc, "", "schema");
    if (!schema.IsScalar() || schema.Scalar() != schemaUrl)
        source.Fail(schema, "schema", "is " + KindOf(schema) + ", not " + schemaUrl);
    const YAML::Node version = Required(source, doc, "", "schema_version");
    if (!version.IsScalar() || version.Scalar() != "2022.05")
        source.Fail(version, "schema_version", "is " + KindOf(version) + ", not \"2022.05\"");
}

std::string NumberText(long double value) { return numtext::FormatGeneral(value, 18, '.'); }

}  // namespace vantrel::dynamics::yaml
