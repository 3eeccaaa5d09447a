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
#include <QTextList>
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

// Where a block's first line starts and its last ends, in the document. A
// block of a table's cell is laid out within its cell: its box is taken.
std::pair<double, double> linesOf(QTextDocument &doc, const QTextBlock &b)
{
    const QRectF box = doc.documentLayout()->blockBoundingRect(b); // lays the block out
    const QTextLayout *lines = b.layout();
    if (QTextCursor(b).currentTable() || !lines || lines->lineCount() == 0)
        return {box.top(), box.bottom()};
    const QTextLine last = lines->lineAt(lines->lineCount() - 1);
    return {lines->position().y() + lines->lineAt(0).y(), lines->position().y() + last.y() + last.height()};
}

bool isHeading(const QTextBlock &b)
{
    const int level = b.blockFormat().headingLevel();
    return level >= 1 && level <= 3;
}

// A paragraph of pictures (a picture and its caption stay together).
bool isPicture(const QTextBlock &b)
{
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            return true;
    }
    return false;
}

// A block that stays on the page of the block after it.
bool keepsWithNext(const QTextBlock &b)
{
    return !QTextCursor(b).currentTable() && (isHeading(b) || isPicture(b));
}

bool breaksPage(const QTextBlock &b)
{
    return b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// The mends' own page breaks, empty paragraphs that only start a new page,
// carry this mark, so that they stay known (and counted in the text's
// order) when keeping blocks together takes one out.
constexpr int mendBreakProperty = QTextFormat::UserProperty + 1;

bool isMendBreak(const QTextBlock &b)
{
    return b.blockFormat().boolProperty(mendBreakProperty);
}

void setBreakBefore(QTextBlock b, bool breaks)
{
    QTextBlockFormat format = b.blockFormat();
    format.setPageBreakPolicy(breaks ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    QTextCursor(b).setBlockFormat(format);
}

// Blocks kept whole and together across pages, in the laid-out document:
// - a paragraph broken over two pages starts the next page instead: its
//   lines stay together, and no line of it is drawn twice (the layout draws
//   the line before a page's first line too, clipped away, and its words
//   would stand hidden in the file);
// - a heading, or a picture, whose next block starts a later page goes to
//   that page too: no heading ends a page and no picture is parted from its
//   caption.
// The headings and pictures right above a block that moves go with it, and
// a mend's page break among them (a table moved whole to the next page) is
// then not needed. A block that already starts its page, or a paragraph of
// half a page or more, is left as it is.
void keepBlocksTogether(QTextDocument &doc, const PageGeometry &g)
{
    const double pageHeight = g.body.height();
    auto page = [pageHeight](double y) { return int(y / pageHeight); };
    QTextBlock from = doc.begin();
    for (int moved = 0; moved < 1000 && from.isValid(); ++moved) {
        QTextBlock chain;
        for (QTextBlock b = from; b.isValid() && !chain.isValid(); b = b.next()) {
            const auto [top, bottom] = linesOf(doc, b);
            const bool broken = !QTextCursor(b).currentTable() && b.layout() && b.layout()->lineCount() > 1
                                && bottom - top < pageHeight / 2 && page(top) != page(bottom - 1);
            bool parted = false;
            if (!broken && keepsWithNext(b)) {
                QTextBlock next = b.next();
                while (next.isValid() && isMendBreak(next))
                    next = next.next();
                parted = next.isValid() && page(linesOf(doc, next).first) > page(bottom - 1);
            }
            if (!broken && !parted)
                continue;
            QTextBlock first = b;
            while (first.previous().isValid() && keepsWithNext(first.previous()))
                first = first.previous();
            // Moved only when something before it shares its page.
            if (!breaksPage(first) && first.previous().isValid()
                && page(linesOf(doc, first).first) == page(linesOf(doc, first.previous()).second - 1))
                chain = first;
        }
        if (!chain.isValid())
            return;
        setBreakBefore(chain, true);
        for (QTextBlock b = chain.next(); b.isValid() && (keepsWithNext(b.previous()) || isMendBreak(b));
             b = b.next()) {
            if (isMendBreak(b))
                setBreakBefore(b, false);
        }
        // The whole text laid out again: laid out from the change on only,
        // the blocks after it could keep places they had before.
        doc.markContentsDirty(0, doc.characterCount());
        doc.pageCount();
        from = chain;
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
    // The mends' breaks are marked before blocks are kept together, which
    // may take one out.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.text().isEmpty() && breaksPage(b)) {
            QTextBlockFormat format = b.blockFormat();
            format.setProperty(mendBreakProperty, true);
            QTextCursor(b).setBlockFormat(format);
        }
    }
    keepBlocksTogether(*doc, g);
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
// The text layout breaks a table row over two pages, and a picture too tall
// for the rest of a page leaves that rest empty. Both are mended in the text
// itself: a table is cut before its broken row and goes on, with its heading
// row, on the next page; the text after such a picture goes before it as far
// as it fits. (Paragraphs, headings and pictures are kept whole and together
// in the laid-out document, keepBlocksTogether.)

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
    enum Kind { None, TableRow, BlankPage, Float } kind = None;
    int table = -1;  // the table, counted from 0 in the text's order
    int row = -1;    // the broken row, counted with the heading rows
    int pageBreak = -1; // the break to take out, counted from 0
    QString picture; // the picture that floats: the name of its first one
    int passed = 0;  // the elements after its caption that go before it
    int at = INT_MAX; // where in the document the mend is, to take the first
};

// The name of a picture paragraph's first picture ("form:NAME" gives NAME).
QString pictureName(const QTextBlock &b)
{
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isImageFormat())
            return format.toImageFormat().name().section(QLatin1Char(':'), 1);
    }
    return QString();
}

// A picture that does not fit on the page starts the next one, and leaves
// the rest of the page empty: the text after its caption, as far as it fits
// there whole, goes before it (up to the section's next table, picture or
// chapter or section heading; a heading only with the text it heads).
Mend firstFloat(QTextDocument &doc, const PageGeometry &g)
{
    const double pageHeight = g.body.height();
    auto page = [pageHeight](double y) { return int(y / pageHeight); };
    // The text's room on a page ends above the root frame's foot margin.
    const double foot = doc.rootFrame()->frameFormat().bottomMargin();
    Mend mend;
    for (QTextBlock picture = doc.begin(); picture.isValid(); picture = picture.next()) {
        const QTextBlock before = picture.previous();
        const QTextBlock caption = picture.next();
        if (!isPicture(picture) || QTextCursor(picture).currentTable() || !before.isValid() || !caption.isValid()
            || isMendBreak(before) || keepsWithNext(before) || QTextCursor(before).currentTable())
            continue;
        const double end = linesOf(doc, before).second;
        const int pictures = page(linesOf(doc, picture).first);
        if (pictures == page(end - 1))
            continue;
        const double room = (page(end - 1) + 1) * pageHeight - foot - end;
        // The room the elements take after the caption, spacing included.
        const double after = linesOf(doc, caption).second;
        int passed = 0, whole = 0;
        for (QTextBlock b = caption.next(); b.isValid();) {
            const int level = b.blockFormat().headingLevel();
            if (QTextCursor(b).currentTable() || isPicture(b) || isMendBreak(b) || level == 1 || level == 2)
                break;
            // One element of the text: a paragraph, a heading, or a list whole.
            QTextBlock last = b;
            if (QTextList *list = b.textList()) {
                while (last.next().isValid() && last.next().textList() == list)
                    last = last.next();
            }
            if (linesOf(doc, last).second - after > room)
                break;
            ++passed;
            if (level == 0)
                whole = passed; // a heading at the end goes only with its text
            b = last.next();
        }
        if (whole > 0) {
            mend.kind = Mend::Float;
            mend.picture = pictureName(picture);
            mend.passed = whole;
            mend.at = picture.position();
            return mend;
        }
    }
    return mend;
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
        if (!isMendBreak(b))
            continue;
        const int page = pagesOf(doc, b, g).first;
        if (breaksPage(b) && page > 0 && !used[page - 1]) {
            mend.kind = Mend::BlankPage;
            mend.pageBreak = breaks;
            return mend;
        }
        ++breaks;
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
        for (int r = 0; r < table->rows() && mend.kind == Mend::None; ++r) {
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
                mend.at = table->cellAt(r, 0).firstPosition();
            }
        }
        if (mend.kind != Mend::None)
            break;
        ++index;
    }
    // The first of the two in the document: a mend moves what follows it.
    const Mend floats = firstFloat(doc, g);
    return floats.at < mend.at ? floats : mend;
}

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
    if (mend.kind == Mend::Float) {
        const qsizetype image = out.indexOf(QStringLiteral("<img src=\"form:%1\"").arg(mend.picture));
        const qsizetype start = image < 0 ? -1 : out.lastIndexOf(QStringLiteral("<p"), image);
        const qsizetype pictureEnd = start < 0 ? -1 : out.indexOf(QStringLiteral("</p>"), image);
        const qsizetype captionEnd = pictureEnd < 0 ? -1 : out.indexOf(QStringLiteral("</p>"), pictureEnd + 4);
        if (captionEnd < 0)
            return out;
        // The elements after the caption, each from its tag to its end tag.
        qsizetype end = captionEnd + 4;
        for (int k = 0; k < mend.passed; ++k) {
            static const QRegularExpression element(QStringLiteral("\\s*<(p|h3|ul)\\b"));
            const QRegularExpressionMatch m = element.match(out, end, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch())
                return html;
            const qsizetype close = out.indexOf(QStringLiteral("</%1>").arg(m.captured(1)), m.capturedEnd(0));
            if (close < 0)
                return html;
            end = close + m.captured(1).size() + 3;
        }
        const QString pictureAndCaption = out.mid(start, captionEnd + 4 - start);
        const QString passed = out.mid(captionEnd + 4, end - captionEnd - 4);
        out.replace(start, end - start, passed.trimmed() + QLatin1Char('\n') + pictureAndCaption);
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
    if (mend.row <= headRows + 1) {
        // Its heading rows or its first row are broken, or the first row
        // would stand alone under them: the whole table goes to the next
        // page.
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
            const QString what =
                mend.kind == Mend::TableRow ? QStringLiteral("row %1 of table %2").arg(mend.row).arg(mend.table + 1)
                : mend.kind == Mend::Float  ? QStringLiteral("the text after the picture \"%1\"").arg(mend.picture)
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
        // The layout draws a line that starts exactly at the next page's
        // top (a block moved whole to that page) on this page too, at its
        // foot, where the clip hides it but its words stand in the file:
        // the page's own lines end before its last unit.
        context.clip = onPage.adjusted(0, 0, 0, -1);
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
