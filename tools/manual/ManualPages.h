#pragma once

// The manual as a PDF: its text (HTML that QTextDocument renders) laid out
// on Letter pages with the pictures of the forms, a contents list with page
// numbers where the text holds the mark "<!-- contents -->", and a footer
// with the title and "Page n of m" on every page.

#include <QImage>
#include <QMap>
#include <QString>

namespace ManualPages {

// Pictures are named in the text as <img src="form:NAME">. Writes the PDF
// whole or not at all; false with the reason in error when a picture the
// text names is missing or the file cannot be written.
bool writePdf(const QString &html, const QMap<QString, QImage> &pictures, const QString &pdfPath,
              QString *error);

// The names of the pictures the text asks for, in their order.
QStringList picturesNamed(const QString &html);

} // namespace ManualPages
