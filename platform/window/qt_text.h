// Conversions between the layer's UTF-16 texts and Qt's strings (private to the layer).
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace plat {

// A view of our text as Qt's, without copying.
inline QStringView ToQStringView(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string_view ToView(const QString& text)
{
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

inline std::u16string ToU16(const QString& text)
{
    return std::u16string(ToView(text));
}

}  // namespace plat
