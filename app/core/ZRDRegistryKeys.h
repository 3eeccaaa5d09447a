#pragma once

// Key paths below the program's settings root that more than one part of the
// settings layer reads.

#include <QString>

namespace registryKeys {
inline const QString General = QStringLiteral("General");
inline const QString Location = QStringLiteral("Location");
inline const QString File = QStringLiteral("File");
} // namespace registryKeys
