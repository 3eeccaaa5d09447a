#pragma once

// Reading back a printed PDF: the text of each page (pdftotext ends each
// page with a form feed) and each page's size in points (pdfinfo). Both give
// nothing when the tool is missing or the file is not a PDF.

#include <QProcess>
#include <QRectF>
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

// The words of each page of a PDF with their boxes in points from the
// page's top-left corner (pdftotext -bbox), and each page's size: what a
// printed form really put where, for checks that no figure runs into
// another or off its sheet. Nothing when the tool is missing.
struct PdfWord
{
    QString text;
    QRectF box;
};
struct PdfWordPage
{
    QSizeF size;
    QVector<PdfWord> words;
};

inline QVector<PdfWordPage> pdfPageWords(const QString &path)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.-]+)" yMin="([\d.-]+)" )re"
                       R"re(xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    QVector<PdfWordPage> pages;
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString text = m.captured(7);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        pages.last().words.push_back({text, QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                                   QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
    }
    return pages;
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
