#pragma once
// Texts from files and edits as they appear inside messages.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// At most this many characters of a text are repeated in a message.
inline constexpr std::size_t kMessageExcerptChars = 60;

// The text as a message shows it: valid UTF-8 characters as they are, control
// characters (C0, DEL, C1) and bytes that are not UTF-8 as "\xHH" (a NUL
// shows as "\x00"), and after `maxChars` characters (an escape counts as one)
// "…" in place of the rest.  A short printable text comes back unchanged.
inline std::string MessageExcerpt(std::string_view text, std::size_t maxChars = kMessageExcerptChars) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() < maxChars ? text.size() : maxChars);
    auto escape = [&out](unsigned char byte) {
        out += "\\x";
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0x0F]);
    };
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (shown == maxChars) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        const auto b = static_cast<unsigned char>(text[i]);
        // Length of a well-formed UTF-8 sequence starting here, 0 if none.
        std::size_t len = 0;
        unsigned cp = 0;
        if (b < 0x80) {
            len = 1;
            cp = b;
        } else if (b >= 0xC2 && b <= 0xF4) {
            const std::size_t need = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            if (i + need <= text.size()) {
                cp = b & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
                std::size_t k = 1;
                for (; k < need; ++k) {
                    const auto c = static_cast<unsigned char>(text[i + k]);
                    if ((c & 0xC0) != 0x80) break;
                    cp = (cp << 6) | (c & 0x3F);
                }
                const bool overlong = (need == 3 && cp < 0x800) || (need == 4 && cp < 0x10000);
                const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
                if (k == need && !overlong && !surrogate && cp <= 0x10FFFF) len = need;
            }
        }
        if (len == 0) {
            escape(b);
            ++i;
        } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
            for (std::size_t k = 0; k < len; ++k) escape(static_cast<unsigned char>(text[i + k]));
            i += len;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
        ++shown;
    }
    return out;
}

}  // namespace vantrel
