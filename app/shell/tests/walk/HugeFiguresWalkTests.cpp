// Figures far larger than any real company has, read from the database as
// a user's own database could hold them (a price of twenty digits, prices
// at the edge of the single-precision range, +-3e38), shown in every view
// and printed: no figure may run into another or off its page, the
// preferred procedure's window stays on an 800-pixel screen with OK and
// Cancel in reach, and nothing crashes on the way.

#include "ProgramWalk.h"

#include "LayoutChecks.h"
#include "TwipsView.h"

#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace programWalk;

namespace {

// A price of twenty digits: every price of the study company times
// 2e17, its earnings as they were (price-earnings ratios of 18 digits).
ZRDCompanyPtr twentyDigitCompany()
{
    ZRDCompanyPtr c = studyCompany(QStringLiteral("Twenty Digit Holdings"), QStringLiteral("TDH"), 1.0);
    const double k = 2e17;
    c->sngCurPrice *= float(k);
    c->sngHighPrice52W *= float(k);
    c->sngLowPrice52W *= float(k);
    for (double &v : c->vntYHigh)
        v *= k;
    for (double &v : c->vntYLow)
        v *= k;
    for (double &v : c->vntMPrice)
        v *= k;
    return c;
}

// Prices at the edge of the single-precision range, of either sign, and
// sales, earnings and share counts beside them of twenty digits (the
// preferred procedure shows those).
ZRDCompanyPtr edgeOfRangeCompany()
{
    ZRDCompanyPtr c = studyCompany(QStringLiteral("Edge Range Corp"), QStringLiteral("ERC"), 1.0);
    const float huge = 3e38f;
    c->sngCurPrice = huge;
    c->sngHighPrice52W = huge;
    c->sngLowPrice52W = -huge;
    c->sngCSO = 1.2345678e19f;
    for (int y = 0; y < ZRDCompany::YearCount; ++y) {
        c->vntYHigh[y] = huge;
        c->vntYLow[y] = y % 2 == 0 ? -huge : huge;
        c->vntYSales[y] *= 1e16;
        c->vntYEPS[y] *= 1e18;
        c->vntYShareOust[y] = 1.2345678e19;
    }
    for (int m = 0; m < ZRDCompany::MonthCount; ++m)
        c->vntMPrice[m] = m % 3 == 0 ? -huge : huge;
    return c;
}

// A text item of every word of a PDF page, for the layout checks.
QVector<DrawItem> wordItems(const PdfWordPage &page)
{
    QVector<DrawItem> items;
    for (const PdfWord &word : page.words) {
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.rect = word.box;
        item.text = word.text;
        items.push_back(item);
    }
    return items;
}

// The texts with their boxes a quarter of their height shorter at top and
// bottom: a heading of two lines set closer than its font's line spacing
// has boxes that overlap where no letter does. Figures side by side on one
// row still overlap when one runs into the other.
QVector<DrawItem> inkRows(QVector<DrawItem> items)
{
    for (DrawItem &item : items) {
        if (item.kind == DrawItem::Kind::Text)
            item.rect.adjust(0, item.rect.height() / 4, 0, -item.rect.height() / 4);
    }
    return items;
}

// The drawing with only the figures among its texts (a text of digits with
// at most a letter or two: "$1,234.50", "30.0%", "12.5 M"), for the check
// that no line of the form's grid runs through a figure: a figure that
// spills out of its cell crosses the cell's edge.
QVector<DrawItem> figuresAndLines(const QVector<DrawItem> &items)
{
    QVector<DrawItem> kept;
    for (const DrawItem &item : items) {
        if (item.kind == DrawItem::Kind::Text) {
            int digits = 0, letters = 0;
            for (const QChar c : item.text) {
                digits += c.isDigit();
                letters += c.isLetter();
            }
            if (digits == 0 || letters > 2)
                continue;
        }
        kept.push_back(item);
    }
    return kept;
}

// What is wrong with the pages each visible view of the window shows: texts
// over each other or off their paper, figures crossed by lines.
// The review graphs print their dates over the chart's grid on purpose:
// there only the texts are looked at.
QStringList pageFaults(QWidget *view, bool gridThroughFigures = false)
{
    QStringList faults;
    int texts = 0;
    for (TwipsView *paper : view->findChildren<TwipsView *>()) {
        if (!paper->isVisible())
            continue;
        // A paper painted as one image keeps no drawing to look at: drawn
        // again the way that keeps it.
        if (!paper->paintsShownPartOnly()) {
            paper->setPaintShownPartOnly(true);
            paper->drawNow();
        }
        const QVector<DrawItem> items = keptDrawing(paper->paperSurface());
        const QRectF sheet(QPointF(0, 0), paper->paperSurface().deviceSize());
        texts += int(layoutTexts(items).size());
        faults << overlappingTexts(inkRows(items), 1.0) << textsOffPage(items, sheet, 1.0);
        if (!gridThroughFigures)
            faults << textsCrossedByLines(inkRows(figuresAndLines(items)), 1.0);
    }
    if (texts == 0)
        faults << QStringLiteral("the view shows no text at all");
    return faults;
}

// The preferred procedure's window as a user meets it with these figures:
// on an 800-pixel screen whole, OK and Cancel in reach, each field in its
// format.
void checkPreferredProcedure(ProgramWalk &walk, QWidget *window)
{
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_LE(frame.height(), 800) << walk.step() << ": the window is " << describe(frame).toStdString();
    EXPECT_TRUE(screen.contains(frame)) << walk.step() << ": the window " << describe(frame).toStdString()
                                        << " leaves the screen " << describe(screen).toStdString();
    for (const char *caption : {"OK", "Cancel"}) {
        QPushButton *button = nullptr;
        for (QPushButton *b : window->findChildren<QPushButton *>())
            if (plainText(b->text()) == QLatin1String(caption))
                button = b;
        ASSERT_TRUE(button) << walk.step() << ": no " << caption;
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(button->isVisible() && screen.contains(at))
            << walk.step() << ": " << caption << " lies at " << describe(at).toStdString();
    }
    walk.leaveWithEscape(window);
}

void walkCompany(ProgramWalk &walk, const QString &name)
{
    walk.setStep(("open " + name).toStdString());
    walk.clearActions();
    walk.answerMessage = [](const QString &text) {
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    walk.on(QStringLiteral("frmOpen"), [&walk, name](QWidget *w) { walk.chooseCompanies(w, {name}); });
    walk.pick("mnuFileOpenKDF");
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step() << ": no company is open";

    const struct {
        const char *item;
        VT view;
    } views[] = {{"mnuViewVarnet", VT::vtCheckList},     {"mnuViewKDFraph", VT::vtGraph},
                 {"mnuViewKDFAnalysis", VT::vtAnalysis}, {"mnuViewWenzor", VT::vtStockReport},
                 {"mnuViewFYNReport", VT::vtFYNReport},  {"mnuViewFYNGraph", VT::vtFYNGraph},
                 {"mnuViewDOLMA", VT::vtDOLMA},          {"mnuViewDOLMB", VT::vtDOLMB},
                 {"mnuViewDOLMGraphics", VT::vtDOLMGraph}};
    const QSize screen = walk.window().screen()->availableGeometry().size();
    for (const auto &v : views) {
        walk.setStep(QStringLiteral("%1 at %2x%3: %4")
                         .arg(name).arg(screen.width()).arg(screen.height()).arg(QLatin1String(v.item))
                         .toStdString());
        walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
        walk.pick(v.item);
        // The view's paper is drawn once the events the switch queued are
        // handled.
        for (int i = 0; i < 5; ++i)
            ProgramWalk::settle();
        IHostedView *view = walk.window().hostedView(v.view);
        ASSERT_TRUE(view) << walk.step();
        for (const QString &fault : pageFaults(view->widget(), v.view == VT::vtDOLMGraph))
            ADD_FAILURE() << walk.step() << ": " << fault.toStdString();
        walk.screenshot(&walk.window(), QStringLiteral("%1-%2").arg(name.section(u' ', 0, 0), QLatin1String(v.item)));
    }

    // A new comparison and a new review report with the company beside an
    // ordinary one.
    const struct {
        const char *item;
        VT view;
    } documents[] = {{"mnuViewHalvern", VT::vtComparison}, {"mnuViewDOLMReport", VT::vtDOLMReport}};
    for (const auto &document : documents) {
        walk.setStep((name + ": " + QLatin1String(document.item)).toStdString());
        walk.on(QStringLiteral("frmOpen"), [&walk, name](QWidget *w) {
            walk.chooseCompanies(w, {name, QStringLiteral("Acme Tools")});
        });
        walk.pick(document.item);
        for (int i = 0; i < 5; ++i)
            ProgramWalk::settle();
        IHostedView *view = walk.window().hostedView(document.view);
        ASSERT_TRUE(view) << walk.step();
        EXPECT_EQ(walk.ctx().ActiveView, document.view) << walk.step();
        for (const QString &fault : pageFaults(view->widget()))
            ADD_FAILURE() << walk.step() << ": " << fault.toStdString();
        walk.screenshot(&walk.window(),
                        QStringLiteral("%1-%2").arg(name.section(u' ', 0, 0), QLatin1String(document.item)));
    }

    walk.setStep((name + ": the preferred procedure").toStdString());
    walk.pick("mnuViewKDFraph");
    walk.on(QStringLiteral("frmPrefProc"), [&walk](QWidget *w) { checkPreferredProcedure(walk, w); });
    walk.clearSeen();
    walk.pick("mnuViewPreferredProcedure");
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmPrefProc"))) << walk.step();

    walk.setStep((name + ": every form printed").toStdString());
    const QString pdf = walk.file(name + QStringLiteral(".pdf"));
    walk.pdf = pdf;
    walk.on(QStringLiteral("frmPrintDialog"), [&walk](QWidget *w) {
        // Every form ticked (the choice of the last print is kept).
        if (buttonCalled(w, QStringLiteral("Select All")))
            walk.click(w, QStringLiteral("Select All"));
        walk.click(w, QStringLiteral("Print"));
    });
    walk.pick("mnuFilePrintReport");
    walk.pdf.clear();
    walk.keepFile(pdf);
    if (!pdfToolsInstalled())
        return;
    const QVector<PdfWordPage> pages = pdfPageWords(pdf);
    EXPECT_GE(pages.size(), 9) << walk.step();
    for (int p = 0; p < pages.size(); ++p) {
        const QVector<DrawItem> words = wordItems(pages[p]);
        const QRectF sheet(QPointF(0, 0), pages[p].size);
        for (const QString &fault : overlappingTexts(inkRows(words), 0.5) + textsOffPage(words, sheet, 0.5))
            ADD_FAILURE() << walk.step() << ", page " << p + 1 << ": " << fault.toStdString();
    }
    walk.setStep((name + ": closed").toStdString());
    walk.pick("mnuFileClose");
}

// The walk on a screen of the size given (the program's main window fills
// it, as on a first start).
void walkHugeFigures(const QSize &screen)
{
    guiTestAppWithScreen(screen);
    ProgramWalk walk(ProgramWalk::Experienced);
    {
        zrdLoader loader;
        ASSERT_TRUE(loader.Access_blnOpenDatabase(walk.dataFolder() + QStringLiteral("/Tessel.db"),
                                                  ZRDDB::OpenMode::MustExist));
        for (const ZRDCompanyPtr &c : {twentyDigitCompany(), edgeOfRangeCompany()})
            ASSERT_TRUE(loader.Access_Update(*c)) << c->strName.toStdString();
    }
    walk.setStep("start-up");
    walk.on(QStringLiteral("frmIntroduction"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("Begin")); });
    walk.on(QStringLiteral("frmTip"), [&walk](QWidget *w) { walk.click(w, QStringLiteral("OK")); });
    ASSERT_EQ(walk.start(), mdlMarlow::StartResult::Running);
    walkCompany(walk, QStringLiteral("Twenty Digit Holdings"));
    walkCompany(walk, QStringLiteral("Edge Range Corp"));
}

} // namespace

TEST(HugeFigures, EveryViewAndPrintedFormKeepsItsFiguresInPlaceAt1920x1080)
{
    walkHugeFigures(QSize(1920, 1080));
}

TEST(HugeFigures, EveryViewAndPrintedFormKeepsItsFiguresInPlaceAt1280x800)
{
    walkHugeFigures(QSize(1280, 800));
}
