#pragma once

// Reading back a printed PDF: the text of each page (pdftotext ends each
// page with a form feed) and each page's size in points (pdfinfo). Both give
// nothing when the tool is missing or the file is not a PDF.

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>

inline bool pdfToolsInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QStringList pdfPageTexts(const QString &path)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!run.waitForFinished(20000) || run.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The text ends with a form feed: the last field is no page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

inline QVector<QSizeF> pdfPageSizes(const QString &path)
{
    QProcess run;
    run.start(QStringLiteral("pdfinfo"),
              {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), path});
    if (!run.waitForFinished(20000) || run.exitCode() != 0)
        return {};
    QVector<QSizeF> sizes;
    static const QRegularExpression line(QStringLiteral(R"(^Page\s+\d+\s+size:\s+([\d.]+)\s+x\s+([\d.]+))"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromUtf8(run.readAllStandardOutput()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// Printing in tests: print(QPrinter &) into a PDF file on the paper given
// (what print returns), and each page of a PDF as a PNG beside a prefix.
#include <QPageSize>
#include <QPrinter>

template <typename PrintFunction>
bool printToPdf(const QString &path, PrintFunction &&print, QPageSize::PageSizeId paper = QPageSize::Letter)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(paper));
    return print(printer);
}

inline bool pdfToPngs(const QString &pdf, const QString &prefix, int dpi = 100)
{
    return QProcess::execute(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdf, prefix}) == 0;
}
