// The object names of controls that form an array, as the windows name them: "Text1(2)".
#pragma once

#include <QString>

namespace core {

inline QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

} // namespace core
