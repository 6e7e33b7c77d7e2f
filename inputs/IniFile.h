#pragma once
// A small .ini reader/writer that keeps the file as it stands: the order of
// sections and keys, keys it does not know, comments and blank lines.  Values
// are stored as written (no escaping).  Section and key names match without
// regard to letter case; blanks around names and values are ignored on reading.

#include <optional>
#include <string>
#include <vector>

namespace vantrel {

class IniFile {
public:
    // One key and its value, section and key names as the file spells them.
    struct Entry {
        std::string Section;
        std::string Key;
        std::string Value;
        bool operator==(const Entry&) const = default;
    };

    // Reads the file.  A missing file gives an empty document (returns false);
    // a file that exists but cannot be read throws FileReadError.
    bool Load(const std::string& path);
    // Parses text (CR LF, CR or LF line ends).
    void Parse(const std::string& text);

    std::optional<std::string> Read(const std::string& section, const std::string& key) const;
    // Replaces the key's value where it stands, or adds the key at the end of
    // its section (the section is added at the end of the file when missing).
    void Write(const std::string& section, const std::string& key, const std::string& value);

    // Every key of the document in file order, the first of a repeated key
    // only, with the value Read gives.
    std::vector<Entry> Entries() const;

    // The document as text, CR LF line ends.
    std::string Text() const;
    // Writes through a temporary file renamed over the old one.  Throws FileError.
    void Save(const std::string& path) const;

private:
    struct Line {
        std::string text;     // the line as read or written
        std::string section;  // section it belongs to (lower case), for key lines
        std::string key;      // key (lower case) when a key line, else empty
        bool isSection = false;
    };
    std::vector<Line> lines_;
};

// Integer of the settings file: decimal, or hexadecimal after "0x", "0X" or
// "$", with an optional "-", always in the 32-bit range; std::nullopt for any
// other text.
std::optional<long long> ParseIniInteger(const std::string& text);

}  // namespace vantrel
