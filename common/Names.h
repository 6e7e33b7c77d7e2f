#pragma once
// Names made of a letter and a number: sections "T0", "T1", ... (table rows
// and plot bands), plot texts "X5", markers "M0".

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// `prefix` followed by `n` in decimal.
inline std::string NumberedName(char prefix, std::size_t n) {
    char buf[24];
    buf[0] = prefix;
    const auto res = std::to_chars(buf + 1, buf + sizeof buf, n);
    return std::string(buf, static_cast<std::size_t>(res.ptr - buf));
}

// `prefix` followed by `name` ("M" + "3", "MT" + "3").
inline std::string PrefixedName(std::string_view prefix, std::string_view name) {
    std::string out;
    out.reserve(prefix.size() + name.size());
    out.append(prefix);
    out.append(name);
    return out;
}

// The name of section (table row) `index`: "T" followed by the index.
inline std::string SectionName(std::size_t index) { return NumberedName('T', index); }

}  // namespace vantrel
