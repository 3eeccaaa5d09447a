#pragma once

// The logo pictures the views show in their headers and print on their
// pages, read from the files the user picked.

#include <QImage>
#include <QString>

namespace LogoPicture {

// The longest side a logo file may claim; a larger one is not read.
inline constexpr int MaxSide = 8000;

// The picture in the file at path. An empty path, a missing file, a file that
// is no picture and one claiming a picture larger than MaxSide on a side all
// give a null image (no picture), never an error.
QImage read(const QString &path);

} // namespace LogoPicture
