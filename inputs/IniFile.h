#pragma once
// A small .ini reader/writer that keeps the file as it stands: the order of
// sections and keys, keys it does not know, comments and blank lines.  Values
// are stored as written (no escaping).  Section and key names match without
// regard to letter case; blanks around names and values are ignored on reading.
// Reading, writing and listing a key take the same time however many keys the
// file holds, so a document of n keys is read, merged and written in O(n).

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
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

    // The largest settings file read: 4 MiB (some 150,000 keys).  The
    // program's own keys take under 2 kB.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

    // Reads the file.  A missing file gives an empty document (returns false);
    // a file that exists but cannot be read, or is larger than kMaxFileBytes,
    // throws FileReadError saying so.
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
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Line {
        std::string text;     // the line as read or written
        std::string section;  // section it belongs to (lower case), for key lines
        std::string key;      // key (lower case) when a key line, else empty
        bool isSection = false;
        std::size_t next = kNone;  // the line after it in the file
    };
    // The lines in the order they were read or added; the file's order is
    // the chain of `next` from `first_`, so a key added inside a section
    // moves no other line.
    std::vector<Line> lines_;
    std::size_t first_ = kNone;
    std::size_t last_ = kNone;
    // Section and key (lower case) to the line of the key's first occurrence.
    std::unordered_map<std::string, std::size_t> keys_;
    // Section (lower case) to the line a new key of it goes after: the last
    // non-blank line of the section's first block.
    std::unordered_map<std::string, std::size_t> sectionEnds_;

    static std::string KeyId(const std::string& section, const std::string& key);
    // Links a new line after `after` (kNone: at the end of the file).
    std::size_t Insert(Line line, std::size_t after);
};

// Integer of the settings file: decimal, or hexadecimal after "0x", "0X" or
// "$", with an optional "-", always in the 32-bit range; std::nullopt for any
// other text.
std::optional<long long> ParseIniInteger(const std::string& text);

}  // namespace vantrel
