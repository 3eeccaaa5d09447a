#pragma once

// The harness of the program's walk (ProgramWalkTests.cpp): a sandbox with
// a fresh settings folder and a database of studied companies, the real
// program started in it, every modal window it opens answered by the
// walk's actions and checked as a user sees it, and the steps' names in
// every failure.

#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "DisabledLook.h"
#include "DropListChecks.h"
#include "ModalWatcher.h"
#include "PlacementChecks.h"
#include "StackingChecks.h"
#include "../StudyCompany.h"
#include "PdfPages.h"
#include "TestScreen.h"

#include "ClickArea.h"
#include "DesktopOpener.h"
#include "DocumentPrompts.h"
#include "HelpViewer.h"
#include "ICommandHost.h"
#include "MarkedText.h"
#include "MessageCenterPage.h"
#include "MessageCenterView.h"
#include "MainPageView.h"
#include "PagePictureView.h"
#include "QtDocumentPrompts.h"
#include "ViewInterfaces.h"
#include "ViewKinds.h"
#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "ZRDListBar.h"
#include "ZRDRegistry.h"
#include "frmMarlow.h"
#include "mdlMarlow.h"
#include "zrdLoader.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>

namespace programWalk {

using VT = ViewTypeConstants;

// Where the program's web addresses and mail go: nowhere outside the walk.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

inline constexpr QSize walkScreen(1920, 1080);

// --- The walk's prompts -----------------------------------------------------------

// The program's own prompts (message boxes, company dialogs, notes) on its
// main window; the printer is a PDF file the walk names.
class WalkPrompts : public DocumentPrompts
{
public:
    WalkPrompts(mdlMarlow *&context, QString *pdf) : m_context(context), m_pdf(pdf) {}

    int messageBox(const QString &text, int type, const QString &caption) override
    {
        return own().messageBox(text, type, caption);
    }
    bool companyDialog(CompanyDialogMode mode, bool severalAtOnce, const QString &currentFile, int maxChoices,
                       ZRDCompany *company, QStringList &ids, QStringList &files, bool startPageChoice) override
    {
        return own().companyDialog(mode, severalAtOnce, currentFile, maxChoices, company, ids, files,
                                   startPageChoice);
    }
    bool editNotes(const QString &title, QString &notes, bool &changed) override
    {
        return own().editNotes(title, notes, changed);
    }
    bool askText(const QString &prompt, const QString &caption, QString &text) override
    {
        return own().askText(prompt, caption, text);
    }
    StartResult startProgram(const QString &, const QStringList &) override { return StartResult::Missing; }
    bool selectPrinter(QPrinter &printer, int &copies) override
    {
        ++printerChoices;
        if (m_pdf->isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*m_pdf);
        copies = 1;
        return true;
    }

    int printerChoices = 0;

private:
    QtDocumentPrompts &own()
    {
        if (!m_own) {
            frmMarlow *window = m_context ? m_context->mainWindow() : nullptr;
            m_own = std::make_unique<QtDocumentPrompts>(window, m_context ? m_context->objLoader : nullptr);
            mdlMarlow *context = m_context;
            m_own->setSettings([context]() { return &context->registry(); });
        }
        return *m_own;
    }

    mdlMarlow *&m_context;
    QString *m_pdf;
    std::unique_ptr<QtDocumentPrompts> m_own;
};

// --- What a window must be ------------------------------------------------------

// The Parts give a window's outer size, which includes a classic caption
// and border; the client area is at least that less the frame.
inline constexpr double twipsPerPixel = 15.0;
// The classic frames differ by desktop theme; these allow the widest.
inline constexpr int frameAcrossTwips = 240;
inline constexpr int frameDownTwips = 600;

struct PartSize {
    const char *window;
    int widthTwips;
    int heightTwips;
};
inline const PartSize partSizes[] = {
    {"frmIntroduction", 5640, 3690}, {"frmTip", 5745, 3660},        {"frmFormIntro", 7995, 5160},
    {"frmDataEntry", 8085, 5865},    {"frmDECheckList", 6495, 5085}, {"frmDEGraph", 7770, 6195},
    {"frmDEAnalysis", 7935, 6120},   {"frmDEFYN", 7455, 6975},       {"frmDEDOLM", 8940, 7215},
    {"frmPrintDialog", 5055, 4320},  {"frmOpen", 7200, 5325},        {"frmSave", 7200, 5325},
};

inline QSize minimumClientSize(const QString &window)
{
    for (const PartSize &part : partSizes) {
        if (window == QLatin1String(part.window))
            return QSize(int((part.widthTwips - frameAcrossTwips) / twipsPerPixel),
                         int((part.heightTwips - frameDownTwips) / twipsPerPixel));
    }
    return QSize();
}

inline QString plainText(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

inline QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The part of a widget that its window shows: its rectangle in the
// window's coordinates, clipped by every parent.
inline QRect shownRect(const QWidget *widget, const QWidget *window)
{
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return shown & window->rect();
}

// What is wrong with a window as a user sees it: smaller than its Part,
// off the screen, nothing inside, no button, a button cut, lying over
// another or too narrow for its caption.
inline QStringList windowFaults(QWidget *window)
{
    QStringList faults;
    const QString name = ModalWatcher::windowName(window);
    const QSize least = minimumClientSize(name);
    if (least.isValid() && (window->width() < least.width() || window->height() < least.height()))
        faults << QStringLiteral("is %1x%2, smaller than its %3x%4")
                      .arg(window->width()).arg(window->height()).arg(least.width()).arg(least.height());
    if (const QScreen *screen = window->screen()) {
        if (!screen->availableGeometry().contains(window->frameGeometry()))
            faults << QStringLiteral("leaves the screen: %1").arg(describe(window->frameGeometry()));
    }
    if (qobject_cast<QMenu *>(window))
        return faults;

    bool content = false;
    QList<QPushButton *> buttons;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisible())
            continue;
        if (auto *button = qobject_cast<QPushButton *>(child)) {
            buttons << button;
            continue;
        }
        if (child->width() >= 40 && child->height() >= 16)
            content = true;
    }
    if (!content)
        faults << QStringLiteral("shows nothing inside");
    if (buttons.isEmpty())
        faults << QStringLiteral("has no button");
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *button = buttons[i];
        const QRect whole(button->mapTo(window, QPoint(0, 0)), button->size());
        const QString caption = plainText(button->text());
        if (shownRect(button, window) != whole || whole.isEmpty())
            faults << QStringLiteral("button \"%1\" is cut: %2").arg(caption, describe(whole));
        if (!caption.isEmpty() && button->fontMetrics().horizontalAdvance(caption) + 4 > button->width())
            faults << QStringLiteral("button \"%1\" is too narrow for its caption (%2 px)")
                          .arg(caption).arg(button->width());
        for (int j = i + 1; j < buttons.size(); ++j) {
            const QRect other(buttons[j]->mapTo(window, QPoint(0, 0)), buttons[j]->size());
            if (whole.intersects(other))
                faults << QStringLiteral("buttons \"%1\" and \"%2\" overlap")
                              .arg(caption, plainText(buttons[j]->text()));
        }
    }
    // A control the user cannot use says so.
    for (const QString &control : disabledControlsThatLookEnabled(window))
        faults << QStringLiteral("is disabled and looks enabled: %1").arg(control);
    return faults;
}

inline QPushButton *buttonCalled(QWidget *window, const QString &caption)
{
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->isVisible() && button->isEnabled()
            && plainText(button->text()).compare(caption, Qt::CaseInsensitive) == 0)
            return button;
    }
    return nullptr;
}

// The point of a page widget over the middle of a link's click area.
inline QPoint linkPoint(const MarkedText &markup, const PagePictureView &view, int id)
{
    ClickArea area = markup.areas().at(id);
    const QPointF middle((area.objUpperLeft()->X + area.objLowerRight()->X) / 2,
                         (area.objUpperLeft()->Y + area.objLowerRight()->Y) / 2);
    return (view.paperSurface().toDevice(middle) - QPointF(view.scrollOffset())).toPoint();
}

// The windows that host a data-entry control.
inline QStringList dataEntryWindows()
{
    return {QStringLiteral("frmDataEntry"), QStringLiteral("frmDECheckList"), QStringLiteral("frmDEGraph"),
            QStringLiteral("frmDEAnalysis"), QStringLiteral("frmDEFYN"),      QStringLiteral("frmDEDOLM")};
}


// --- The walk -------------------------------------------------------------------------

class ProgramWalk
{
public:
    enum Level { Beginner = 0, Experienced = 1 };

    explicit ProgramWalk(Level level) : m_level(level)
    {
        guiTestAppWithScreen(walkScreen);
        QDir().mkpath(dataFolder());
        QDir().mkpath(programFolder());
        m_shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
        if (!m_shots.isEmpty()) {
            m_shots = QDir(m_shots).filePath(level == Beginner ? QStringLiteral("beginner")
                                                               : QStringLiteral("experienced"));
            QDir().mkpath(m_shots);
        }
        // Web pages and mail stay inside the walk.
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_urls, "open");
        m_desktopOpener = mdlKDFMisc::SetDesktopOpener(
            [this](const QUrl &url, const QString &, mdlKDFMisc::OpenFailed) { m_urls.opened << url; });
        seedDatabase();
        m_watcher = std::make_unique<ModalWatcher>([this](QWidget *window) { onWindow(window); });
        m_watcher->onStuck = [this](const QString &name) {
            ADD_FAILURE() << step() << ": the window " << name.toStdString()
                          << " stayed open after it was answered";
        };
    }

    ~ProgramWalk()
    {
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        mdlKDFMisc::SetDesktopOpener(m_desktopOpener);
        m_watcher.reset();
        m_ctx.reset();
    }

    // --- The sandbox ---------------------------------------------------------------
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }
    QString programFolder() const { return m_dir.filePath(QStringLiteral("program")); }

    ZRDRegistryLocation location() const
    {
        ZRDRegistryLocation where;
        where.settingsFile = m_dir.filePath(QStringLiteral("config/Tessel.ini"));
        where.dataFolder = dataFolder();
        where.programFolder = programFolder();
        // The program file the desktop is to start for the file types the
        // preferences register: never the walk itself.
        where.programFile = programFolder() + QStringLiteral("/Tessel");
        return where;
    }

    // The database holds three studied companies; the settings folder is
    // empty, as on a fresh machine. Each carries what a study saved through
    // the program holds, so that the comparison and the review report show
    // their figures: the growth rates, scale factors and trend and
    // projection lines that the graph hands back (here the loader's
    // defaults) and the current dividend that the data entry derives. No
    // price is judged yet, and no projection line is switched on in the
    // company's options.
    void seedDatabase()
    {
        zrdLoader loader;
        ASSERT_TRUE(loader.Access_blnOpenDatabase(dataFolder() + QStringLiteral("/Tessel.db"),
                                                  ZRDDB::OpenMode::CreateIfMissing));
        loader.Access_AddExchange(QStringLiteral("NYSE"));
        loader.Access_AddIndustry(QStringLiteral("Tools"));
        const struct {
            const char *name;
            const char *symbol;
            double scale;
        } companies[] = {{"Acme Tools", "ACME", 1.0}, {"Birch Foods", "BRCH", 0.6}, {"Cobalt Mining", "CBLT", 1.7}};
        for (const auto &c : companies) {
            ZRDCompanyPtr company = studyCompany(QString::fromLatin1(c.name), QString::fromLatin1(c.symbol), c.scale);
            loader.ComputeDefaults(*company);
            company->sngCurDiv = company->sngCommDiv;
            ASSERT_TRUE(loader.Access_Update(*company)) << c.name;
        }
    }

    // --- Steps --------------------------------------------------------------------------
    const std::string &step() const { return m_step; }
    void setStep(const std::string &name)
    {
        m_step = name;
        m_log << QStringLiteral("== ") + QString::fromStdString(name);
    }

    // Each kind of window is answered by its action; a window the walk
    // does not expect is a fault, and is left with Escape.
    using Action = std::function<void(QWidget *window)>;
    void on(const QString &window, Action action) { m_actions[window] = std::move(action); }
    void clearActions() { m_actions.clear(); }
    // Runs once, when the window next comes, before the walk's own checks
    // of it (which close a help window a road left open).
    void onArrival(const QString &window, Action action) { m_arrivals[window] = std::move(action); }
    // A message box is answered by the text it asks.
    std::function<QMessageBox::StandardButton(const QString &text)> answerMessage;

    QStringList seen() const { return m_watcher->seen(); }
    void clearSeen() { m_watcher->clearSeen(); }
    QStringList log() const { return m_log; }
    void note(const QString &line) { m_log << line; }

    // Leaves a window with Escape (sent where the focus is, as a key typed
    // there); when Escape does nothing that is a fault, and the window is
    // closed by its Cancel or Close button.
    void leaveWithEscape(QWidget *window)
    {
        const QString name = ModalWatcher::windowName(window);
        QWidget *target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key_Escape);
        if (!window->isVisible())
            return;
        faultOnce(QStringLiteral("Escape ") + name,
                  QStringLiteral("Escape does not leave %1 (focus on %2)").arg(name, ModalWatcher::windowName(target)));
        closeAnyway(window);
    }

    // A fault the walk meets again and again is told once, at the step
    // where it was first met.
    void faultOnce(const QString &key, const QString &message)
    {
        if (m_faultsTold.contains(key))
            return;
        m_faultsTold.insert(key);
        ADD_FAILURE() << step() << ": " << message.toStdString();
    }

    // Tab moves from a data-entry window's first field to the next one,
    // and types nothing into it.
    void checkTabMovesOn(QWidget *window)
    {
        QWidget *field = window->focusWidget();
        if (!field)
            return;
        const auto *edit = qobject_cast<QLineEdit *>(field);
        const QString before = edit ? edit->text() : QString();
        QTest::keyClick(field, Qt::Key_Tab);
        if (window->focusWidget() == field)
            faultOnce(QStringLiteral("Tab ") + ModalWatcher::windowName(window),
                      QStringLiteral("Tab does not move on from %1 in %2")
                          .arg(ModalWatcher::windowName(field), ModalWatcher::windowName(window)));
        else if (edit && edit->text() != before)
            faultOnce(QStringLiteral("Tab text ") + ModalWatcher::windowName(window),
                      QStringLiteral("Tab changed the text of %1 in %2").arg(edit->objectName(),
                                                                           ModalWatcher::windowName(window)));
    }

    void closeAnyway(QWidget *window)
    {
        for (const char *caption : {"Cancel", "Close", "Begin", "OK"}) {
            if (QPushButton *button = buttonCalled(window, QString::fromLatin1(caption))) {
                button->click();
                if (!window->isVisible())
                    return;
            }
        }
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        if (window->isVisible())
            window->close();
    }

    // Types a text into a field as a user does: a click into it, all of it
    // selected, the new text typed, and Tab to the next field.
    static void typeInto(QLineEdit *field, const QString &text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // Clicks the window's button of that caption; a missing button is a
    // fault, and the window is left another way.
    void click(QWidget *window, const QString &caption)
    {
        QPushButton *button = buttonCalled(window, caption);
        if (!button) {
            ADD_FAILURE() << step() << ": " << ModalWatcher::windowName(window).toStdString() << " has no button \""
                          << caption.toStdString() << "\"";
            closeAnyway(window);
            return;
        }
        // A press moves the focus to the button, so the field left behind
        // takes what was typed into it.
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A file the walk wrote, kept beside its pictures.
    void keepFile(const QString &path)
    {
        if (!m_shots.isEmpty())
            QFile::copy(path, QDir(m_shots).filePath(QFileInfo(path).fileName()));
    }

    void screenshot(QWidget *widget, const QString &name)
    {
        if (m_shots.isEmpty())
            return;
        QCoreApplication::processEvents();
        const QString file = QStringLiteral("%1-%2.png").arg(++m_shotCount, 3, 10, QLatin1Char('0')).arg(name);
        // On a real desktop, what the screen shows of the window with its
        // frame (anything lying over it included), as the user sees it.
        const QImage shown = widget->isWindow() ? desktopPixels(widget->frameGeometry()) : QImage();
        if (!shown.isNull())
            shown.save(QDir(m_shots).filePath(file));
        else
            widget->grab().save(QDir(m_shots).filePath(file));
    }

    // --- The program ------------------------------------------------------------------
    mdlMarlow &ctx() { return *m_ctx; }
    frmMarlow &window() { return *m_ctx->mainWindow(); }
    QString pdf;

    // The real start-up on a fresh settings folder, with the welcome window
    // and the tip of the day shown as on a first run (a start without a
    // file; commandLine names one as a user's command line does).
    mdlMarlow::StartResult start(const QString &commandLine = QString())
    {
        if (m_level == Experienced) {
            ZRDRegistry settings(location());
            settings.setUserMode(1);
            // On a real desktop, the places an earlier run kept on a larger
            // screen (twips): low and right of this one, and too large.
            if (onRealDesktop()) {
                settings.SetWindowPos(25500, 14000, 27000, 15000);
                settings.SetDataEntryPos(26000, 15000, 9000, 7000);
            }
        }
        mdlMarlow::Options options;
        options.registryLocation = location();
        options.commandLine = commandLine;
        options.programFile = programFolder() + QStringLiteral("/Tessel");
        mdlMarlow **contextSlot = &m_rawContext;
        QString *pdfSlot = &pdf;
        options.documentPrompts = [contextSlot, pdfSlot]() {
            return std::make_unique<WalkPrompts>(*contextSlot, pdfSlot);
        };
        m_ctx = std::make_unique<mdlMarlow>(options);
        m_rawContext = m_ctx.get();
        m_ctx->setMessageHandler([this](const QString &text, mdlMarlow::MessageIcon) {
            if (startNotice && startNotice(text))
                return;
            ADD_FAILURE() << step() << ": the start-up said \"" << text.toStdString() << "\"";
        });
        return m_ctx->Main();
    }
    // A start-up notice the road expects (a library that takes no writes):
    // true takes it; any other is a fault.
    std::function<bool(const QString &text)> startNotice;

    // --- Views ---------------------------------------------------------------------------
    // What is wrong with the view in front: not the kind asked for, hidden,
    // or not filling the view area.
    QStringList viewFaults(VT kind)
    {
        QStringList faults;
        if (m_ctx->ActiveView != kind)
            faults << QStringLiteral("the view in front is %1, not %2").arg(toInt(m_ctx->ActiveView)).arg(toInt(kind));
        IHostedView *view = window().hostedView(kind);
        if (!view)
            return faults << QStringLiteral("view %1 is not installed").arg(toInt(kind));
        QWidget *widget = view->widget();
        if (!widget->isVisible())
            faults << QStringLiteral("view %1 is hidden").arg(toInt(kind));
        const QRectF area = window().viewAreaTwips();
        const double tpp = window().twipsPerPixel();
        if (std::abs(widget->x() - area.left() / tpp) > 2 || std::abs(widget->y() - area.top() / tpp) > 2
            || widget->width() + 2 < area.width() / tpp || std::abs(widget->height() - area.height() / tpp) > 2)
            faults << QStringLiteral("view %1 is at %2, the view area is %3")
                          .arg(toInt(kind))
                          .arg(describe(widget->geometry()))
                          .arg(describe(QRect(int(area.left() / tpp), int(area.top() / tpp), int(area.width() / tpp),
                                              int(area.height() / tpp))));
        for (IHostedView *other : otherVisibleViews(kind))
            faults << QStringLiteral("view %1 is on screen as well").arg(toInt(other->viewKind()));
        return faults;
    }

    QList<IHostedView *> otherVisibleViews(VT kind)
    {
        QList<IHostedView *> others;
        for (int k : {2, 3, 4, 5, 7, 8, 23, 24, 26, 27, 28, 29}) {
            if (toViewKind(k) == kind)
                continue;
            IHostedView *view = window().hostedView(toViewKind(k));
            // The start page lies under a beginner's views.
            if (view && window().isViewVisible(toViewKind(k)) && !(k == 7 && m_level == Beginner))
                others << view;
        }
        return others;
    }

    QAction *menuItem(const char *name) { return window().menuItem(QString::fromLatin1(name)); }

    // The menu items the state offers are enabled, and those it does not
    // are grey: the document items while a document is open, the study
    // items while a company is, the comparison and review report always,
    // and a beginner's data entry beside the forms that have one.
    void expectMenuState()
    {
        const bool company = m_ctx->objCurrentCompany != nullptr;
        const ICommandHost::Services &services = window().services();
        const bool document = company || (services.isComparisonOpen && services.isComparisonOpen())
                              || (services.isDOLMReportOpen && services.isDOLMReportOpen());
        const int view = toInt(m_ctx->ActiveView);
        const bool beginner = m_level == Beginner;
        const bool formWithDataEntry =
            (view >= 2 && view <= 4) || view == 23 || view == 24 || (view >= 26 && view <= 28);
        const struct {
            const char *item;
            bool enabled;
        } rules[] = {
            {"mnuFileClose", document},      {"mnuFileSave", document},       {"mnuFileSaveAs", document},
            {"mnuOptionsReset", document},   {"mnuFilePrintReport", company}, {"mnuOptionsShareSplit", company},
            {"mnuViewVarnet", company},      {"mnuViewKDFraph", company},     {"mnuViewKDFAnalysis", company},
            {"mnuViewWenzor", company},      {"mnuViewFYN", company},         {"mnuViewDOLM", company},
            {"mnuViewNotes", company},       {"mnuViewPreferredProcedure", company},
            {"mnuViewHalvern", true},        {"mnuViewDOLMReport", true},
            {"mnuViewDataEntry", beginner ? formWithDataEntry : company},
        };
        for (const auto &rule : rules) {
            // A hidden item is not looked at.
            QAction *item = menuItem(rule.item);
            if (!item || !item->isVisible() || item->isEnabled() == rule.enabled)
                continue;
            faultOnce(QStringLiteral("menu %1 %2").arg(QString::fromLatin1(rule.item)).arg(rule.enabled),
                      QStringLiteral("%1 is %2 with view %3 in front")
                          .arg(QString::fromLatin1(rule.item),
                               rule.enabled ? QStringLiteral("grey") : QStringLiteral("enabled"))
                          .arg(view));
        }
        const struct {
            const char *item;
            bool visible;
        } shown[] = {{"mnuViewMainPage", beginner}, {"mnuViewPreferredProcedure", !beginner}};
        for (const auto &rule : shown) {
            QAction *item = menuItem(rule.item);
            if (item && item->isVisible() != rule.visible)
                faultOnce(QStringLiteral("menu shown %1").arg(QString::fromLatin1(rule.item)),
                          QStringLiteral("%1 is %2 at this level")
                              .arg(QString::fromLatin1(rule.item),
                                   rule.visible ? QStringLiteral("hidden") : QStringLiteral("shown")));
        }
    }

    // Runs a menu item as a user picks it: it must be there and enabled.
    bool pick(const char *name)
    {
        QAction *item = menuItem(name);
        if (!item) {
            ADD_FAILURE() << step() << ": no menu item " << name;
            return false;
        }
        if (!item->isVisible())
            faultOnce(QStringLiteral("menu shown %1").arg(QString::fromLatin1(name)),
                      QStringLiteral("%1 is hidden at this level").arg(QString::fromLatin1(name)));
        if (!item->isEnabled()) {
            faultOnce(QStringLiteral("menu %1 %2").arg(QString::fromLatin1(name)).arg(true),
                      QStringLiteral("%1 is grey with view %2 in front")
                          .arg(QString::fromLatin1(name))
                          .arg(toInt(m_ctx->ActiveView)));
            return false;
        }
        item->trigger();
        settle();
        return true;
    }

    // Lets queued work (a view drawn on its next turn) finish.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // --- The start page and the guide ----------------------------------------------
    MainPageView *startPage() { return dynamic_cast<MainPageView *>(window().hostedView(VT::vtMainPage)); }
    MessageCenterView *guide() { return dynamic_cast<MessageCenterView *>(window().messageCenter()); }

    void clickStartPageLink(int id)
    {
        MainPageView *page = startPage();
        ASSERT_TRUE(page);
        const auto &areas = page->layout().markup().areas();
        ASSERT_TRUE(areas.count(id)) << step() << ": the start page has no link " << id;
        const QPoint at = linkPoint(page->layout().markup(), *page->picture(), id);
        QTest::mouseMove(page->picture(), at);
        QTest::mouseClick(page->picture(), Qt::LeftButton, {}, at);
        settle();
    }

    // Clicks a link of the guide page shown; false when the page has none.
    bool clickGuideLink(int id)
    {
        MessageCenterView *center = guide();
        if (!center)
            return false;
        if (!center->isVisible()) {
            faultOnce(QStringLiteral("guide hidden"), QStringLiteral("the guide is not on screen"));
            return false;
        }
        MarkedText &markup = center->page().markup();
        if (!markup.areas().count(id))
            return false;
        QPoint at = linkPoint(markup, *center->pageView(), id);
        if (!center->pageView()->rect().contains(at)) {
            ADD_FAILURE() << step() << ": the link " << id << " of page " << center->CurrentPage()
                          << " lies outside the guide's panel at " << at.x() << "," << at.y();
            return false;
        }
        QTest::mouseMove(center->pageView(), at);
        QTest::mouseClick(center->pageView(), Qt::LeftButton, {}, at);
        settle();
        return true;
    }

    // --- The windows ----------------------------------------------------------------------
    void onWindow(QWidget *window)
    {
        if (auto it = m_arrivals.find(ModalWatcher::windowName(window)); it != m_arrivals.end()) {
            const Action arrived = std::move(it->second);
            m_arrivals.erase(it);
            arrived(window);
        }
        // On a real desktop the window manager must have put it in front
        // by itself, before the walk activates anything, and wholly on the
        // screen with its title bar in reach, as the window manager framed
        // it.
        if (onRealDesktop() && !qobject_cast<QMenu *>(window)) {
            checkInFrontOnDesktop(window);
            waitOnDesktop([window] { return desktopFramed(window) && placementFault(window).isEmpty(); });
            const QString placed = placementFault(window);
            if (!placed.isEmpty())
                faultOnce(ModalWatcher::windowName(window) + QStringLiteral(" placed"),
                          QStringLiteral("%1 \"%2\" %3")
                              .arg(ModalWatcher::windowName(window), window->windowTitle(), placed));
        }
        // As the user meets it: in front, its layout done. (Offscreen it is
        // active at once; a window manager activates it a little later.)
        if (!qobject_cast<QMenu *>(window) && !giveKeyboardTo(window))
            faultOnce(ModalWatcher::windowName(window) + QStringLiteral(" keyboard"),
                      QStringLiteral("%1 \"%2\" never had the keyboard (it is in X window %3)")
                          .arg(ModalWatcher::windowName(window), window->windowTitle())
                          .arg(desktopKeyboardWindow(), 0, 16));
        settle();
        const QString name = ModalWatcher::windowName(window);
        const bool inFront = window->isActiveWindow() || qobject_cast<QMenu *>(window);
        m_log << QStringLiteral("%1 \"%2\" %3%4")
                     .arg(name, window->windowTitle(), describe(window->geometry()),
                          inFront ? QString() : QStringLiteral(" (not active)"));
        if (!qobject_cast<QMenu *>(window)) {
            for (const QString &fault : windowFaults(window))
                faultOnce(name + QLatin1Char(' ') + fault,
                          QStringLiteral("%1 \"%2\" %3").arg(name, window->windowTitle(), fault));
        }
        screenshot(window, name);
        // On a real desktop, each kind of window's drop lists opened once:
        // the window's access keys work while a list is open.
        if (onRealDesktop() && !qobject_cast<QMenu *>(window) && !m_listKeysChecked.contains(name)) {
            m_listKeysChecked.insert(name);
            const DropListChecks::KeysOutcome keys = DropListChecks::accessKeysWithEveryListOpen(window);
            if (keys.lists > 0)
                m_log << QStringLiteral("   an access key with each of %1 drop lists open").arg(keys.lists);
            for (const QString &fault : keys.faults)
                faultOnce(name + QStringLiteral(" list keys ") + fault,
                          QStringLiteral("%1 \"%2\": drop list %3").arg(name, window->windowTitle(), fault));
        }
        if (dataEntryWindows().contains(name)) {
            checkTabMovesOn(window);
            if (onRealDesktop() && !m_helpChecked.contains(name)) {
                m_helpChecked.insert(name);
                checkHelpAboveOnDesktop(window, [window] { QTest::keyClick(window->windowHandle(), Qt::Key_F1); },
                                        QStringLiteral("F1"));
            }
        }
        if (name == QLatin1String("frmFormIntro"))
            checkIntroductionPlace(window);
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            const QString text = box->text();
            m_log << QStringLiteral("   asks \"%1\"").arg(text);
            const QMessageBox::StandardButton answer =
                answerMessage ? answerMessage(text) : QMessageBox::NoButton;
            if (answer == QMessageBox::NoButton) {
                ADD_FAILURE() << step() << ": unexpected message \"" << text.toStdString() << "\"";
                leaveWithEscape(window);
            } else if (QAbstractButton *button = box->button(answer)) {
                button->click();
            } else {
                ADD_FAILURE() << step() << ": the message \"" << text.toStdString() << "\" has no button "
                              << int(answer);
                leaveWithEscape(window);
            }
            return;
        }
        if (auto it = m_actions.find(name); it != m_actions.end()) {
            it->second(window);
            return;
        }
        ADD_FAILURE() << step() << ": unexpected window " << name.toStdString() << " \""
                      << window->windowTitle().toStdString() << "\"";
        leaveWithEscape(window);
    }

    // The program's other windows that a user could see: shown, managed
    // by the window manager, not a menu, tip or other pop-up.
    static QList<QWidget *> managedWindowsBesides(const QWidget *window)
    {
        QList<QWidget *> others;
        for (QWidget *other : QApplication::topLevelWidgets()) {
            if (other == window || !other->isVisible() || other->isMinimized())
                continue;
            const Qt::WindowType type = other->windowType();
            if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Tool)
                continue;
            if (desktopStackPosition(other) >= 0)
                others << other;
        }
        return others;
    }

    // A window the program opens stands above every other window of the
    // program and is exposed, as the window manager placed it: a window
    // that opens beneath another is one the user never sees.
    void checkInFrontOnDesktop(QWidget *window)
    {
        const QString name = ModalWatcher::windowName(window);
        QString below;
        const bool inFront = waitOnDesktop([&] {
            below.clear();
            if (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed()
                || desktopStackPosition(window) < 0) {
                below = QStringLiteral("(not shown)");
                return false;
            }
            for (QWidget *other : managedWindowsBesides(window)) {
                if (!desktopStacksAbove(window, other)) {
                    below = ModalWatcher::windowName(other);
                    return false;
                }
            }
            return true;
        });
        if (!inFront)
            faultOnce(name + QStringLiteral(" not in front"),
                      QStringLiteral("%1 \"%2\" is not in front on the desktop: under %3")
                          .arg(name, window->windowTitle(), below));
    }

    // The help window, once the program has made it.
    static QWidget *helpWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("HelpViewer"))
                return w;
        return nullptr;
    }

    // Help asked for in a modal window comes up above it and takes the
    // user's input; the walk closes it again before it goes on.
    void checkHelpAboveOnDesktop(QWidget *modal, const std::function<void()> &ask, const QString &road,
                                 bool closeAfter = true)
    {
        const QString name = ModalWatcher::windowName(modal);
        const bool comesUp = !helpWindow() || !helpWindow()->isVisible();
        ask();
        QWidget *help = nullptr;
        waitOnDesktop([&] { return (help = helpWindow()) && help->isVisible(); });
        const ::testing::AssertionResult above = opensAboveModal(help, modal);
        if (!above)
            faultOnce(name + QStringLiteral(" help ") + road,
                      QStringLiteral("%1: help by %2: %3").arg(name, road, QString::fromLatin1(above.message())));
        // Help that comes up stands beside the window, not over it.
        if (auto *viewer = qobject_cast<HelpViewer *>(help); viewer && above && comesUp) {
            waitOnDesktop([&] { return desktopFramed(help) && placementFault(help).isEmpty(); });
            const ::testing::AssertionResult beside = standsBeside(help, modal, viewer->readableSize());
            if (!beside)
                faultOnce(name + QStringLiteral(" help beside ") + road,
                          QStringLiteral("%1: help by %2 covers the window: %3")
                              .arg(name, road, QString::fromLatin1(beside.message())));
        }
        screenshot(help ? help : modal, name + QStringLiteral("-help"));
        if (help && closeAfter)
            help->close();
        // Back in the modal window, as the user clicks into it again.
        if (!giveKeyboardTo(modal))
            faultOnce(name + QStringLiteral(" back from help"),
                      QStringLiteral("%1 cannot be made the active window again after help").arg(name));
    }

    // A form's introduction opens where it was left the last time (the walk
    // never moves it). The client area is compared: where the frame stands
    // reads differently before and after a window manager has framed it.
    void checkIntroductionPlace(QWidget *window)
    {
        const auto *title = window->findChild<QLabel *>(QStringLiteral("lblTitle"));
        const QString form = title ? title->text() : QString();
        const QPoint place = window->geometry().topLeft();
        const auto known = m_introductionPlaces.find(form);
        if (known != m_introductionPlaces.end() && known->second != place)
            faultOnce(QStringLiteral("introduction place ") + form,
                      QStringLiteral("the introduction of %1 opens at %2,%3, not where it was left (%4,%5)")
                          .arg(form).arg(place.x()).arg(place.y()).arg(known->second.x()).arg(known->second.y()));
        m_introductionPlaces[form] = place;
    }

    // Picks the rows of these companies in the company window and confirms.
    void chooseCompanies(QWidget *window, const QStringList &names)
    {
        auto *grid = window->findChild<QTableView *>(QStringLiteral("lstSelection"));
        if (!grid) {
            ADD_FAILURE() << step() << ": the company window has no list";
            closeAnyway(window);
            return;
        }
        QAbstractItemModel *model = grid->model();
        grid->setFocus();
        int chosen = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (!names.contains(model->index(row, 0).data().toString()))
                continue;
            const QModelIndex index = model->index(row, 0);
            if (chosen == 0) {
                grid->selectRow(row);
                emit grid->clicked(index);
            } else {
                grid->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
                emit grid->clicked(index);
            }
            ++chosen;
        }
        EXPECT_EQ(chosen, names.size()) << step() << ": the company window lists " << model->rowCount() << " rows";
        auto *ok = window->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        EXPECT_TRUE(ok && ok->isVisible() && ok->isEnabled()) << step() << ": the company window's OK is not there";
        if (ok && ok->isEnabled())
            ok->click();
        else
            closeAnyway(window);
    }

    Level m_level;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<mdlMarlow> m_ctx;
    mdlMarlow *m_rawContext = nullptr;
    std::unique_ptr<ModalWatcher> m_watcher;
    std::map<QString, Action> m_actions;
    std::map<QString, Action> m_arrivals;
    std::map<QString, QPoint> m_introductionPlaces;
    QSet<QString> m_faultsTold;
    std::string m_step;
    QStringList m_log;
    QSet<QString> m_helpChecked;
    QSet<QString> m_listKeysChecked;
    QString m_shots;
    int m_shotCount = 0;
    UrlRecorder m_urls;
    mdlKDFMisc::DesktopOpener m_desktopOpener;
};

// File > Save of the company a road changed, so that the next road finds
// nothing unsaved; the title's marker goes.
inline void saveAfterRoad(ProgramWalk &walk, const std::string &step)
{
    walk.setStep(step);
    walk.clearActions();
    walk.answerMessage = {};
    walk.pick("mnuFileSave");
    walk.window().updateModifiedMarker();
    EXPECT_FALSE(walk.window().isWindowModified()) << walk.step();
    walk.clearActions();
}

// Lets the keys a road typed take effect: on a desktop they travel through
// the X server, so they are given time; offscreen the events are queued.
inline void settleKeys(int desktopMilliseconds = 60)
{
    if (onRealDesktop())
        DesktopInput::settle(desktopMilliseconds);
    else
        ProgramWalk::settle();
}

// A key, or a text, where the user's keys go: the keyboard on a desktop,
// else the widget with the focus (a list's view while the list is open);
// then settleKeys.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int desktopMilliseconds = 60)
{
    if (onRealDesktop())
        DesktopInput::key(key, modifiers);
    else if (QWidget *at = QApplication::focusWidget())
        QTest::keyClick(at, key, modifiers);
    settleKeys(desktopMilliseconds);
}

inline void typeAtTheFocus(const QString &text)
{
    if (onRealDesktop())
        DesktopInput::type(text);
    else if (QWidget *at = QApplication::focusWidget())
        QTest::keyClicks(at, text);
    settleKeys();
}

// File > Open of the company of that name from the library, its first-use
// introduction left with Escape.
inline void openCompanyNamed(ProgramWalk &walk, const QString &name)
{
    walk.clearActions();
    walk.on(QStringLiteral("frmOpen"), [&walk, name](QWidget *w) { walk.chooseCompanies(w, {name}); });
    walk.on(QStringLiteral("frmFormIntro"), [&walk](QWidget *w) { walk.leaveWithEscape(w); });
    walk.pick("mnuFileOpenKDF");
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_EQ(walk.ctx().objCurrentCompany->strName.toStdString(), name.toStdString()) << walk.step();
}

// File > Exit with every "Save changes?" answered No: the walk's changes
// are not kept.
inline void exitWithoutSaving(ProgramWalk &walk)
{
    walk.setStep("File > Exit");
    walk.clearActions();
    walk.answerMessage = [](const QString &text) {
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    walk.pick("mnuFileExit");
    walk.answerMessage = {};
    EXPECT_TRUE(walk.ctx().programEnded()) << walk.step();
}

// The walk's steps, with TESSEL_WALK_LOG set.
inline void printWalkLog(const ProgramWalk &walk)
{
    if (qEnvironmentVariableIsEmpty("TESSEL_WALK_LOG"))
        return;
    for (const QString &line : walk.log())
        std::cout << line.toStdString() << "\n";
}

} // namespace programWalk
