// Every guide page that frames a part of its form talks about that part.
// The guide of every form is walked as a beginner walks it, with Next to
// its last page and Back to its first, in the started program with a
// company studied all through, a comparison and a review report open. On
// each page the frame the form shows is read from the form's own drawing
// (the texts its papers keep, the frames of their overlays), and the page's
// subject, the words of its title, must be found there: every word of the
// title that the form draws anywhere lies in the frame, and one at least.

#include "StartupTestSupport.h"
#include "StudyCompany.h"

#include "MainWindowDocument.h"
#include "MessageCenterView.h"
#include "ReportSurfaceView.h"
#include "TwipsView.h"
#include "ZRDCompare.h"
#include "ZRDComparison.h"
#include "ZRDDOLMReport.h"
#include "ZRDJReport.h"
#include "ZRDListBar.h"
#include "ZRDStockReport.h"
#include "frmMarlow.h"
#include "mdlDocument.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using VT = ViewTypeConstants;

namespace {

// A company studied all through: ten years, 36 quarters and 72 months of
// figures, yearly debt and equity, and the judgements of the analysis and
// the portfolio guide made.
ZRDCompanyPtr fullyStudied(const QString &name, const QString &symbol, double scale)
{
    ZRDCompanyPtr c = studyCompany(name, symbol, scale);
    // Fixed dates, so that the pages name the same years on any day.
    const QDate lastYearEnd(2025, 12, 31);
    c->datLastFY = QDateTime(lastYearEnd, QTime(0, 0));
    c->intLastFY = lastYearEnd.year();
    c->datLatestQEnding = QDateTime(QDate(2026, 3, 31), QTime(0, 0));
    c->datLatestQData = c->datLatestQEnding;
    c->datLatestMData = QDateTime(QDate(2026, 4, 30), QTime(0, 0));
    c->sngTotalDebt = float(300 * scale);
    c->sngTotalCap = float(2460 * scale);
    // A pre-tax margin that widens year by year, at one tax rate.
    for (int y = 0; y < ZRDCompany::YearCount; ++y) {
        c->vntYPTI[y] = c->vntYSales[y] * (0.14 - 0.002 * y);
        c->vntYNetInc[y] = c->vntYPTI[y] * 0.75;
        c->vntYEPS[y] = c->vntYNetInc[y] / 120;
        c->vntYDiv[y] = c->vntYEPS[y] * 0.3;
        c->vntYTaxRate[y] = 25;
    }
    c->sngRevHistGrowth = 0.10f;
    c->sngEPSHistGrowth = 0.11f;
    c->sngRevProjGrRate = 0.09f;
    c->sngEPSProjGrRate = 0.10f;
    c->sngCurPE = 15.3f;
    ZRDJAnalysis &a = *c->vntJAnalysis;
    a.strTrendPTI = QStringLiteral("UP");
    a.strTrendROE = QStringLiteral("EVEN");
    a.strTrendDebt2Eq = QStringLiteral("DOWN");
    a.sngAvgPEHigh = 19;
    a.sngAvgPELow = 12;
    a.sngProjAvgPEHigh = 18;
    a.sngProjAvgPELow = 12;
    a.sngEstHighPrice = float(110 * scale);
    a.sngProjPriceLow = float(45 * scale);
    ZRDJFYN &fyn = *c->vntJFYN;
    fyn.vntHiPE = QVector<double>(5, 18.0);
    fyn.vntLowPE = QVector<double>(5, 12.0);
    return c;
}

// The texts a form draws for the part a frame marks: those inside the
// frame; and when these are figures alone (a grid's columns, a chart's
// axes: no word of five letters or more), the headings above it and the
// column letters right below it, within its width.
struct Drawing
{
    int frames = 0;     // frames shown
    QStringList framed; // the texts of the framed parts
    QStringList all;    // every text the form drew
};

Drawing framedTexts(QWidget *view)
{
    QList<TwipsView *> papers = view->findChildren<TwipsView *>();
    if (auto *self = qobject_cast<TwipsView *>(view))
        papers.prepend(self);
    Drawing drawing;
    for (TwipsView *paper : papers) {
        if (!paper->isVisible())
            continue;
        // A paper drawn as one picture keeps no list of what it drew: it
        // draws again, keeping it.
        if (!paper->paintsShownPartOnly())
            paper->setPaintShownPartOnly(true);
        QVector<QRectF> frames;
        const TwipsOverlay &overlay = paper->overlay();
        for (int id : overlay.ids()) {
            const OverlayItem *item = overlay.item(id);
            if (item && item->visible && item->kind == OverlayItem::Kind::Box && !item->fillColor.isValid())
                frames << overlay.deviceBounds(id, paper);
        }
        // The frame round a report's heading, on its heading strip.
        if (auto *report = dynamic_cast<ReportSurfaceView *>(paper); report && report->headerFrame() > 0)
            frames << QRectF(paper->scrollOffset().x(), 0, paper->width(), report->headerFrame());
        struct Drawn
        {
            QRectF box;
            QString text;
        };
        QVector<Drawn> drawn;
        for (const ImageSurface::Operation &op : paper->paperSurface().keptOperations()) {
            if (op.kind != ImageSurface::Operation::Kind::Text || op.text.trimmed().isEmpty())
                continue;
            // The kept box runs to the paper's edge: the text is measured.
            const QFontMetricsF metrics(op.font.value_or(QFont()), paper);
            drawn.append({QRectF(op.topLeft, QSizeF(metrics.horizontalAdvance(op.text), metrics.height())), op.text});
        }
        for (int id : overlay.ids()) {
            const OverlayItem *item = overlay.item(id);
            if (item && item->visible && item->kind == OverlayItem::Kind::Text && !item->text.trimmed().isEmpty())
                drawn.append({overlay.deviceBounds(id, paper), item->text});
        }
        for (const Drawn &d : drawn)
            drawing.all << d.text;
        drawing.frames += int(frames.size());
        for (const QRectF &frame : frames) {
            QStringList inside;
            for (const Drawn &d : drawn) {
                if (frame.contains(d.box.center()))
                    inside << d.text;
            }
            drawing.framed << inside;
            // Columns of figures or a chart's axes are named by their
            // headings above them and their letters right below.
            static const QRegularExpression longWord(QStringLiteral("\\p{L}{5,}"));
            if (inside.join(QLatin1Char(' ')).contains(longWord))
                continue;
            for (const Drawn &d : drawn) {
                const QPointF c = d.box.center();
                const bool across = c.x() >= frame.left() && c.x() <= frame.right();
                const bool above = c.y() < frame.top();
                const bool letters = c.y() > frame.bottom() && c.y() <= frame.bottom() + 1.5 * d.box.height();
                if (across && (above || letters))
                    drawing.framed << d.text;
            }
        }
    }
    return drawing;
}

// The words of a text, lower case ("p/e" is one word); a text spaced out
// letter by letter ("D O L M  W o r k s h e e t") also gives its letters
// run together.
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression between(QStringLiteral("[^\\p{L}\\p{N}/']+"));
    static const QRegularExpression nonLetter(QStringLiteral("[^\\p{L}\\p{N}]+"));
    QStringList words;
    int single = 0;
    for (QString w : text.toLower().split(between, Qt::SkipEmptyParts)) {
        while (!w.isEmpty() && (w.front() == QLatin1Char('/') || w.front() == QLatin1Char('\'')))
            w.remove(0, 1);
        while (!w.isEmpty() && (w.back() == QLatin1Char('/') || w.back() == QLatin1Char('\'')))
            w.chop(1);
        if (w.isEmpty())
            continue;
        single += w.size() == 1 ? 1 : 0;
        words << w;
    }
    if (words.size() >= 4 && single * 4 >= words.size() * 3)
        words << text.toLower().remove(nonLetter);
    return words;
}

// A word of a title is found when a drawn word is the same, in the singular
// or the plural, or (a spaced-out title) holds it.
bool foundIn(const QString &word, const QSet<QString> &drawn)
{
    auto singular = [](QString w) {
        if (w.endsWith(QLatin1String("'s")))
            w.chop(2);
        else if (w.endsWith(QLatin1Char('s')) && w.size() > 3)
            w.chop(1);
        return w;
    };
    const QString stem = singular(word);
    for (const QString &d : drawn) {
        if (d == word || singular(d) == stem || (d.size() > 12 && d.contains(word)))
            return true;
    }
    return false;
}

// The title of a page: its subject. Words that only join the others or
// speak to the user ("your", "its") name nothing on the form.
QStringList subjectWords(const QString &pageText)
{
    static const QRegularExpression title(QStringLiteral("~T (.*?) ~/T"));
    static const QSet<QString> joining = {QStringLiteral("a"),    QStringLiteral("an"),   QStringLiteral("the"),
                                          QStringLiteral("and"),  QStringLiteral("or"),   QStringLiteral("of"),
                                          QStringLiteral("on"),   QStringLiteral("in"),   QStringLiteral("to"),
                                          QStringLiteral("by"),   QStringLiteral("for"),  QStringLiteral("its"),
                                          QStringLiteral("your"), QStringLiteral("from"), QStringLiteral("with")};
    const QRegularExpressionMatch m = title.match(pageText);
    QStringList words;
    for (const QString &w : wordsOf(m.captured(1))) {
        if (!joining.contains(w))
            words << w;
    }
    return words;
}

void settleFrames()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(GuidePageFrames, EveryFramedPageTalksAboutWhatItFrames)
{
    StartupSandbox box;
    box.settings()->setUserMode(0);
    box.settings()->setPelboAutoPopUp(false);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_NE(window, nullptr);
    auto *center = dynamic_cast<MessageCenterView *>(window->messageCenter());
    ASSERT_NE(center, nullptr);

    QMap<int, QString> faults;
    QSet<int> framed;  // pages checked on the present walk through a form
    QSet<int> checked; // every page checked
    // The page shown, against what its form frames.
    auto check = [&] {
        settleFrames();
        const int page = center->CurrentPage();
        IHostedView *view = window->hostedView(ctx->ActiveView);
        if (!view || faults.contains(page) || framed.contains(page))
            return;
        const Drawing drawing = framedTexts(view->widget());
        const QStringList &texts = drawing.framed;
        if (drawing.frames == 0)
            return;
        if (texts.isEmpty()) {
            faults[page] = QStringLiteral("page %1 (view %2) frames no text at all").arg(page).arg(toInt(ctx->ActiveView));
            return;
        }
        framed << page;
        checked << page;
        auto wordSet = [](const QStringList &list) {
            QSet<QString> words;
            for (const QString &t : list) {
                for (const QString &w : wordsOf(t))
                    words << w;
            }
            return words;
        };
        const QSet<QString> inFrame = wordSet(texts);
        const QSet<QString> onForm = wordSet(drawing.all);
        const QString pageText = center->model().loadString(page);
        const QStringList subject = subjectWords(pageText);
        // Every word of the title that the form draws lies in the frame, and
        // the frame holds one at least.
        QStringList missing;
        bool any = false;
        for (const QString &w : subject) {
            const bool here = foundIn(w, inFrame);
            any = any || here;
            if (!here && foundIn(w, onForm))
                missing << w;
        }
        if (!any)
            missing = subject;
        if (!missing.isEmpty())
            faults[page] = QStringLiteral("page %1 \"%2\" (view %3): the frame shows no \"%4\"; it shows: %5")
                               .arg(page)
                               .arg(pageText.section(QStringLiteral("~/T"), 0, 0).mid(3).trimmed())
                               .arg(toInt(ctx->ActiveView))
                               .arg(missing.join(QStringLiteral("\", \"")), texts.join(QLatin1Char('|')).left(600));
    };

    ICommandHost::Services &services = window->services();
    // A form's introduction: its first page is seen behind the window.
    services.showFormIntroduction = [&](VT) {
        check();
        return true;
    };
    // A data-entry step of the guide: the page is seen with the window
    // over its form, and the window's OK passes on.
    services.editViewData = [&](qint32, qint32, qint32 command) {
        check();
        center->setObjCompanyData(ctx->objCurrentCompany);
        if (command == 100) {
            center->MoveNext();
            services.onMessageCenterPage(100);
        }
    };

    std::shared_ptr<zrdLoader> loader = ctx->objLoader;
    ASSERT_TRUE(loader);
    loader->Access_AddExchange(QStringLiteral("NYSE"));
    loader->Access_AddIndustry(QStringLiteral("Tools"));
    QVector<qint32> ids;
    for (const auto &[name, symbol, scale] :
         {std::tuple{"Acme Tools", "ACME", 1.0}, {"Birch Foods", "BRCH", 0.6}, {"Cobalt Mining", "CBLT", 1.7}}) {
        ZRDCompanyPtr c = fullyStudied(QString::fromLatin1(name), QString::fromLatin1(symbol), scale);
        ASSERT_TRUE(loader->Access_Update(*c));
        ids << c->lngCompanyID;
    }
    ZRDCompare comparison;
    comparison.strName = QStringLiteral("Tool makers");
    comparison.vntCompanyID = ids;
    ASSERT_TRUE(loader->Access_UpdateComparison(comparison));
    ZRDDOLMReport review;
    review.strName = QStringLiteral("Club portfolio");
    review.vntCompanyID = ids;
    ASSERT_TRUE(loader->Access_UpdateDOLMReport(review));

    MainWindowDocument *document = MainWindowDocument::of(*window);
    ASSERT_NE(document, nullptr);
    document->document().OpenRecentEntry(QString::number(ids[0]));
    settleFrames();
    ASSERT_TRUE(ctx->objCurrentCompany);
    document->document().OpenRecentEntry(QString::number(comparison.lngComparisonID) + QLatin1Char('\r'));
    document->document().OpenRecentEntry(QString::number(review.lngDOLMReportID) + QStringLiteral("P\r"));
    settleFrames();

    // Each form's guide from its first page, Next after Next, as long as
    // the pages are the form's own.
    struct Form {
        const char *item;
        int first;
        int last;
    } const forms[] = {{"mnuViewVarnet", 1001, 1016},      {"mnuViewKDFraph", 1101, 1118},
                       {"mnuViewKDFAnalysis", 1119, 1140}, {"mnuViewWenzor", 1301, 1310},
                       {"mnuViewHalvern", 1501, 1507},     {"mnuViewFYNReport", 1701, 1709},
                       {"mnuViewFYNGraph", 1801, 1810},    {"mnuViewDOLMA", 2101, 2119},
                       {"mnuViewDOLMB", 2201, 2207},       {"mnuViewDOLMGraphics", 2301, 2306},
                       {"mnuViewDOLMReport", 2001, 2009}};
    // A link of the page shown, clicked as the user clicks it; false when
    // the page has none.
    auto follow = [&](int command) {
        const int page = center->CurrentPage();
        if (!center->model().loadString(page).contains(QStringLiteral("~CMD%1").arg(command)))
            return false;
        emit center->Action(page, command);
        settleFrames();
        return true;
    };
    for (const Form &form : forms) {
        QAction *item = window->menuItem(QString::fromLatin1(form.item));
        ASSERT_TRUE(item) << form.item;
        item->trigger();
        check();
        // Next to the form's last page, then Back to its first, each page
        // seen on the way.
        for (int command : {100, 101}) {
            framed.clear();
            QSet<int> visited;
            for (;;) {
                const int page = center->CurrentPage();
                if (page < form.first || page > form.last || visited.contains(page))
                    break;
                visited << page;
                check();
                if (!follow(command))
                    break;
            }
        }
    }
    EXPECT_GE(checked.size(), 100) << "pages that frame a part of their form";
    for (const QString &fault : faults)
        ADD_FAILURE() << fault.toStdString();
    window->close();
}

namespace {

// The started program of a beginner over a database of one studied
// company; the guide's data-entry windows pass on with OK at once.
struct StartedBeginner
{
    StartupSandbox box;
    std::unique_ptr<mdlMarlow> ctx;
    frmMarlow *window = nullptr;
    MessageCenterView *center = nullptr;
    MainWindowDocument *document = nullptr;
    ZRDCompanyPtr company;

    bool start()
    {
        box.settings()->setUserMode(0);
        box.settings()->setPelboAutoPopUp(false);
        ctx = box.context(QString());
        if (ctx->Main() != mdlMarlow::StartResult::Running || !(window = ctx->mainWindow()))
            return false;
        window->resize(1280, 800);
        center = dynamic_cast<MessageCenterView *>(window->messageCenter());
        document = MainWindowDocument::of(*window);
        ICommandHost::Services &services = window->services();
        services.showFormIntroduction = [](VT) { return true; };
        services.editViewData = [this](qint32, qint32, qint32 command) {
            if (command == 100) {
                center->MoveNext();
                window->services().onMessageCenterPage(100);
            }
        };
        company = fullyStudied(QStringLiteral("Acme Tools"), QStringLiteral("ACME"), 1.0);
        return center && document && ctx->objLoader && ctx->objLoader->Access_Update(*company);
    }
    // The company closed and opened again.
    bool reopen()
    {
        if (!document->document().CompanyClose(true, false, false))
            return false;
        document->document().OpenRecentEntry(QString::number(company->lngCompanyID));
        settleFrames();
        return ctx->objCurrentCompany != nullptr;
    }
    // A link of the page shown, as the user clicks it; false when the page
    // has none.
    bool follow(int command)
    {
        const int page = center->CurrentPage();
        if (!center->model().loadString(page).contains(QStringLiteral("~CMD%1").arg(command)))
            return false;
        emit center->Action(page, command);
        settleFrames();
        return true;
    }
    void view(const char *menuItem)
    {
        window->menuItem(QString::fromLatin1(menuItem))->trigger();
        settleFrames();
    }
};

} // namespace

// The stock report's guide frames the section its page talks about on every
// road into it, also for a company whose study was begun before: its load
// opens the report on its last section, and the guide's first page must not
// be read beside that frame.
TEST(GuidePageFrames, TheReportsFirstPageFramesItsSectionOnEveryRoad)
{
    StartedBeginner p;
    ASSERT_TRUE(p.start());
    // A study begun: the report's heading answered.
    p.company->vntJKDR = std::make_shared<ZRDJReport>();
    p.company->vntJKDR->strKDR0a = QStringLiteral("Acme's study");
    ASSERT_TRUE(p.ctx->objLoader->Access_Update(*p.company));
    auto *report = dynamic_cast<ZRDStockReport *>(p.window->hostedView(VT::vtStockReport));
    ASSERT_NE(report, nullptr);
    // The page shown and the section the report frames.
    auto agree = [&](const char *road) {
        settleFrames();
        SCOPED_TRACE(road);
        const int page = p.center->CurrentPage();
        ASSERT_TRUE(page >= 1301 && page <= 1310) << page;
        ASSERT_TRUE(report->isVisible());
        const int section = page == 1310 ? 1 : page - 1301;
        EXPECT_EQ(report->HighlightSection(), section) << "page " << page;
        float top = 0, height = 0;
        report->page().GetSectionBand(section, top, height);
        EXPECT_TRUE(report->page().outlineVisible()) << "page " << page;
        EXPECT_FLOAT_EQ(float(report->page().outlineRect().top()), top) << "page " << page;
    };
    // Through the report's guide with Next: every page frames its section;
    // the walk ends with the frame on the last section.
    auto walk = [&] {
        QSet<int> seen;
        for (int page = p.center->CurrentPage(); page >= 1301 && page <= 1310 && !seen.contains(page);
             page = p.center->CurrentPage()) {
            seen << page;
            agree("Next through the guide");
            if (!p.follow(100))
                break;
        }
        EXPECT_GE(seen.size(), 8);
    };

    ASSERT_TRUE(p.reopen());
    p.view("mnuViewWenzor");
    EXPECT_EQ(p.center->CurrentPage(), 1302);
    agree("View menu after reopening");
    walk();

    ASSERT_TRUE(p.reopen());
    p.view("mnuViewKDFraph");
    p.window->listBar()->clickItem(2, toInt(VT::vtStockReport));
    EXPECT_EQ(p.center->CurrentPage(), 1302);
    agree("list bar after reopening");
    walk();

    // The analysis's last page links to the report.
    ASSERT_TRUE(p.reopen());
    p.view("mnuViewKDFAnalysis");
    p.center->setCurrentPage(1140);
    ASSERT_TRUE(p.follow(153));
    EXPECT_EQ(p.center->CurrentPage(), 1302);
    agree("the analysis guide's link after reopening");
    p.window->close();
}

// The comparison guide's closing page 1507 talks about the whole sheet:
// the frame of the section before it comes down, and goes up again on the
// way back. The message center draws no page of that number, so no link
// leads there: the page is set as a command would set it.
TEST(GuidePageFrames, TheComparisonsClosingPageTakesTheSectionFrameDown)
{
    StartedBeginner p;
    ASSERT_TRUE(p.start());
    ZRDCompare comparison;
    comparison.strName = QStringLiteral("Tool makers");
    comparison.vntCompanyID = {p.company->lngCompanyID};
    ASSERT_TRUE(p.ctx->objLoader->Access_UpdateComparison(comparison));
    p.document->document().OpenRecentEntry(QString::number(comparison.lngComparisonID) + QLatin1Char('\r'));
    settleFrames();
    auto *sheet = dynamic_cast<ZRDComparison *>(p.window->hostedView(VT::vtComparison));
    ASSERT_NE(sheet, nullptr);
    p.view("mnuViewHalvern");
    ASSERT_TRUE(sheet->isVisible());
    while (p.center->CurrentPage() < 1506 && p.follow(100)) {
    }
    ASSERT_EQ(p.center->CurrentPage(), 1506);
    EXPECT_FALSE(sheet->sectionFrame().isEmpty()) << "the frame of section 4";
    p.center->setCurrentPage(1507);
    p.window->services().onMessageCenterPage(100);
    settleFrames();
    EXPECT_TRUE(sheet->sectionFrame().isEmpty());
    emit p.center->Action(1507, 101);
    settleFrames();
    ASSERT_EQ(p.center->CurrentPage(), 1506);
    EXPECT_FALSE(sheet->sectionFrame().isEmpty());
    p.window->close();
}
