// The smaller commands on the current company: notes, mail, dropped files,
// the estimates note, the saving progress window and printing.

#include "mdlDocument.h"

#include "FileCause.h"
#include "HandOverQueue.h"
#include "HandedFiles.h"
#include "MailHandOver.h"

#include "Localizer.h"
#include "VB.h"
#include "ViewInterfaces.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "clsProgressMeter.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscShell.h"
#include "PrintJob.h"
#include "RegistryStore.h"
#include "ProgramContext.h"
#include "zrdLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUrl>

namespace {

bool holdsOwnCompanyCopy(int kind)
{
    switch (kind) {
    case 2: case 3: case 4: case 5: case 23: case 24: case 26: case 27: case 28:
        return true;
    default:
        return false;
    }
}

// The ticker symbol as a plain file name: characters that could leave the
// folder or mean something to a shell become "_"; blanks stay, so a symbol
// with a trailing blank keeps it before the full stop.
QString plainFileStem(const QString &symbol)
{
    QString stem;
    stem.reserve(symbol.size());
    for (const QChar ch : symbol) {
        const bool plain = ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('_')
                           || ch == QLatin1Char('.') || ch == QLatin1Char(' ');
        stem += plain ? ch : QLatin1Char('_');
    }
    // No hidden files and nothing that names a folder ("." or "..").
    while (stem.startsWith(QLatin1Char('.')))
        stem.replace(0, 1, QLatin1Char('_'));
    if (stem.trimmed().isEmpty())
        stem = QStringLiteral("company");
    return stem;
}

} // namespace

// ---------------------------------------------------------------------------
// Notes

void mdlDocument::ShowCompanyNotes()
{
    if (!IsCompanyOpen()) {
        m_host.PromptNoCompany();
        return;
    }
    const int view = activeView();
    // The view's copy carries judgements not yet handed back: edit that one.
    if (holdsOwnCompanyCopy(view)) {
        if (auto fromView = m_host.viewCompany(view))
            m_ctx.objCurrentCompany = fromView;
    }
    if (!IsCompanyOpen())
        return;

    ZRDCompany &company = *m_ctx.objCurrentCompany;
    QString title = company.strName;
    if (!company.strSymbol.isEmpty())
        title += QStringLiteral(" (") + company.strSymbol + QStringLiteral(")");
    title = trimBlanks(title);

    QString notes = company.strNotes;
    bool changed = false;
    const bool accepted = m_prompts.editNotes(title, notes, changed);
    if (!accepted || !changed)
        return;

    company.strNotes = notes;
    m_ctx.blnCompanyDirty = true;
    if (holdsOwnCompanyCopy(view))
        m_host.setViewCompany(view, m_ctx.objCurrentCompany);
}

// ---------------------------------------------------------------------------
// Mail

void mdlDocument::EmailCompanyDatafile(enumDataFile intFileKind)
{
    if (!IsCompanyOpen())
        return;
    // The view's unsaved judgements belong in the mailed file.
    m_host.SyncView(activeView(), false);
    ZRDCompany &company = *m_ctx.objCurrentCompany;

    if (trimBlanks(company.strName).isEmpty() || trimBlanks(company.strSymbol).isEmpty()) {
        message(QStringLiteral("In order to send the company datafile as an e-mail attachment, the company ticker "
                               "symbol and name cannot be blank.\r\nPlease ensure that the company name and ticker "
                               "symbol are entered and try again."),
                DocumentPrompts::Exclamation, programTitle());
        return;
    }
    const bool own = intFileKind == enumDataFile::idZRD;
    if (!own && intFileKind != enumDataFile::idKDF)
        return;
    // The recipient must be able to open what is sent.
    if (!prepareExchangeFile(intFileKind))
        return;

    // A private folder (owner only) instead of the shared temporary folder:
    // nobody else can place or swap the file the mail program attaches. It
    // stays while the program runs, as the mail program may read the file
    // only when the message is sent, and is removed with everything in it
    // when the program ends.
    if (!m_mailFolder || !m_mailFolder->isValid())
        m_mailFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Tessel-mail-XXXXXX"));
    if (!m_mailFolder->isValid()) {
        exchangeFileNotWritten(own, QDir::tempPath(),
                               fileUseCause(QDir::tempPath() + QStringLiteral("/Tessel-mail"), FileUse::WriteFolder));
        return;
    }
    const QString path = QDir(m_mailFolder->path())
                             .filePath(plainFileStem(company.strSymbol) + (own ? QStringLiteral(".SDF")
                                                                                : QStringLiteral(".KDF")));
    bool written = false;
    {
        if (m_ctx.objLoader) {
            written = own ? m_ctx.objLoader->ZRD_Update(company, path)
                          : m_ctx.objLoader->KDF_Update(company, path);
        }
    }
    if (!written) {
        exchangeFileNotWritten(own, path, m_ctx.objLoader ? m_ctx.objLoader->lastFileCause() : QString());
        return;
    }
    m_lastMailFile = path;

    const QString subject = QStringLiteral("Company datafile for ") + company.strName + QStringLiteral(" (")
                            + company.strSymbol + QStringLiteral(")");
    const DocumentPrompts::StartResult started = MailHandOver::start(m_prompts, subject, QString(), path);
    if (started != DocumentPrompts::StartResult::Started)
        message(MailHandOver::failureText(started, path), DocumentPrompts::Exclamation);
}

// ---------------------------------------------------------------------------
// Dropped files

void mdlDocument::AcceptDroppedFile(const QMimeData *objData)
{
    if (!objData || !objData->hasUrls())
        return;
    QString path;
    for (const QUrl &url : objData->urls()) {
        if (url.isLocalFile()) {
            path = url.toLocalFile();
            break;
        }
    }
    if (path.isEmpty())
        return;

    ZRDRegistry &settings = registry();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        m_host.RestoreAndRaise();
        message(QStringLiteral("Bad or missing ") + QDir::toNativeSeparators(path), DocumentPrompts::Exclamation);
        return;
    }

    // The program's own files are known before the extension: its
    // library or its update script's log goes to the hand-over too, whose
    // poll shows it (read-only) and reads nothing, as for a second start.
    if (HandedFiles::kindOf(path, settings) != HandedFiles::Kind::Other) {
        // The hand-over poll opens a data file, imports a price file or
        // shows a file of the program's own, in its turn after the files
        // second starts handed over before it. The settings keep it for
        // this run even when their file cannot take it; only a lock in the
        // way (the hand-over's, or the settings' own) keeps it out.
        const HandOverQueue::Handed handed = HandOverQueue(settings).hand(path);
        if (handed.ticket == 0) {
            const QString lock = handed.problem.isEmpty()
                                     ? QStringLiteral("\nThe settings' lock file cannot be taken:\n")
                                           + settings.store().lockProblem()
                                     : QStringLiteral("\nThe hand-over's lock file cannot be taken:\n") + handed.problem;
            m_host.RestoreAndRaise();
            message(QStringLiteral("The file dropped cannot be opened now:\n") + QDir::toNativeSeparators(path) + lock
                        + QStringLiteral("\nDrop the file again in a moment."),
                    DocumentPrompts::Exclamation);
        }
        return;
    }
    // A file of another kind hands nothing over, and leaves what other
    // starts handed over waiting.
    m_host.RestoreAndRaise();
    message(HandedFiles::refusal(path, settings), DocumentPrompts::Exclamation);
}

// ---------------------------------------------------------------------------
// Estimates note

QString mdlDocument::BuildEstimatesNote(const ZRDCompany *objCompany, const Localizer *localizer)
{
    if (!objCompany)
        return QString();
    const ZRDCompany &c = *objCompany;
    const QLocale locale;
    auto label = [&](int id, const char *fallback) {
        const QString text = QString::fromLatin1(fallback);
        return localizer ? localizer->LoadString(id, text) : text;
    };
    auto twoDecimals = [&](float value) { return locale.toString(double(value), 'f', 2); };

    QString note;
    auto addNumber = [&](float value, int id, const char *fallback, const QString &shown) {
        if (value != 0.0f)
            note += label(id, fallback) + QLatin1Char(' ') + shown + QLatin1Char(' ');
    };
    auto addText = [&](const QString &value, int id, const char *fallback) {
        if (!value.isEmpty())
            note += label(id, fallback) + QLatin1Char(' ') + trimBlanks(value) + QLatin1Char(' ');
    };
    addNumber(c.sngEPSNextYearEst, 300, "Next Yr EPS Est:", locale.toCurrencyString(double(c.sngEPSNextYearEst)));
    addNumber(c.sngEPSACE5YrEst, 301, "ACE 5Yr EPS Est:", locale.toCurrencyString(double(c.sngEPSACE5YrEst)));
    addNumber(c.sngEPSACE5YrProjGr, 302, "ACE 5Yr Proj. EPS Growth:",
              locale.toString(double(c.sngEPSACE5YrProjGr) * 100.0, 'f', 2) + locale.percent());
    addNumber(c.sngSPRating, 303, "S&P Rating:", vb::formatSingle(c.sngSPRating, QStringLiteral("0")));
    addNumber(c.sngSplitRatio, 304, "Split ratio:", twoDecimals(c.sngSplitRatio));
    addText(c.strVLPage, 305, "VL Page:");
    addText(c.strVLFinRating, 306, "VL Fin Rating:");
    addText(c.strVLTimeliness, 307, "VL Timeliness:");
    addText(c.strVLSafety, 308, "VL Safety:");

    note = trimBlanks(note);
    if (note.isEmpty())
        return QString();
    if (trimBlanks(c.strNotes).contains(note, Qt::CaseInsensitive))
        return QString();
    return trimBlanks(c.strNotes + QLatin1Char(' ') + note);
}

// ---------------------------------------------------------------------------
// Saving progress window

void mdlDocument::ShowProgressMeter(bool blnShow)
{
    if (!blnShow) {
        m_ctx.objProgressMeter.reset();
        return;
    }
    if (!m_ctx.objProgressMeter)
        m_ctx.objProgressMeter = std::make_shared<clsProgressMeter>();
    m_ctx.objProgressMeter->Show(programTitle(), text(129, QStringLiteral("Saving data please wait....")), false, 0,
                                 m_host.ownerWindow(), false);
}

// ---------------------------------------------------------------------------
// Printing

bool mdlDocument::SelectPrinter()
{
    if (!m_ctx.prnPrintTarget)
        m_ctx.prnPrintTarget = std::make_shared<QPrinter>(QPrinter::HighResolution);
    int copies = 1;
    if (!m_prompts.selectPrinter(*m_ctx.prnPrintTarget, copies))
        return false;
    m_ctx.intPrintCopies = qMax(1, copies);
    // Each copy is one print call of the view; the printer must not multiply
    // them again.
    m_ctx.prnPrintTarget->setCopyCount(1);
    return true;
}

bool mdlDocument::PrintViews(bool blnCurrentView)
{
    if (!m_ctx.prnPrintTarget)
        m_ctx.prnPrintTarget = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!blnCurrentView)
        return m_host.ShowPrintSelection(*m_ctx.prnPrintTarget);
    // The printed form shows the view's unsaved changes, and the company
    // stays marked changed.
    m_host.SyncView(activeView(), false);
    if (!SelectPrinter())
        return false;
    const int view = activeView();
    // The copies are one document, so that a PDF file holds them all.
    PrintJob job(*m_ctx.prnPrintTarget);
    for (int copy = 1; copy <= m_ctx.intPrintCopies; ++copy) {
        // A view without a printed form, or a printer that refused the
        // page: the remaining copies would fail the same way.
        if (!m_host.PrintView(view, *m_ctx.prnPrintTarget))
            return false;
    }
    return job.finish();
}
