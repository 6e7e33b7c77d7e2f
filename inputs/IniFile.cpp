#include "inputs/IniFile.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "common/Errors.h"
#include "fileio/SafeFile.h"

// The finer rules of the settings text:
// - a section line is a line whose first non-blank character is "["; the name
//   runs to the first "]" (to the end of the line when there is none);
// - a key line is a line inside a section whose first non-blank character is
//   neither ";" nor "#" and that holds "=" after a non-empty key; the key and
//   the value are the texts before and after the first "=", blanks (spaces
//   and tabs) around them removed; quotes are part of the value;
// - lines before the first section, comments, blank lines and any other line
//   are kept as they are and never match a key;
// - names match without regard to ASCII letter case; when a key occurs twice,
//   the first one counts, and a section that occurs twice is one section;
// - a key written anew goes after the last non-blank line of the section's
//   first block, so a blank line that separates it from the next section stays
//   where it is; a new section goes at the end of the file;
// - line ends inside a written value would split the line: they are written as
//   blanks.

namespace vantrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string OneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

bool IniFile::Load(const std::string& path) {
    // A settings file is small; a huge one is refused before it is read.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const auto tooLarge = [&path](std::uintmax_t bytes) {
        return FileReadError(path, "The settings file holds " + std::to_string(bytes) +
                                       " bytes; settings files larger than 4 MiB (" +
                                       std::to_string(kMaxFileBytes) + " bytes) are not read.");
    };
    if (!error && size > kMaxFileBytes) throw tooLarge(size);
    std::string text;
    bool found = false;
    try {
        found = ReadWholeFile(path, text, kMaxFileBytes);
    } catch (const FileReadError&) {
        // It grew past the limit while it was read.
        const std::uintmax_t now = std::filesystem::file_size(path, error);
        if (!error && now > kMaxFileBytes) throw tooLarge(now);
        throw;
    }
    if (!found) {
        Parse(std::string());
        return false;
    }
    Parse(text);
    return true;
}

std::string IniFile::KeyId(const std::string& section, const std::string& key) {
    // Names read from a file hold no line end.
    return section + '\n' + key;
}

std::size_t IniFile::Insert(Line line, std::size_t after) {
    const std::size_t index = lines_.size();
    if (after == kNone) {
        line.next = first_;
        first_ = index;
        if (last_ == kNone) last_ = index;
    } else {
        line.next = lines_[after].next;
        lines_[after].next = index;
        if (last_ == after) last_ = index;
    }
    lines_.push_back(std::move(line));
    return index;
}

void IniFile::Parse(const std::string& text) {
    lines_.clear();
    keys_.clear();
    sectionEnds_.clear();
    first_ = last_ = kNone;
    std::vector<std::string> raw;
    std::string current;
    bool pending = false;  // a line has started and not been ended
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            raw.push_back(std::move(current));
            current.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
            pending = true;
        }
    }
    if (pending) raw.push_back(std::move(current));

    lines_.reserve(raw.size());
    std::string section;
    bool inSection = false;
    // The first block of the current section, while its end is looked for.
    std::size_t* blockEnd = nullptr;
    for (std::size_t n = 0; n < raw.size(); ++n) {
        Line line;
        line.text = std::move(raw[n]);
        std::string_view body = line.text;
        if (n == 0 && body.substr(0, kUtf8Bom.size()) == kUtf8Bom) body.remove_prefix(kUtf8Bom.size());
        body = Trim(body);
        if (!body.empty() && body.front() == '[') {
            std::string_view name = body.substr(1);
            std::size_t close = name.find(']');
            if (close != std::string_view::npos) name = name.substr(0, close);
            section = Lower(Trim(name));
            inSection = true;
            line.isSection = true;
            line.section = section;
            const auto [end, added] = sectionEnds_.emplace(section, n);
            blockEnd = added ? &end->second : nullptr;
        } else {
            if (inSection && !body.empty() && body.front() != ';' && body.front() != '#') {
                std::size_t eq = body.find('=');
                if (eq != std::string_view::npos) {
                    std::string_view key = Trim(body.substr(0, eq));
                    if (!key.empty()) {
                        line.section = section;
                        line.key = Lower(key);
                        keys_.emplace(KeyId(line.section, line.key), n);
                    }
                }
            }
            if (blockEnd != nullptr && !Trim(line.text).empty()) *blockEnd = n;
        }
        Insert(std::move(line), last_);
    }
}

std::optional<std::string> IniFile::Read(const std::string& section, const std::string& key) const {
    const auto found = keys_.find(KeyId(Lower(Trim(section)), Lower(Trim(key))));
    if (found == keys_.end()) return std::nullopt;
    std::string_view text = lines_[found->second].text;
    return std::string(Trim(text.substr(text.find('=') + 1)));
}

void IniFile::Write(const std::string& section, const std::string& key, const std::string& value) {
    const std::string sectionName(Trim(OneLine(section)));
    const std::string keyName(Trim(OneLine(key)));
    const std::string s = Lower(sectionName);
    const std::string k = Lower(keyName);
    Line keyLine{keyName + "=" + OneLine(value), s, k, false};
    // A line without a key name is no key: it never matches and is not found again.
    const std::string id = KeyId(s, k);

    if (!k.empty()) {
        const auto found = keys_.find(id);
        if (found != keys_.end()) {
            keyLine.next = lines_[found->second].next;
            lines_[found->second] = std::move(keyLine);
            return;
        }
    }

    std::size_t index;
    const auto end = sectionEnds_.find(s);
    if (end != sectionEnds_.end()) {
        index = Insert(std::move(keyLine), end->second);
        end->second = index;
    } else {
        const std::size_t sectionLine = Insert(Line{"[" + sectionName + "]", s, {}, true}, last_);
        index = Insert(std::move(keyLine), sectionLine);
        sectionEnds_.emplace(s, index);
    }
    if (!k.empty()) keys_.emplace(id, index);
}

std::vector<IniFile::Entry> IniFile::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(keys_.size());
    std::string sectionName;
    for (std::size_t n = first_; n != kNone; n = lines_[n].next) {
        const Line& line = lines_[n];
        std::string_view text = line.text;
        if (line.isSection) {
            if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
            std::string_view name = Trim(text).substr(1);
            const std::size_t close = name.find(']');
            if (close != std::string_view::npos) name = name.substr(0, close);
            sectionName = std::string(Trim(name));
            continue;
        }
        if (line.key.empty()) continue;
        // The first occurrence of a key is the one that counts.
        const auto first = keys_.find(KeyId(line.section, line.key));
        if (first == keys_.end() || first->second != n) continue;
        const std::size_t eq = text.find('=');
        entries.push_back(Entry{sectionName, std::string(Trim(text.substr(0, eq))),
                                std::string(Trim(text.substr(eq + 1)))});
    }
    return entries;
}

std::string IniFile::Text() const {
    std::size_t size = 0;
    for (const Line& line : lines_) size += line.text.size() + 2;
    std::string text;
    text.reserve(size);
    for (std::size_t n = first_; n != kNone; n = lines_[n].next) {
        text += lines_[n].text;
        text += "\r\n";
    }
    return text;
}

void IniFile::Save(const std::string& path) const { WriteFileAtomically(path, Text()); }

// Integers are 32-bit.  A hexadecimal text of up to eight digits is taken as
// the bit pattern of a 32-bit integer, so "$FFFFFFFF" is -1 and system colours
// written in hexadecimal come back negative.  Decimal texts outside the 32-bit
// range are not integers.
std::optional<long long> ParseIniInteger(const std::string& text) {
    std::string_view s = text;
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    bool hex = false;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hex = true;
        s.remove_prefix(2);
    } else if (!s.empty() && s.front() == '$') {
        hex = true;
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;

    const unsigned long long limit = hex ? 0xFFFFFFFFULL : (negative ? 2147483648ULL : 2147483647ULL);
    unsigned long long value = 0;
    for (char c : s) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<unsigned long long>(digit);
        if (value > limit) return std::nullopt;
    }
    if (!hex) return negative ? -static_cast<long long>(value) : static_cast<long long>(value);
    // The sign of a hexadecimal number applies to its 32-bit pattern, so
    // "-$80000000" is -2147483648 and "-$FFFFFFFF" is 1: every integer read
    // is in the 32-bit range and is written back as the same number.
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    if (negative) bits = 0u - bits;
    return static_cast<long long>(static_cast<std::int32_t>(bits));
}

}  // namespace vantrel
