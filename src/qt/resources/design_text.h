#pragma once
// The design tables hold UTF-8; widgets want QString.
#include <QString>

#include <string_view>

namespace zomka {

inline QString DesignText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace zomka
