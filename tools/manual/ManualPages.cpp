#include "ManualPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <memory>

namespace ManualPages {

namespace {

const QString manualTitle = QStringLiteral("DOLM & FYN Manual");
const QString contentsMark = QStringLiteral("<!-- contents -->");
const QString contentsHeading = QStringLiteral("Contents");

struct Heading
{
    int level = 0;
    QString text;
    int page = 0;
};

// The page's parts in the writer's units: the text's box (Letter with
// three-quarter-inch margins, a little more at the foot for the footer)
// and the footer's line.
struct PageGeometry
{
    QRectF body;
    double footerTop = 0;
    double dotsPerInch = 0;
};

PageGeometry geometryOf(const QPdfWriter &writer)
{
    PageGeometry g;
    g.dotsPerInch = writer.resolution();
    const double inch = g.dotsPerInch;
    g.body = QRectF(0.75 * inch, 0.75 * inch, writer.width() - 1.5 * inch, writer.height() - 1.75 * inch);
    g.footerTop = g.body.bottom() + 0.35 * inch;
    return g;
}

// A paragraph broken over two pages starts the next page instead: its lines
// stay together, and no line of it is drawn twice (the layout draws the
// line before a page's first line too, clipped away, and its words would
// stand hidden in the file).
void keepParagraphsWhole(QTextDocument &doc, const PageGeometry &g)
{
    const double pageHeight = g.body.height();
    for (int moved = 0; moved < 1000; ++moved) {
        bool found = false;
        for (QTextBlock b = doc.begin(); b.isValid() && !found; b = b.next()) {
            QTextCursor at(b);
            if (at.currentTable())
                continue;
            doc.documentLayout()->blockBoundingRect(b); // lays the block out
            QTextLayout *lines = b.layout();
            if (!lines || lines->lineCount() < 2)
                continue;
            const double top = lines->position().y() + lines->lineAt(0).y();
            const QTextLine last = lines->lineAt(lines->lineCount() - 1);
            const double bottom = lines->position().y() + last.y() + last.height();
            if (bottom - top >= pageHeight / 2 || int(top / pageHeight) == int((bottom - 1) / pageHeight))
                continue;
            QTextBlockFormat format = b.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            at.setBlockFormat(format);
            // The whole text laid out again: laid out from the change on
            // only, the blocks after it could keep places they had before.
            doc.markContentsDirty(0, doc.characterCount());
            doc.pageCount();
            found = true;
        }
        if (!found)
            return;
    }
}

std::unique_ptr<QTextDocument> layOut(const QString &html, const QMap<QString, QImage> &pictures,
                                      QPdfWriter &writer, const PageGeometry &g)
{
    auto doc = std::make_unique<QTextDocument>();
    // Laid out in the writer's own units, so that the text is measured as
    // it is printed; picture widths in the text stay in screen pixels.
    doc->documentLayout()->setPaintDevice(&writer);
    doc->setDocumentMargin(0);
    // A little room at the head and foot of every page, so that a rule at
    // the edge of a page (a table's border) stays on it whole.
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setTopMargin(g.dotsPerInch / 24);
    root.setBottomMargin(g.dotsPerInch / 24);
    doc->rootFrame()->setFrameFormat(root);
    doc->setPageSize(g.body.size());
    QFont body(QStringLiteral("Liberation Serif"));
    body.setPointSizeF(10.5);
    doc->setDefaultFont(body);
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("form:") + it.key()), it.value());
    doc->setHtml(html);
    keepParagraphsWhole(*doc, g);
    return doc;
}

// The chapter and section headings (h1, h2) with the page each starts on.
QVector<Heading> headingsOf(QTextDocument &doc, const PageGeometry &g)
{
    QVector<Heading> out;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level != 1 && level != 2)
            continue;
        const QString text = b.text().trimmed();
        if (text.isEmpty() || text == contentsHeading)
            continue;
        const double top = layout->blockBoundingRect(b).top();
        out.append({level, text, int(top / g.body.height()) + 1});
    }
    return out;
}

QString contentsTable(const QVector<Heading> &headings, bool withPages)
{
    QString rows;
    for (const Heading &h : headings) {
        const QString text = h.text.toHtmlEscaped();
        const QString name = h.level == 1 ? QStringLiteral("<b>%1</b>").arg(text)
                                          : QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%1").arg(text);
        const QString page = withPages ? QString::number(h.page) : QStringLiteral("00");
        rows += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>\n").arg(name, page);
    }
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n") + rows
           + QStringLiteral("</table>\n");
}

bool samePages(const QVector<Heading> &a, const QVector<Heading> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].page != b[i].page)
            return false;
    }
    return true;
}

void drawFooter(QPainter &p, const PageGeometry &g, int page, int pages)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8);
    p.setFont(font);
    p.setPen(QPen(Qt::darkGray, g.dotsPerInch / 144.0));
    p.drawLine(QPointF(g.body.left(), g.footerTop), QPointF(g.body.right(), g.footerTop));
    p.setPen(Qt::black);
    const QRectF line(g.body.left(), g.footerTop + g.dotsPerInch * 0.06, g.body.width(), g.dotsPerInch * 0.25);
    p.drawText(line, Qt::AlignLeft | Qt::AlignTop, manualTitle);
    p.drawText(line, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Page %1 of %2").arg(page).arg(pages));
}

// --- Keeping things whole across pages ------------------------------------------
// The text layout breaks a table row over two pages and may leave a heading
// alone at a page's foot. Both are mended in the text itself: a table is
// cut before its broken row and goes on, with its heading row, on the next
// page; a lonely heading starts the next page. (Paragraphs are kept whole
// in the laid-out document, keepParagraphsWhole.)

int pageOf(double y, const PageGeometry &g)
{
    return int(y / g.body.height());
}

// The pages a block's lines stand on.
std::pair<int, int> pagesOf(QTextDocument &doc, const QTextBlock &block, const PageGeometry &g)
{
    const QRectF r = doc.documentLayout()->blockBoundingRect(block);
    return {pageOf(r.top(), g), pageOf(std::max(r.top(), r.bottom() - 1), g)};
}

struct Mend
{
    enum Kind { None, Heading, TableRow, BlankPage } kind = None;
    QString heading; // the heading's text
    int table = -1;  // the table, counted from 0 in the text's order
    int row = -1;    // the broken row, counted with the heading rows
    int pageBreak = -1; // the break to take out, counted from 0
};

// An empty paragraph that only starts a new page (the mends' own).
bool isPageBreak(const QTextBlock &b)
{
    return b.text().isEmpty() && (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

Mend firstBreak(QTextDocument &doc, const PageGeometry &g)
{
    Mend mend;
    // A page left empty: a break after a table that already ran to the page's
    // foot starts one page too far on. Such a break is not needed.
    QVector<bool> used(doc.pageCount(), false);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int page = pagesOf(doc, b, g).first;
        if (!b.text().isEmpty() && page < used.size())
            used[page] = true;
    }
    int breaks = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!isPageBreak(b))
            continue;
        const int page = pagesOf(doc, b, g).first;
        if (page > 0 && !used[page - 1]) {
            mend.kind = Mend::BlankPage;
            mend.pageBreak = breaks;
            return mend;
        }
        ++breaks;
    }
    // A heading whose text follows on the next page.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if ((level != 2 && level != 3) || !b.next().isValid())
            continue;
        if (pagesOf(doc, b.next(), g).first > pagesOf(doc, b, g).second) {
            // A section's heading right above goes along with it.
            QTextBlock first = b;
            while (first.previous().isValid() && (first.previous().blockFormat().headingLevel() == 2
                                                  || first.previous().blockFormat().headingLevel() == 3))
                first = first.previous();
            mend.kind = Mend::Heading;
            mend.heading = first.text().trimmed();
            return mend;
        }
    }
    // A table that goes on over a page: the row that stands on two pages, or
    // the first row on the next one. (Left to itself the layout breaks the
    // row, or stretches the last row on the page down to its foot.)
    int index = 0;
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        int tablePage = -1;
        for (int r = 0; r < table->rows(); ++r) {
            int first = INT_MAX, last = -1;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                for (QTextBlock b = cell.firstCursorPosition().block();
                     b.isValid() && b.position() < cell.lastCursorPosition().position() + 1; b = b.next()) {
                    const auto [top, bottom] = pagesOf(doc, b, g);
                    first = std::min(first, top);
                    last = std::max(last, bottom);
                }
            }
            if (tablePage < 0)
                tablePage = first;
            if (last > tablePage) {
                mend.kind = Mend::TableRow;
                mend.table = index;
                mend.row = r;
                return mend;
            }
        }
        ++index;
    }
    return mend;
}

const QString newPage = QStringLiteral(" style=\"page-break-before: always\"");
const QString pageBreak =
    QStringLiteral("<p style=\"page-break-before: always; margin-top: 0px; margin-bottom: 0px; font-size: 1pt\"></p>\n");

// The text with the mend made; the same text when it cannot be found.
QString mended(const QString &html, const Mend &mend)
{
    QString out = html;
    if (mend.kind == Mend::BlankPage) {
        qsizetype at = -1;
        for (int k = 0; k <= mend.pageBreak; ++k) {
            at = out.indexOf(pageBreak, at + 1);
            if (at < 0)
                return out;
        }
        out.remove(at, pageBreak.size());
        return out;
    }
    if (mend.kind == Mend::Heading) {
        static const QRegularExpression heading(QStringLiteral("<h([23])>([^<]*)</h\\1>"));
        for (auto it = heading.globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(2).trimmed() == mend.heading.toHtmlEscaped() || m.captured(2).trimmed() == mend.heading) {
                out.insert(m.capturedStart(0) + 3, newPage);
                break;
            }
        }
        return out;
    }
    // The table's start and end in the text.
    qsizetype start = -1;
    for (int t = 0; t <= mend.table; ++t) {
        start = out.indexOf(QStringLiteral("<table"), start + 1);
        if (start < 0)
            return out;
    }
    const qsizetype end = out.indexOf(QStringLiteral("</table>"), start);
    const qsizetype tagEnd = out.indexOf(QLatin1Char('>'), start);
    if (end < 0 || tagEnd < 0)
        return out;
    const QString openTag = out.mid(start, tagEnd - start + 1);
    QString head;
    const qsizetype headStart = out.indexOf(QStringLiteral("<thead>"), start);
    const qsizetype headEnd = out.indexOf(QStringLiteral("</thead>"), start);
    int headRows = 0;
    if (headStart >= 0 && headStart < end && headEnd > headStart) {
        head = out.mid(headStart, headEnd + 8 - headStart);
        headRows = int(head.count(QStringLiteral("<tr")));
    }
    // The broken row's start.
    qsizetype row = start;
    for (int r = 0; r <= mend.row; ++r) {
        row = out.indexOf(QStringLiteral("<tr"), row + 1);
        if (row < 0 || row > end)
            return out;
    }
    // The break is a paragraph of its own before the table: a break on the
    // table itself would stretch what stands before it to the page's foot.
    if (mend.row <= headRows) {
        // Its first rows are broken: the whole table goes to the next page.
        out.insert(start, pageBreak);
        return out;
    }
    out.insert(row, QStringLiteral("</table>\n") + pageBreak + openTag + QLatin1Char('\n') + head + QLatin1Char('\n'));
    return out;
}

} // namespace

QStringList picturesNamed(const QString &html)
{
    static const QRegularExpression img(QStringLiteral("<img[^>]*\\bsrc=\"form:([A-Za-z0-9_-]+)\""));
    QStringList names;
    for (auto it = img.globalMatch(html); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

bool writePdf(const QString &html, const QMap<QString, QImage> &pictures, const QString &pdfPath, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    for (const QString &name : picturesNamed(html)) {
        if (!pictures.contains(name) || pictures.value(name).isNull())
            return fail(QStringLiteral("the text names a picture \"%1\" that was not drawn").arg(name));
    }

    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    QPdfWriter writer(&file);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(600);
    writer.setTitle(manualTitle);
    writer.setCreator(QStringLiteral("Tessel"));
    const PageGeometry g = geometryOf(writer);

    // The contents list takes room of its own: lay the text out with the
    // list's lines first, read the headings' pages, then fill them in.
    const bool hasContents = html.contains(contentsMark);
    std::unique_ptr<QTextDocument> doc = layOut(QString(html).remove(contentsMark), pictures, writer, g);
    const QVector<Heading> headings = headingsOf(*doc, g);

    // The contents list stands where the text marks it, blank numbers first
    // (they take the room the numbers will). Then the breaks are mended, one
    // at a time, each moving what follows it.
    QString text = QString(html).replace(contentsMark, contentsTable(headings, false));
    for (int round = 0;; ++round) {
        doc = layOut(text, pictures, writer, g);
        const Mend mend = firstBreak(*doc, g);
        if (mend.kind == Mend::None)
            break;
        const QString next = mended(text, mend);
        if (next == text || round == 200) {
            const QString what = mend.kind == Mend::Heading ? QStringLiteral("the heading \"%1\"").arg(mend.heading)
                                 : mend.kind == Mend::TableRow
                                     ? QStringLiteral("row %1 of table %2").arg(mend.row).arg(mend.table + 1)
                                     : QStringLiteral("a page left empty");
            return fail(what + QStringLiteral(" cannot be kept whole on a page"));
        }
        text = next;
    }
    const QString blankContents = contentsTable(headings, false);
    const QString laidOut = text;
    if (hasContents) {
        // Pass 0 places the list with blank numbers; each later pass prints
        // the pages the one before found, until they stay put.
        QVector<Heading> numbered = headings;
        bool settled = false;
        text = laidOut;
        for (int pass = 0; pass < 4 && !settled; ++pass) {
            doc = layOut(text, pictures, writer, g);
            const QVector<Heading> placed = headingsOf(*doc, g);
            settled = pass > 0 && samePages(placed, numbered);
            numbered = placed;
            text = QString(laidOut).replace(blankContents, contentsTable(numbered, true));
        }
        if (!settled)
            return fail(QStringLiteral("the contents' page numbers do not settle"));
    }

    QPainter p;
    if (!p.begin(&writer))
        return fail(QStringLiteral("the PDF cannot be drawn"));
    p.setRenderHint(QPainter::Antialiasing);
    const int pages = doc->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        const QRectF onPage(0, i * g.body.height(), g.body.width(), g.body.height());
        p.save();
        p.translate(g.body.left(), g.body.top() - onPage.top());
        // The text keeps clear of the page's last margin; what the layout
        // puts exactly at the page's edge (the frame of a table that a page
        // break cut short) stays off it.
        p.setClipRect(onPage.adjusted(0, 0, 0, -g.dotsPerInch / 48));
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = onPage;
        doc->documentLayout()->draw(&p, context);
        p.restore();
        drawFooter(p, g, i + 1, pages);
    }
    if (!p.end())
        return fail(QStringLiteral("the PDF cannot be finished"));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace ManualPages
