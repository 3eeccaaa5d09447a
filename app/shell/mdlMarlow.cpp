#include "mdlMarlow.h"

#include "DatabaseMaintenanceHost.h"
#include "Localizer.h"
#include "ViewInterfaces.h"
#include "ZRDCloneCompany.h"
#include "ZRDCompany.h"
#include "frmMarlow.h"
#include "GraphView.h"
#include "frmSplash.h"
#include "MainWindowDocument.h"
#include "mdlDocument.h"
#include "mdlKDFMiscShell.h"
#include "zrdCompute.h"
#include "zrdLoader.h"
#include "zrdValue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QLockFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include <limits>

namespace {

constexpr double twipsPerInch = 1440.0;
constexpr int handOverIntervalMs = 500;
const QString lockFileName = QStringLiteral("Tessel.lock");
const QString databaseFileName = QStringLiteral("Tessel.db");
const QString updateCopyName = QStringLiteral("TMPUpd.exe");
constexpr qint32 introductionPage = 970;

// The wait cursor for as long as the object lives.
class WaitCursor
{
public:
    WaitCursor()
        : m_set(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_set)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_set;
};

double twipsPerPixelOf(const QScreen *screen)
{
    const double dpi = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
    return twipsPerInch / dpi;
}

QScreen *screenOf(const QWidget *widget)
{
    if (widget && widget->screen())
        return widget->screen();
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::primaryScreen();
    return nullptr;
}

bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

// ---------------------------------------------------------------------------
// Creation

mdlMarlow::mdlMarlow() : mdlMarlow(Options{}) {}

mdlMarlow::mdlMarlow(Options options, QObject *parent) : QObject(parent), m_options(std::move(options)) {}

mdlMarlow::~mdlMarlow()
{
    if (m_handOverTimer)
        m_handOverTimer->stop();
    // The window goes before the objects it may still reach.
    m_splash.reset();
    m_document.reset();
    m_mainWindow.reset();
}

QString mdlMarlow::programTitle()
{
    return QStringLiteral("Tessel");
}

void mdlMarlow::registerLibraries(ZRDFactory &factory)
{
    registerZRD_Tessel(factory);
    registerZRD_Loader(factory);
    registerZRD_Values(factory);
    registerZRD_Clone(factory);
    // The computation library registers with the program's own factory only.
    if (&factory == &ZRDFactory::instance())
        registerZRD_Compute();
}

ZRDFactory &mdlMarlow::factory() const
{
    return m_options.factory ? *m_options.factory : ZRDFactory::instance();
}

ZRDRegistry &mdlMarlow::registry()
{
    return *objRegistry();
}

std::shared_ptr<ZRDRegistry> mdlMarlow::objRegistry()
{
    if (!m_registry) {
        m_registry = m_options.registryLocation ? std::make_shared<ZRDRegistry>(*m_options.registryLocation)
                                                : std::make_shared<ZRDRegistry>();
    }
    return m_registry;
}

frmMarlow *mdlMarlow::mainWindow() const
{
    return m_mainWindow.get();
}

void mdlMarlow::setMessageHandler(MessageHandler handler)
{
    m_message = std::move(handler);
}

void mdlMarlow::showMessage(const QString &text, MessageIcon icon)
{
    if (m_message) {
        m_message(text, icon);
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::None: boxIcon = QMessageBox::NoIcon; break;
    case MessageIcon::Information: boxIcon = QMessageBox::Information; break;
    case MessageIcon::Exclamation: boxIcon = QMessageBox::Warning; break;
    case MessageIcon::Critical: boxIcon = QMessageBox::Critical; break;
    }
    QMessageBox box(boxIcon, programTitle(), text, QMessageBox::Ok, m_mainWindow.get());
    box.exec();
}

void mdlMarlow::endProgram(int code)
{
    // Ends at once: windows go without their close handlers and nothing
    // further is saved. The caller of Main (or the running event loop)
    // takes it from here.
    m_ended = true;
    m_exitCode = code;
    if (m_handOverTimer)
        m_handOverTimer->stop();
    CloseSplashScreen();
    if (m_mainWindow)
        m_mainWindow->hide();
    objLoader.reset();
    objLocalizer.reset();
    QCoreApplication::exit(code);
}

bool mdlMarlow::EnsureObject(const QString &name, bool present)
{
    if (present)
        return true;
    showMessage(QStringLiteral("Main\nBad or missing ") + name, MessageIcon::Exclamation);
    endProgram(1);
    return false;
}

// ---------------------------------------------------------------------------
// Single instance

bool mdlMarlow::acquireInstanceLock()
{
    // A lock file in the user's data folder marks the running instance. The
    // lock of a process that died is taken over (its process is checked);
    // the age limit is set out of reach, as the instance holds the lock for
    // as long as it runs.
    const QString folder = registry().dataFolder();
    QDir().mkpath(folder);
    m_lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + lockFileName);
    m_lock->setStaleLockTime(std::numeric_limits<int>::max());
    if (m_lock->tryLock(0))
        return true;
    // Only a lock held by a live process counts as another instance; when
    // the folder cannot hold a lock at all there is no way to tell, and the
    // start goes on as the first.
    return m_lock->error() != QLockFile::LockFailedError;
}

bool mdlMarlow::holdsInstanceLock() const
{
    return m_lock && m_lock->isLocked();
}

bool mdlMarlow::recordedInstanceRunning()
{
    const qint32 handle = registry().AppHandle();
    if (handle <= 0)
        return false;
    // The recorded instance runs while its process holds the lock.
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (m_lock && !m_lock->isLocked() && m_lock->getLockInfo(&pid, &hostName, &appName) && pid == handle)
        return true;
    registry().setAppHandle(0);
    return false;
}

// ---------------------------------------------------------------------------
// Start-up

mdlMarlow::StartResult mdlMarlow::Main()
{
    // The program-update copy does the update, starts the program again
    // and takes no part in the rest.
    const QString programFile =
        m_options.programFile.isEmpty() ? QCoreApplication::applicationFilePath() : m_options.programFile;
    const QFileInfo programInfo(programFile);
    if (QString::compare(programInfo.completeBaseName() + QStringLiteral(".EXE"), updateCopyName,
                         Qt::CaseInsensitive) == 0) {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setApplicationDisplayName(programTitle() + QStringLiteral(" Updating"));
        if (programUpdate)
            programUpdate();
        const QString program = programInfo.absolutePath() + QStringLiteral("/Tessel");
        const std::optional<QString> failure = startProgramFile(program);
        if (failure)
            showMessage(*failure, MessageIcon::None);
        return StartResult::UpdateCopy;
    }

    // Another instance runs when its lock is held, or when the recorded
    // instance still holds it; a stale record is cleared.
    bool anotherInstance = !acquireInstanceLock();
    if (recordedInstanceRunning())
        anotherInstance = true;

    // The shared objects, by class name.
    if (!m_options.factory)
        registerLibraries(factory());
    if (!CreateObjectChecked(QStringLiteral("IZRD_Tessel.Localizer"), objLocalizer))
        return StartResult::Ended;
    if (!CreateObjectChecked(QStringLiteral("IZRD_Loader.ZRDLoader"), objLoader))
        return StartResult::Ended;
    objLoader->setProgramPlatform(0);

    // Extra height for large window captions.
    const QString display = registry().GetDisplaySetting();
    intDisplayAllowance = 0;
    if (display == QLatin1String("extra large"))
        intDisplayAllowance += 150;
    else if (display == QLatin1String("large"))
        intDisplayAllowance += 66;
    else if (display == QLatin1String("XPstyle"))
        intDisplayAllowance += 150;

    // The command line: at most one path.
    QString commandLine;
    if (m_options.commandLine) {
        commandLine = m_options.commandLine->trimmed();
    } else {
        const QStringList arguments = QCoreApplication::arguments();
        commandLine = arguments.mid(1).join(QLatin1Char(' ')).trimmed();
    }

    // Early ends, before any window: a missing file ends silently (and so
    // hands nothing over); otherwise a running instance gets the command
    // line.
    if (!commandLine.isEmpty() && !mdlKDFMisc::FileExists(commandLine)) {
        endProgram(1);
        return StartResult::Ended;
    }
    if (anotherInstance) {
        registry().setKDFNotification(commandLine);
        endProgram(0);
        return StartResult::Ended;
    }

    if (registry().ShowSplash())
        ShowSplashScreen();
    if (!InitApplication())
        return StartResult::Ended;
    ShowMainWindow();
    registry().setAppHandle(static_cast<qint32>(QCoreApplication::applicationPid()));

    // The introduction for a start without a file.
    if (commandLine.isEmpty() && registry().ShowIntroduction()) {
        CloseSplashScreen();
        ShowIntroductionAtStart();
    }

    // The file on the command line.
    if (!commandLine.isEmpty() && OpenCommandLineFile(commandLine))
        commandLine.clear(); // a price file: the tip may follow

    if (m_mainWindow)
        m_mainWindow->UpdateMenus();
    CloseSplashScreen();
    if (commandLine.isEmpty() && registry().ShowTipOfTheDay())
        ShowTipOfTheDay();
    return StartResult::Running;
}

std::optional<QString> mdlMarlow::startProgramFile(const QString &program)
{
    if (startProgram)
        return startProgram(program);
    QProcess process;
    process.setProgram(program);
    if (process.startDetached())
        return std::nullopt;
    return process.errorString();
}

bool mdlMarlow::InitApplication()
{
    // The database; the program's own database is created on the first
    // run (owner-only), a database the settings name elsewhere must
    // exist.
    const QString path = registry().DatabaseFile();
    bool opened = false;
    {
        WaitCursor wait;
        const bool ownDatabase = samePath(path, registry().dataFolder() + QLatin1Char('/') + databaseFileName);
        if (ownDatabase)
            QDir().mkpath(QFileInfo(path).absolutePath());
        opened = objLoader
                 && objLoader->Access_blnOpenDatabase(path, ownDatabase ? ZRDDB::OpenMode::CreateIfMissing
                                                                        : ZRDDB::OpenMode::MustExist);
    }
    if (!opened) {
        showMessage(QStringLiteral("Unable to load database. Tessel may be already open.\n") + path,
                    MessageIcon::None);
        endProgram(1);
        return false;
    }

    RunUpdateScript();

    // The modules take the shared objects from this context; the main
    // window is made here.
    WaitCursor wait;
    SetupMainWindow();
    return !m_ended;
}

void mdlMarlow::RunUpdateScript()
{
    runStartupUpdateScript(*this);
}

void mdlMarlow::SetupMainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = std::make_unique<frmMarlow>(*this);
        m_mainWindow->setProgramCaptions(programTitle());
        ApplyFormColors(m_mainWindow.get(), true);
        m_document = std::make_unique<MainWindowDocument>(
            *this, *m_mainWindow, m_options.documentPrompts ? m_options.documentPrompts() : nullptr);
        // The stock study graph, view kind 3; the window owns it.
        m_mainWindow->installView(new GraphView);
        installDatabaseMaintenance(*this, *m_mainWindow);
    }
    frmMarlow &window = *m_mainWindow;
    const double tpp = window.twipsPerPixel() > 0 ? window.twipsPerPixel() : 15.0;

    // The stored position; none (width or height 0): the whole screen.
    float left = 0, top = 0, width = 0, height = 0;
    registry().GetWindowPos(left, top, width, height);
    m_maximiseOnShow = !(width != 0 && height != 0);
    if (!m_maximiseOnShow)
        window.setGeometry(qRound(left / tpp), qRound(top / tpp), qRound(width / tpp), qRound(height / tpp));

    // The panel's share of the window; a stored 0 becomes 0.2.
    sngPanelScale = registry().PanelScale();
    if (sngPanelScale == 0)
        sngPanelScale = 0.2f;

    // Logos of the installed views (paths: the views load them).
    const QString formLogo = registry().FormLogo();
    const QString displayLogo = registry().FormDisplayLogo();
    const QString screenLogo = displayLogo.isEmpty() ? formLogo : displayLogo;
    if (auto *graph = window.hostedViewAs<IGraphView>(ViewTypeConstants::vtGraph)) {
        graph->setStrPrintLogo(formLogo);
        graph->setStrLogo(screenLogo);
    }
    if (auto *checkList = window.hostedViewAs<ICheckListView>(ViewTypeConstants::vtCheckList)) {
        checkList->setStrPrintLogo(formLogo);
        checkList->setStrLogo(screenLogo);
    }
    if (auto *comparison = window.hostedViewAs<IComparisonView>(ViewTypeConstants::vtComparison)) {
        comparison->setStrPrintLogo(formLogo);
        comparison->setStrLogo(screenLogo);
    }
    if (auto *report = window.hostedViewAs<IDOLMReportView>(ViewTypeConstants::vtDOLMReport)) {
        report->setPrintLogoImage(formLogo);
        report->setDisplayLogoImage(displayLogo);
        report->setTempShadeColor(report->GridShadeColor());
    }
    for (ViewTypeConstants kind : {ViewTypeConstants::vtFYNReport, ViewTypeConstants::vtFYNGraph,
                                   ViewTypeConstants::vtDOLMA, ViewTypeConstants::vtDOLMB,
                                   ViewTypeConstants::vtDOLMGraph}) {
        if (auto *sheet = window.hostedViewAs<IPortfolioSheetView>(kind)) {
            sheet->setDisplayLogoImage(displayLogo);
            sheet->setPrintLogoImage(formLogo);
        }
    }

    // Text of the check list and analysis grows on a 640 x 480 screen.
    if (const QScreen *screen = screenOf(&window); screen && screen->size() == QSize(640, 480)) {
        if (auto *checkList = window.hostedViewAs<ICheckListView>(ViewTypeConstants::vtCheckList))
            checkList->setFontFactor(1.5f);
        if (auto *analysis = window.hostedViewAs<IAnalysisView>(ViewTypeConstants::vtAnalysis))
            analysis->setFontFactor(1.5f);
    }

    // The start page: pale yellow, with its picture.
    if (auto *mainPage = window.hostedViewAs<IMainPageView>(ViewTypeConstants::vtMainPage)) {
        mainPage->setBackColor(0xE1FFFF);
        const QPixmap picture(registry().MainPageImage());
        if (!picture.isNull())
            mainPage->setBackgroundImage(picture);
    }
}

void mdlMarlow::ShowMainWindow()
{
    if (!m_mainWindow)
        return;
    frmMarlow &window = *m_mainWindow;
    window.LayoutMainWindow(0);
    if (m_maximiseOnShow) {
        // Fill the work area first: without a window manager (or with one
        // that ignores the request) a maximise alone leaves the window at
        // its minimum size.
        if (const QScreen *screen = screenOf(&window))
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    }
    else
        window.show();
    window.ApplyUserLevelLayout();
    if (m_document)
        m_document->document().BuildRecentMenu();

    // From now on a second start's hand-over is taken.
    if (!m_handOverTimer) {
        m_handOverTimer = new QTimer(this);
        m_handOverTimer->setInterval(handOverIntervalMs);
        connect(m_handOverTimer, &QTimer::timeout, this, &mdlMarlow::CheckHandOver);
    }
    m_handOverTimer->start();
}

bool mdlMarlow::handOverPolling() const
{
    return m_handOverTimer && m_handOverTimer->isActive();
}

// ---------------------------------------------------------------------------
// Form helpers

void mdlMarlow::ApplyFormColors(QWidget *form, bool blnFormOnly)
{
    if (!form)
        return;
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    if (!blnFormOnly) {
        const auto children = form->findChildren<QWidget *>();
        for (QWidget *child : children) {
            QPalette palette = child->palette();
            const bool textBox = qobject_cast<QLineEdit *>(child) || qobject_cast<QTextEdit *>(child)
                                 || qobject_cast<QPlainTextEdit *>(child) || qobject_cast<QComboBox *>(child)
                                 || qobject_cast<QListView *>(child);
            if (textBox) {
                palette.setColor(QPalette::Base, Qt::white);
                palette.setColor(QPalette::Text, Qt::blue);
            } else if (qobject_cast<QCheckBox *>(child)) {
                palette.setColor(QPalette::Window, Qt::white);
                palette.setColor(QPalette::WindowText, Qt::black);
            } else {
                palette.setColor(QPalette::Window, buttonFace);
                palette.setColor(QPalette::Button, buttonFace);
                palette.setColor(QPalette::WindowText, Qt::black);
                palette.setColor(QPalette::ButtonText, Qt::black);
            }
            child->setPalette(palette);
        }
    }
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, buttonFace);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
}

QRectF mdlMarlow::GetClampedFormPosition(const QRectF &form, const QSizeF &screenTwips)
{
    double left = form.left();
    double top = form.top();
    double width = form.width();
    double height = form.height();
    const double screenWidth = screenTwips.width();
    const double screenHeight = screenTwips.height();
    const bool haveWidth = screenWidth > 0;
    const bool haveHeight = screenHeight > 0;
    if (left < 0)
        left = 0;
    if (haveWidth && left + width > screenWidth)
        left = screenWidth - width;
    if (top < 0)
        top = 0;
    if (haveHeight && top + height > screenHeight)
        top = screenHeight - height;
    if (haveWidth && width <= 0)
        width = screenWidth - left;
    if (haveHeight && height <= 0)
        height = screenHeight - top;
    return QRectF(left, top, width, height);
}

QRectF mdlMarlow::GetClampedFormPosition(const QWidget *form)
{
    if (!form)
        return QRectF();
    const QScreen *screen = screenOf(form);
    const double tpp = twipsPerPixelOf(screen);
    const QRect box = form->geometry();
    const QRectF twips(box.x() * tpp, box.y() * tpp, box.width() * tpp, box.height() * tpp);
    const QSizeF screenTwips = screen ? QSizeF(screen->geometry().width() * tpp, screen->geometry().height() * tpp)
                                      : QSizeF();
    return GetClampedFormPosition(twips, screenTwips);
}

// ---------------------------------------------------------------------------
// Splash, introduction, tip

void mdlMarlow::ShowSplashScreen()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QPixmap picture(registry().SplashImage());
    if (picture.isNull())
        return; // no picture, no splash window
    m_splash = std::make_unique<frmSplash>(picture);
    m_splash->show();
    // On the screen before the long initialisation starts.
    m_splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void mdlMarlow::CloseSplashScreen()
{
    m_splash.reset();
}

bool mdlMarlow::isSplashShown() const
{
    return m_splash != nullptr;
}

void mdlMarlow::ShowIntroductionAtStart()
{
    if (!introductionWindow || !objLocalizer)
        return;
    IMessageCenter *messageCenter = m_mainWindow ? m_mainWindow->messageCenter() : nullptr;
    std::optional<qint32> rememberedPage;
    if (registry().UserMode() == 0 && messageCenter) {
        rememberedPage = messageCenter->CurrentPage();
        messageCenter->setCurrentPage(introductionPage);
    }
    const bool showAgain = introductionWindow(*objLocalizer, registry().UserMode());
    // Leaving the box ticked writes nothing.
    if (!showAgain)
        registry().setShowIntroduction(false);
    if (registry().UserMode() == 0 && rememberedPage && messageCenter)
        messageCenter->setCurrentPage(*rememberedPage);
}

void mdlMarlow::ShowTipOfTheDay()
{
    if (tipWindow && objLoader && objLocalizer)
        tipWindow(*objLoader, *objLocalizer, registry());
}

// ---------------------------------------------------------------------------
// Hand-over

bool mdlMarlow::OpenCommandLineFile(const QString &path)
{
    const QString extension = mdlKDFMisc::GetFileExtension(path);
    const QString separator = QStringLiteral("|");
    if (mdlKDFMisc::IsInDelimitedList(extension, registry().DataFileAssociations(), separator)) {
        if (openCompanyFile)
            openCompanyFile(path);
        return false;
    }
    if (mdlKDFMisc::IsInDelimitedList(extension, registry().PriceFileAssociations(), separator)) {
        CloseSplashScreen();
        if (updateFromPriceFile)
            updateFromPriceFile(path);
        return true;
    }
    return false;
}

void mdlMarlow::CheckHandOver()
{
    // A modal window may hold the current company (data entry, notes,
    // print): the hand-over waits until it is closed.
    if (m_handOverBusy || m_ended || QApplication::activeModalWidget())
        return;
    const QString text = registry().KDFNotification();
    if (text.isEmpty())
        return;

    struct Busy {
        bool &flag;
        explicit Busy(bool &f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(m_handOverBusy);

    if (m_mainWindow) {
        if (m_mainWindow->isMinimized())
            m_mainWindow->showNormal();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
    // Taken before it is acted on, so a failure does not repeat it.
    registry().setKDFNotification(QString());
    OpenCommandLineFile(text);
    if (m_mainWindow)
        m_mainWindow->UpdateMenus();
    emit handOverTaken(text);
}

// ---------------------------------------------------------------------------
// Shut-down

bool mdlMarlow::CloseApplication()
{
    // The documents, each with its save prompt; Cancel keeps running
    // with the view as it was.
    const ViewTypeConstants remembered = ActiveView;
    if (m_document && !m_document->document().CompanyClose(true, false, false)) {
        ActiveView = remembered;
        return false;
    }

    // Position and panel scale (a minimised window keeps the stored
    // position).
    if (m_mainWindow && !m_mainWindow->isMinimized()) {
        const QRectF box = GetClampedFormPosition(m_mainWindow.get());
        registry().SetWindowPos(float(box.left()), float(box.top()), float(box.width()), float(box.height()));
    }
    registry().setPanelScale(sngPanelScale);

    // No hand-over is taken any more.
    if (m_handOverTimer)
        m_handOverTimer->stop();

    // The shared objects go. The settings object stays: the window's
    // modules hold it by reference, and a new one would read the same
    // store.
    objCurrentCompany.reset();
    objLoader.reset();
    objLocalizer.reset();
    objProgressMeter.reset();

    // Every other window, then the main window (unless its close request
    // is what runs this).
    CloseSplashScreen();
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window != m_mainWindow.get() && window->isVisible())
                window->close();
        }
    }
    if (m_mainWindow && !m_closing)
        m_mainWindow->close();
    return true;
}

bool mdlMarlow::Form_QueryUnload()
{
    if (m_closing)
        return true; // the window is already closing
    m_closing = true;
    if (!CloseApplication()) {
        m_closing = false;
        return false;
    }
    if (!strPendingUpdate.isEmpty())
        startProgramFile(strPendingUpdate); // a failure is not reported
    m_ended = true;
    QCoreApplication::exit(0);
    return true;
}
