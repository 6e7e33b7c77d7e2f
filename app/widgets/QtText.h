#pragma once
// Conversions between the window's texts (QString) and the core's 8-bit
// texts (std::string in the system's code page).

#include <QString>
#include <string>
#include <string_view>

namespace vantrel::app {

inline std::string ToStd(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QString ToQ(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vantrel::app
