#pragma once
// What the fuzz targets share: the entry point libFuzzer calls, and a check
// that stops the program with a message when a property does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

namespace vantrel::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The decimal separator an input is read with: "," when the text holds a ","
// and no ".", else ".".  Keeps the corpus files plain texts.
inline char SeparatorFor(std::string_view text) {
    return text.find(',') != std::string_view::npos && text.find('.') == std::string_view::npos ? ',' : '.';
}

}  // namespace vantrel::fuzz
