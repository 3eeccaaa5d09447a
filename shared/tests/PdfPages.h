#pragma once

// Printed forms in tests: print through a PDF printer and read the pages
// back as text (pdftotext, one string per page), or render them as
// pictures for a screenshot.

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>

// Texts of a PDF page by page (pdftotext ends each page with a form feed).
inline QStringList pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(10000))
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Prints through print(QPrinter &) into path on the paper given; returns
// what print returned.
template <typename PrintFunction>
bool printToPdf(const QString &path, PrintFunction &&print, QPageSize::PageSizeId paper = QPageSize::Letter)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(paper));
    return print(printer);
}

// Each page of a PDF as a PNG beside the given prefix (pdftoppm).
inline bool pdfToPngs(const QString &pdf, const QString &prefix, int dpi = 100)
{
    return QProcess::execute(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdf, prefix}) == 0;
}
