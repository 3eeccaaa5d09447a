#include "mdlDocument.h"

#include "OwnFiles.h"
#include "WaitCursor.h"

#include "DocumentCompanies.h"
#include "ExchangeReplace.h"
#include "ExchangeSaveCheck.h"
#include "Localizer.h"
#include "VB.h"
#include "ViewInterfaces.h"
#include "ZRDCloneCompany.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "clsProgressMeter.h"
#include "ProgramContext.h"
#include "TypedLookupNames.h"
#include "mdlOption.h"
#include "zrdLoader.h"

#include <QScopedValueRollback>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Parks a beginner's message-center page on 0 while a company dialog is
// open and puts it back whatever the dialog's outcome.
class ParkedMessagePage
{
public:
    ParkedMessagePage(DocumentHost &host, bool beginner)
        : m_host(host), m_active(beginner)
    {
        if (m_active) {
            m_page = m_host.messageCenterPage();
            m_host.setMessageCenterPage(0);
        }
    }
    ~ParkedMessagePage()
    {
        if (m_active)
            m_host.setMessageCenterPage(m_page);
    }
    ParkedMessagePage(const ParkedMessagePage &) = delete;
    ParkedMessagePage &operator=(const ParkedMessagePage &) = delete;

private:
    DocumentHost &m_host;
    bool m_active;
    int m_page = 0;
};

bool isCompanyViewKind(int kind)
{
    switch (kind) {
    case 2: case 3: case 4: case 5: case 23: case 24: case 26: case 27:
        return true;
    default:
        return false;
    }
}

// The exchange format of a data file, by its extension as the readers and
// writers take it: SDF the own format, anything else KDF.
enumDataFile fileFormatOf(const QString &path)
{
    return QFileInfo(path).suffix().toUpper() == QLatin1String("SDF") ? enumDataFile::idZRD : enumDataFile::idKDF;
}

// The whole number of an identifier text (its leading number, halves to even).
qint32 identifierOf(const QString &text)
{
    return vb::clng(vb::val(text)).value_or(0);
}

} // namespace

mdlDocument::mdlDocument(ProgramContext &context, DocumentHost &host, DocumentPrompts &prompts)
    : m_ctx(context), m_host(host), m_prompts(prompts)
{
}

mdlDocument::~mdlDocument()
{
    if (m_attached) {
        m_ctx.openCompanyFile = nullptr;
    }
}

void mdlDocument::attach()
{
    m_attached = true;
    m_ctx.openCompanyFile = [this](const QString &path) {
        OpenHandedOverFile(path);
        return IsCompanyOpen();
    };
}

QString mdlDocument::programTitle()
{
    return ProgramContext::programTitle();
}

QString mdlDocument::trimBlanks(const QString &value)
{
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && value.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && value.at(last - 1) == QLatin1Char(' '))
        --last;
    return value.mid(first, last - first);
}

ZRDRegistry &mdlDocument::registry()
{
    return m_ctx.registry();
}

QString mdlDocument::text(int id, const QString &fallback) const
{
    return m_ctx.objLocalizer ? m_ctx.objLocalizer->LoadString(id, fallback) : fallback;
}

int mdlDocument::activeView() const
{
    return toInt(m_ctx.ActiveView);
}

int mdlDocument::previousView() const
{
    return toInt(m_ctx.PreviousView);
}

void mdlDocument::setActiveView(int kind)
{
    m_ctx.ActiveView = toViewKind(kind);
}

void mdlDocument::setPreviousView(int kind)
{
    m_ctx.PreviousView = toViewKind(kind);
}

int mdlDocument::message(const QString &messageText, int type, const QString &caption)
{
    return m_prompts.messageBox(messageText, type, caption.isEmpty() ? programTitle() : caption);
}

QString mdlDocument::companyPromptTitle() const
{
    if (m_ctx.objCurrentCompany && !m_ctx.objCurrentCompany->strName.isEmpty())
        return m_ctx.objCurrentCompany->strName;
    return programTitle();
}

int mdlDocument::askSaveCompany()
{
    return m_prompts.messageBox(text(359, QStringLiteral("Company information has changed. Save changes?")),
                                DocumentPrompts::YesNoCancel | DocumentPrompts::Question, companyPromptTitle());
}

bool mdlDocument::IsCompanyOpen() const
{
    return m_ctx.objCurrentCompany != nullptr;
}

// ---------------------------------------------------------------------------
// New company

void mdlDocument::NewCompanyObject(std::shared_ptr<ZRDCompany> &company)
{
    m_ctx.blnCompanyDirty = false;
    m_ctx.strCompanyStoredName.clear();
    company = std::make_shared<ZRDCompany>();
    mdlOption::SetNewCompanyDefaults(registry(), company.get());
    m_host.ResetViewLoadFlags();
}

bool mdlDocument::NewCompanyCommand(int intView)
{
    // The old company goes through its save prompt first, whichever road
    // asked for the new one: a new company never silently replaces changes.
    if (IsCompanyOpen() && !CompanyClose(true, false, false)) {
        m_host.UpdateMenus();
        return false;
    }
    const int view = (intView == 2 || intView == 3) ? intView : m_host.GetDefaultCompanyView();
    bool made = false;
    if (registry().UserMode() != 0 || !m_host.guidePagesAvailable()) {
        NewCompanyObject(m_ctx.objCurrentCompany);
        // A new company counts as changed at once, so closing it asks first.
        m_ctx.blnCompanyDirty = true;
        setCompanyFile(QString(), false, false);
        m_host.ShowView(view, false);
        m_host.EditViewData(1, 1);
        made = true;
    } else {
        registry().setShowDataEntry(true);
        made = OpenCurrentCompany(true, QString(), false, 0);
        if (made)
            m_host.ShowView(view, true);
    }
    m_host.UpdateMenus();
    return made;
}

// ---------------------------------------------------------------------------
// Open

bool mdlDocument::loadCompanyFromFile(const QString &path, std::shared_ptr<ZRDCompany> &company)
{
    if (!m_ctx.objLoader)
        return false;
    WaitCursor busy;
    if (!DocumentCompanies::readDataFile(*m_ctx.objLoader, path, *company))
        return false;
    if (fileFormatOf(path) == enumDataFile::idZRD)
        return true;
    // The older format carries no notes; its estimates become the note.
    const QString note = BuildEstimatesNote(company.get(), m_ctx.objLocalizer.get());
    if (!note.isEmpty())
        company->strNotes = note;
    return true;
}

bool mdlDocument::OpenCurrentCompany(bool blnNew, const QString &strFile, bool blnStartPageChoice,
                                     qint32 lngCompanyID)
{
    return openCompany(blnNew, strFile, blnStartPageChoice, lngCompanyID, std::nullopt);
}

bool mdlDocument::openCompany(bool blnNew, const QString &strFile, bool blnStartPageChoice, qint32 lngCompanyID,
                              std::optional<qint32> recentFileKey)
{
    // 1. The open company comes back from its view and is offered for saving.
    if (IsCompanyOpen()) {
        m_host.SyncView(activeView(), false);
        // The question is about the company, so the company is saved,
        // whichever document's view is in front.
        if (m_ctx.blnCompanyDirty && !offerToSaveCompany())
            return false;
        AddCurrentCompanyToRecent();
    }

    WaitCursor busy;
    QString file = strFile;
    qint32 id = lngCompanyID;

    // 3. Nothing named: the user picks in the company dialog.
    if (file.isEmpty() && !blnNew && id == 0) {
        QStringList ids;
        QStringList files;
        bool chosen = false;
        {
            ParkedMessagePage parked(m_host, registry().UserMode() == 0);
            chosen = RunCompanyDialog(CompanyDialogMode::Open, false, ids, files, 0, blnStartPageChoice);
        }
        if (!chosen)
            return false;
        file = files.value(0);
        id = identifierOf(ids.value(0));
        // A confirmed dialog without a choice opens nothing.
        if (file.isEmpty() && id <= 0)
            return false;
    }

    // 5. A named file must exist; a path written with doubled backslashes
    //    is tried with single ones.
    QString resolvedFile;
    if (!file.isEmpty()) {
        QString candidate = file;
        if (!QFileInfo(candidate).isFile()) {
            candidate.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        }
        if (QFileInfo(candidate).isFile()) {
            resolvedFile = candidate;
        } else {
            busy.restore();
            message(QStringLiteral("Main\rBad or missing ") + file, DocumentPrompts::Exclamation);
            if (id == 0)
                return false;
        }
    }

    // 6-9. The new company is made and filled before the open one is closed,
    //      so that a failure leaves the open company as it was.
    std::shared_ptr<ZRDCompany> fresh = std::make_shared<ZRDCompany>();
    mdlOption::SetNewCompanyDefaults(registry(), fresh.get());
    bool dirty = false;
    bool fromFile = false;
    if (blnNew) {
        dirty = true;
    } else if (id > 0) {
        const bool found = m_ctx.objLoader && m_ctx.objLoader->Access_Get(id, QString(), QString(), *fresh);
        if (!found || fresh->lngCompanyID == 0) {
            // Which company and why, as every document that loads companies
            // says it; the cause is taken before anything else is read. A
            // company that is there but does not read stays in the recent
            // files (a restored backup reads it again); a missing one goes.
            const QString cause = m_ctx.objLoader ? DocumentCompanies::readCause(*m_ctx.objLoader) : QString();
            const QString why =
                m_ctx.objLoader ? DocumentCompanies::unreadText(*m_ctx.objLoader, QString::number(id),
                                                                m_ctx.objLocalizer.get())
                                : DocumentCompanies::unreadRecordText(QStringLiteral("CompanyID"), id, QString(),
                                                                      QString(), m_ctx.objLocalizer.get());
            if (cause.isEmpty())
                AddRecentEntry(QString(), id, false, false);
            busy.restore();
            message(why, DocumentPrompts::Exclamation);
            return false;
        }
    } else if (!resolvedFile.isEmpty()) {
        if (!loadCompanyFromFile(resolvedFile, fresh)) {
            busy.restore();
            message(m_ctx.objLoader ? DocumentCompanies::unreadFileText(*m_ctx.objLoader, resolvedFile)
                                    : QStringLiteral("Main\rBad or missing ") + resolvedFile,
                    DocumentPrompts::Exclamation);
            return false;
        }
        if (fresh->strSymbol.isEmpty() || fresh->strExchange.isEmpty()) {
            busy.restore();
            message(DocumentCompanies::invalidFileText(resolvedFile, fresh->strSymbol.isEmpty()
                                                      ? QStringLiteral("The file names no ticker symbol.")
                                                      : QStringLiteral("The file names no exchange.")),
                    DocumentPrompts::Exclamation);
            return false;
        }
        // The library's record of an older copy: the company keeps its key
        // while that record is still the company of this symbol (a key
        // reused by another company is never written over).
        if (recentFileKey.value_or(0) > 0 && m_ctx.objLoader
            && DocumentCompanies::storedUnderSymbol(*m_ctx.objLoader, *recentFileKey, fresh->strSymbol))
            fresh->lngCompanyID = *recentFileKey;
        // A company read from a file counts as changed until it is saved.
        dirty = true;
        fromFile = true;
    } else {
        return false;
    }

    // 4. The old company is closed; it was offered for saving above. Its
    //    view stays up for the company that takes its place, which the
    //    caller shows next.
    if (IsCompanyOpen()) {
        m_ctx.blnCompanyDirty = false;
        const QScopedValueRollback replacing(m_replacing, true);
        if (!CompanyClose(true, false, false)) {
            busy.restore();
            message(QStringLiteral("mdlMarlow_CompanyClose(True, False, False) = False"), DocumentPrompts::OKOnly);
            return false;
        }
    }

    m_ctx.objCurrentCompany = fresh;
    m_ctx.blnCompanyDirty = dirty;
    m_ctx.strCompanyStoredName = blnNew ? QString() : fresh->strName;
    m_host.ResetViewLoadFlags();
    // The file the company came from; a database or new company has none,
    // so that no earlier file is offered as the save target. A file opened
    // is the user's, however it was written: its Save asks. One the recent
    // files list as a company's newest copy stays listed so.
    setCompanyFile(fromFile ? resolvedFile : QString(), false, fromFile && recentFileKey.has_value());
    // The company as the file gave it: saved over a stored company, it
    // keeps what the file's format cannot hold.
    if (fromFile) {
        m_ctx.objCompanyAsRead = ZRDCloneCompany().CloneZRDCompany(*fresh);
        m_ctx.CompanyReadFormat = fileFormatOf(resolvedFile);
    }

    // 10. Into the current view (normally the start page: nothing to load).
    m_host.SyncView(activeView(), true);
    return true;
}

bool mdlDocument::OpenHandedOverFile(const QString &path)
{
    const bool opened = OpenCurrentCompany(false, path, true, 0);
    if (opened)
        m_host.ShowView(m_host.GetDefaultCompanyView(), true);
    m_host.UpdateMenus();
    return opened;
}

// ---------------------------------------------------------------------------
// Save

mdlDocument::SavedDocument mdlDocument::documentToSave()
{
    const int view = activeView();
    const bool companyOpen = IsCompanyOpen();
    if (view == 8 || (view == 7 && !companyOpen && m_host.IsComparisonOpen()))
        return SavedDocument::Comparison;
    if (view == 29 || (view == 7 && !companyOpen && m_host.IsDOLMReportOpen()))
        return SavedDocument::DOLMReport;
    return SavedDocument::Company;
}

bool mdlDocument::SaveCompanyCommand(bool blnSaveAs)
{
    switch (documentToSave()) {
    case SavedDocument::Comparison:
        return m_host.SaveComparison(blnSaveAs);
    case SavedDocument::DOLMReport:
        return m_host.SaveDOLMReport(blnSaveAs);
    case SavedDocument::Company:
        break;
    }
    return SaveCompany(blnSaveAs);
}

bool mdlDocument::SaveNeedsLibrary(bool blnSaveAs)
{
    switch (documentToSave()) {
    case SavedDocument::Comparison:
        return m_host.IsComparisonOpen();
    case SavedDocument::DOLMReport:
        return m_host.IsDOLMReportOpen();
    case SavedDocument::Company:
        break;
    }
    return IsCompanyOpen() && !blnSaveAs && companySaveNeedsLibrary();
}

bool mdlDocument::companySaveNeedsLibrary() const
{
    const ZRDCompany *company = m_ctx.objCurrentCompany.get();
    return company && !company->strName.isEmpty() && !company->strSymbol.isEmpty() && company->lngCompanyID != 0
           && companyFileWhileRefused().isEmpty();
}

QString mdlDocument::companyFileWhileRefused() const
{
    // The company keeps its key in the library (its row there is the older
    // copy): once the library takes writes again, a plain Save goes there.
    if (!m_ctx.blnCompanyFileForLibrary || m_ctx.strCompanyFile.isEmpty() || m_ctx.libraryWriteRefusal().isEmpty())
        return QString();
    return m_ctx.strCompanyFile;
}

void mdlDocument::setCompanyFile(const QString &path, bool forLibrary, bool newest)
{
    // A company saved to a file still came from the file it was read from.
    if (path.isEmpty())
        m_ctx.objCompanyAsRead.reset();
    m_ctx.strCompanyFile = path;
    m_ctx.blnCompanyFileForLibrary = forLibrary && !path.isEmpty();
    m_ctx.blnCompanyFileNewest = (forLibrary || newest) && !path.isEmpty();
}

bool mdlDocument::saveRefusedByLibrary(const QString &refusal, bool offerFile)
{
    // The notice of a damage just found says it all, the way out included.
    if (m_ctx.tellLibraryDamage())
        return false;
    if (!offerFile) {
        message(refusal + QStringLiteral("\r\rNothing was saved."), DocumentPrompts::Exclamation);
        return false;
    }
    if (message(refusal + QStringLiteral("\r\rSave the company to a data file instead?"),
                DocumentPrompts::YesNo | DocumentPrompts::Exclamation)
        != DocumentPrompts::Yes)
        return false;
    return SaveCompany(true);
}

bool mdlDocument::offerToSaveCompany()
{
    QString refusal = companySaveNeedsLibrary() ? m_ctx.libraryWriteRefusal() : QString();
    if (refusal.isEmpty()) {
        const int answer = askSaveCompany();
        if (answer == DocumentPrompts::Cancel)
            return false;
        if (answer != DocumentPrompts::Yes)
            return true;
        saveCompany(false, false);
        if (!m_ctx.blnCompanyDirty)
            return true;
        // A library that refused this very save (SQLite found it read-only,
        // its check found it damaged, its file was found moved or replaced)
        // leaves what it leaves any refused save: a data file, no save, or
        // staying.
        refusal = m_ctx.libraryWriteRefusal();
        if (refusal.isEmpty())
            return false;
    }
    // What can still be done: a data file, no save, or staying.
    m_ctx.tellLibraryDamage();
    const int answer = m_prompts.messageBox(
        refusal + QStringLiteral("\r\rCompany information has changed. Save the changes to a data file?"),
        DocumentPrompts::YesNoCancel | DocumentPrompts::Exclamation, companyPromptTitle());
    if (answer == DocumentPrompts::Cancel)
        return false;
    if (answer == DocumentPrompts::Yes) {
        SaveCompany(true);
        return !m_ctx.blnCompanyDirty;
    }
    return true;
}

bool mdlDocument::SaveCompany(bool blnSaveAs)
{
    return saveCompany(blnSaveAs, true);
}

bool mdlDocument::saveCompany(bool blnSaveAs, bool refusalOffersFile)
{
    if (!IsCompanyOpen())
        return false;
    m_host.SyncView(activeView(), false);
    ZRDCompany &company = *m_ctx.objCurrentCompany;

    // A company already written to a data file for want of the library
    // is saved there again, as its own file: no question, no window (also
    // one the library never held).
    const QString refusal = m_ctx.libraryWriteRefusal();
    const QString own = blnSaveAs ? QString() : companyFileWhileRefused();
    if (!own.isEmpty())
        return saveToFile(own);
    if (company.strName.isEmpty() || company.strSymbol.isEmpty() || company.lngCompanyID == 0)
        blnSaveAs = true;
    // The library that takes nothing is asked nothing: the user hears why,
    // and a company may go to a data file instead (the save dialog then
    // offers its file page alone).
    if (!blnSaveAs && !refusal.isEmpty())
        return saveRefusedByLibrary(refusal, true);

    QString target;
    const qint32 ownID = company.lngCompanyID;
    if (blnSaveAs) {
        QStringList ids;
        QStringList files;
        bool chosen = false;
        {
            ParkedMessagePage parked(m_host, registry().UserMode() == 0);
            chosen = RunCompanyDialog(CompanyDialogMode::Save, false, ids, files, 0, false);
        }
        if (!chosen)
            return false;
        target = files.value(0);
    }

    // A file that exists was written over by the user's own answer, in
    // the save window.
    if (!target.isEmpty())
        return saveToFile(target);
    if (!refusal.isEmpty())
        return saveRefusedByLibrary(refusal, false);
    // The window gave the company another stored company's key: the user
    // chose to replace that one.
    const bool replacing = blnSaveAs && company.lngCompanyID > 0 && company.lngCompanyID != ownID;
    return saveToDatabase(blnSaveAs, replacing, refusalOffersFile);
}

bool mdlDocument::prepareExchangeFile(enumDataFile kind, QVector<QString ZRDCompany::*> *typed)
{
    ZRDCompany &company = *m_ctx.objCurrentCompany;
    // A company is saved under its name, in a file as in the database; the
    // file needs its symbol and exchange as well to open again.
    QVector<ExchangeKey> missing = ExchangeMissingKeys(company);
    if (company.strName.trimmed().isEmpty())
        missing.prepend({&ZRDCompany::strName, QString()});
    if (!missing.isEmpty()) {
        bool asked = false;
        bool answered = true;
        const TypedLookupNames::Before namesBefore(&company);
        for (const ExchangeKey &key : missing) {
            QString value = (company.*key.member).trimmed();
            const QString question =
                key.member == &ZRDCompany::strName
                    ? QStringLiteral("A company is saved under its name. Please enter it:")
                    : QStringLiteral("A company file opens only with the company's %1. Please enter it:")
                          .arg(key.caption.toLower());
            if (!m_prompts.askText(question, programTitle(), value)) {
                answered = false;
                break;
            }
            value = value.trimmed();
            if (value != company.*key.member) {
                company.*key.member = value;
                asked = true;
                if (typed && !value.isEmpty())
                    typed->append(key.member);
            }
        }
        // What was entered belongs to the company, also when the save stops
        // here: the view takes it, or its older copy would drop it. An
        // exchange typed joins the library's list, as one typed in the data
        // entry does, so that the company keeps it when it is stored there.
        if (asked) {
            m_ctx.blnCompanyDirty = true;
            m_host.SyncView(activeView(), true);
            if (m_ctx.objLoader)
                TypedLookupNames::Register(*m_ctx.objLoader, company, namesBefore, m_ctx.libraryWriteRefusal());
        }
        if (!answered)
            return false;
        if (company.strName.trimmed().isEmpty()) {
            message(QStringLiteral("A company is saved only under its name. Nothing was saved."),
                    DocumentPrompts::Exclamation);
            return false;
        }
        if (!ExchangeMissingKeys(company).isEmpty()) {
            message(QStringLiteral("A company is saved to a file only with its ticker symbol and exchange, or the "
                                   "file cannot be opened again. Nothing was saved."),
                    DocumentPrompts::Exclamation);
            return false;
        }
    }

    const QVector<ExchangeSaveChange> changes = ExchangeSaveChanges(company, kind);
    if (!changes.isEmpty()
        && message(ExchangeSaveQuestion(changes, kind),
                   DocumentPrompts::YesNo | DocumentPrompts::Exclamation | DocumentPrompts::DefaultButton2)
               != DocumentPrompts::Yes)
        return false;
    return true;
}

bool mdlDocument::saveToFile(const QString &path)
{
    const bool own = fileFormatOf(path) == enumDataFile::idZRD;
    // A file the program writes itself (its library, a log) is never
    // written over with a company's data file.
    if (const QString why = OwnFiles::notWrittenBecause(path, registry(), QStringLiteral("A data file")); !why.isEmpty()) {
        exchangeFileNotWritten(own, path, why);
        return false;
    }
    QVector<QString ZRDCompany::*> typed;
    if (!prepareExchangeFile(own ? enumDataFile::idZRD : enumDataFile::idKDF, &typed))
        return false;
    bool written = false;
    bool libraryKnows = true;
    {
        WaitCursor busy;
        ProgressMeterHolder meter(m_ctx.objProgressMeter, programTitle(),
                                  text(129, QStringLiteral("Saving data please wait....")), m_host.ownerWindow());
        if (m_ctx.objLoader) {
            written = own ? m_ctx.objLoader->ZRD_Update(*m_ctx.objCurrentCompany, path)
                          : m_ctx.objLoader->KDF_Update(*m_ctx.objCurrentCompany, path);
        }
        // A library that takes nothing (or that this very store finds
        // damaged) keeps its older copy: the file is where the company is
        // saved now.
        if (written)
            libraryKnows = !m_ctx.libraryWriteRefusal().isEmpty() || storeTypedValues(typed)
                           || !m_ctx.libraryWriteRefusal().isEmpty();
    }
    if (!written) {
        exchangeFileNotWritten(own, path, m_ctx.objLoader ? m_ctx.objLoader->lastFileCause() : QString());
        return false;
    }
    // Written while the library takes nothing (or found so by this very
    // save): the file is where the company is saved now, and its next
    // Save writes it again. A copy of a newest copy is one as well: the
    // library's record is still the older one.
    setCompanyFile(path, !m_ctx.libraryWriteRefusal().isEmpty(), m_ctx.blnCompanyFileNewest);
    // The company is listed by this file now, or still by its record,
    // which took a name typed for the file.
    if (m_ctx.blnCompanyFileNewest || (libraryKnows && typed.contains(&ZRDCompany::strName)))
        m_ctx.strCompanyStoredName = m_ctx.objCurrentCompany->strName;
    // A value typed for the file that the library could not take keeps the
    // company marked, so that a later save puts it there.
    m_ctx.blnCompanyDirty = !libraryKnows;
    // The dialog may have renamed the company: the view takes the saved
    // object, or its older copy would come back with the old name on the
    // next leave.
    m_host.SyncView(activeView(), true);
    UpdateCaption();
    return true;
}

void mdlDocument::exchangeFileNotWritten(bool own, const QString &path, const QString &cause)
{
    message((own ? QStringLiteral("Error saving ZRD file.") : QStringLiteral("Error saving KDF file."))
                + QStringLiteral("\r") + path + (cause.isEmpty() ? QString() : QStringLiteral(": ") + cause),
            DocumentPrompts::Exclamation);
}

bool mdlDocument::storeTypedValues(const QVector<QString ZRDCompany::*> &typed)
{
    const ZRDCompany &company = *m_ctx.objCurrentCompany;
    if (typed.isEmpty() || company.lngCompanyID <= 0)
        return true;
    if (!m_ctx.objLoader)
        return false;
    zrdLoader &loader = *m_ctx.objLoader;
    // Only the typed values go in: other changes of the open company are
    // the user's to save or not.
    ZRDCompany stored;
    if (!loader.Access_Get(company.lngCompanyID, QString(), QString(), stored)
        || stored.lngCompanyID != company.lngCompanyID)
        return false;
    // A new exchange has joined its list when it was typed.
    for (QString ZRDCompany::*member : typed)
        stored.*member = company.*member;
    return loader.Access_Update(stored);
}

bool mdlDocument::saveToDatabase(bool dialogShown, bool replacing, bool refusalOffersFile)
{
    ZRDCompany &company = *m_ctx.objCurrentCompany;
    const qint32 idBefore = company.lngCompanyID;
    bool stored = false;
    bool keptStored = false;
    QString cause;
    {
        // No event loop runs here: a timer (the hand-over poll) could
        // otherwise replace the company while it is being stored.
        WaitCursor busy;
        ProgressMeterHolder meter(m_ctx.objProgressMeter, programTitle(),
                                  text(129, QStringLiteral("Saving data please wait....")), m_host.ownerWindow());
        if (m_ctx.objLoader) {
            // A row deleted meanwhile: store the company as a new one.
            if (company.lngCompanyID > 0
                && !m_ctx.objLoader->Access_DoesRecordExist(company.lngCompanyID, QStringLiteral("Company"),
                                                            QStringLiteral("CompanyID")))
                company.lngCompanyID = 0;
            // A company read from a data file that goes into a stored
            // company's record (the save window's replace, or the record
            // of the file's recent entry) keeps of that company what the
            // file could not hold.
            bool ready = true;
            if (company.lngCompanyID > 0 && m_ctx.objCompanyAsRead) {
                ZRDCompany former;
                ready = m_ctx.objLoader->Access_Get(company.lngCompanyID, QString(), QString(), former)
                        && former.lngCompanyID == company.lngCompanyID;
                if (ready) {
                    ExchangeReplace::KeepStoredUncarried(company, m_ctx.objCompanyAsRead.get(), former,
                                                          m_ctx.CompanyReadFormat);
                    keptStored = true;
                } else {
                    cause = DocumentCompanies::readCause(*m_ctx.objLoader);
                    if (cause.isEmpty())
                        cause = QStringLiteral("The stored company could not be read, so what the data file "
                                               "cannot hold could not be kept from it.");
                }
            }
            if (ready) {
                stored = replacing && company.lngCompanyID > 0 ? m_ctx.objLoader->Access_ReplaceStored(company)
                                                                : m_ctx.objLoader->Access_Update(company);
                if (!stored)
                    cause = m_ctx.objLoader->lastError();
            }
            // A replace that failed is asked again at the next save.
            if (!stored && replacing)
                company.lngCompanyID = 0;
        }
        // The view takes the saved object back when the dialog renamed it or
        // the company got a new identifier; its older copy would otherwise
        // be stored again as a second company.
        if (dialogShown || company.lngCompanyID != idBefore || keptStored)
            m_host.SyncView(activeView(), true);
    }
    if (!stored || company.lngCompanyID < 1) {
        // Damage the save's own check found is told as every road tells it.
        if (m_ctx.tellLibraryDamage())
            return false;
        // A write the library refused only now (SQLite found it read-only,
        // or its file moved or replaced) ends as a save it refused at once:
        // why, and a data file instead.
        if (const QString refusal = m_ctx.libraryWriteRefusal(); !refusal.isEmpty())
            return refusalOffersFile && saveRefusedByLibrary(refusal, true);
        // The cause the database gave (could not be checked, read-only),
        // as the other documents' saves say it.
        message(QStringLiteral("Error saving to database.")
                    + (cause.isEmpty() ? QString() : QStringLiteral("\r\r") + cause),
                DocumentPrompts::Exclamation);
        return false;
    }
    m_ctx.blnCompanyDirty = false;
    m_ctx.strCompanyStoredName = company.strName;
    setCompanyFile(QString(), false, false);
    UpdateCaption();
    return true;
}

// ---------------------------------------------------------------------------
// Caption

QString mdlDocument::CaptionText() const
{
    QString caption = programTitle();
    const int view = activeView();
    auto companyForm = [&]() {
        if (!m_ctx.objCurrentCompany)
            return;
        const ZRDCompany &c = *m_ctx.objCurrentCompany;
        if (!c.strName.isEmpty())
            caption += QStringLiteral(" - ") + trimBlanks(c.strName);
        if (!c.strSymbol.isEmpty())
            caption += QStringLiteral(" (") + trimBlanks(c.strSymbol) + QStringLiteral(")");
    };
    auto documentForm = [&](bool open, const QString &name) {
        if (open && !name.isEmpty())
            caption += QStringLiteral(" - ") + name;
    };
    if (isCompanyViewKind(view)) {
        companyForm();
    } else if (view == 8) {
        documentForm(m_host.IsComparisonOpen(), m_host.GetComparisonName());
    } else if (view == 29) {
        documentForm(m_host.IsDOLMReportOpen(), m_host.GetDOLMReportName());
    } else if (m_ctx.objCurrentCompany) {
        companyForm();
    } else {
        documentForm(m_host.IsComparisonOpen(), m_host.GetComparisonName());
    }
    return caption;
}

void mdlDocument::UpdateCaption()
{
    m_host.SetCaption(CaptionText());
}

// ---------------------------------------------------------------------------
// Close and delete

bool mdlDocument::CompanyClose(bool blnCompany, bool blnComparison, bool blnDOLMReport)
{
    bool result = true;
    int view = activeView();

    // 2. On the start page the flags follow what is open.
    if (view == 7) {
        if (IsCompanyOpen())
            blnCompany = true;
        else if (!blnComparison)
            blnComparison = m_host.IsComparisonOpen();
        else if (!blnDOLMReport)
            blnDOLMReport = m_host.IsDOLMReportOpen();
    }

    // 3, 4. The comparison and the review report close through their own
    //       modules, with their own prompts.
    if (!blnCompany && (blnComparison || view == 8)) {
        if (!m_host.CloseComparison(false))
            return false;
    }
    if (!blnCompany && (blnDOLMReport || view == 29)) {
        if (!m_host.CloseDOLMReport(false))
            return false;
    }

    // 5. The company and its dirty flag come back from the shown view.
    m_host.SyncView(view, false);

    // 6. The company part.
    if (!blnComparison && !blnDOLMReport && (view != 8 || blnCompany) && (view != 29 || blnCompany)) {
        if (!IsCompanyOpen())
            return true;
        // Listed before its save prompt, also when the user then cancels,
        // and again after the prompt's save, which may have put it in a
        // data file or under a new name: each time by what is stored.
        AddCurrentCompanyToRecent();
        if (m_ctx.blnCompanyDirty) {
            if (!offerToSaveCompany())
                return false;
            AddCurrentCompanyToRecent();
        }
        m_ctx.objCurrentCompany.reset();
        m_ctx.blnCompanyDirty = false;
        m_ctx.strCompanyStoredName.clear();
        setCompanyFile(QString(), false, false);
        UpdateCaption();
        m_host.EnableReplayCommand(false);
    }

    // 7, 8. The shown view goes; the list bar opens its company group. A
    //       company replaced by another leaves both to the view shown next
    //       (most often the same one): nothing is hidden to be shown again.
    if (m_replacing) {
        m_host.RetireActiveView();
        setActiveView(0);
    } else {
        m_host.HideActiveView();
        setActiveView(0);
        m_host.UpdateListBar(7);
    }

    // 9. The next view by user level.
    const qint32 level = registry().UserMode();
    if (level == 0) {
        m_host.ShowView(7, true);
    } else if (level == 1) {
        const int previous = previousView();
        if (isCompanyViewKind(previous)) {
            if (IsCompanyOpen())
                m_host.ShowView(previous, true);
        } else if (m_host.IsComparisonOpen()) {
            m_host.ShowView(8, true);
        } else if (m_host.IsDOLMReportOpen()) {
            m_host.ShowView(29, true);
        }
    }

    // 10. The previous view forgets a document that is no longer open.
    const int previous = previousView();
    if ((isCompanyViewKind(previous) && !IsCompanyOpen()) || (previous == 8 && !m_host.IsComparisonOpen())
        || (previous == 29 && !m_host.IsDOLMReportOpen()))
        setPreviousView(0);
    return result;
}

bool mdlDocument::CloseOtherDocuments()
{
    return m_host.CloseComparison(true) && m_host.CloseDOLMReport(true);
}

bool mdlDocument::CloseEveryDocument()
{
    // The company first: on the start page an open company takes the
    // flags of the other two.
    if (IsCompanyOpen() && !CompanyClose(true, false, false))
        return false;
    if (m_host.IsComparisonOpen() && !CompanyClose(false, true, false))
        return false;
    if (m_host.IsDOLMReportOpen() && !CompanyClose(false, false, true))
        return false;
    return true;
}

bool mdlDocument::RunCompanyDialog(CompanyDialogMode mode, bool severalAtOnce, QStringList &ids, QStringList &files,
                                   int maxChoices, bool startPageChoice)
{
    ids.clear();
    files.clear();
    return m_prompts.companyDialog(mode, severalAtOnce, m_ctx.strCompanyFile, maxChoices,
                                   m_ctx.objCurrentCompany.get(), ids, files, startPageChoice);
}

void mdlDocument::DeleteCompany()
{
    // Refused before the choice and its question, with the reason.
    const QString refusal = m_ctx.libraryWriteRefusal();
    if (!refusal.isEmpty()) {
        if (!m_ctx.tellLibraryDamage())
            message(refusal + QStringLiteral("\r\rNothing can be deleted from it."), DocumentPrompts::Exclamation);
        return;
    }
    const qint32 count = m_ctx.objLoader ? m_ctx.objLoader->Access_CountRows(ZRDListQuery{}) : 0;
    if (count <= 0) {
        message(text(127, QStringLiteral("There are no companies in the database.")), DocumentPrompts::Exclamation);
        return;
    }

    QStringList ids;
    QStringList files;
    if (!RunCompanyDialog(CompanyDialogMode::Delete, true, ids, files, 0, false))
        return;

    QStringList failed;
    QString cause;
    {
        WaitCursor busy;
        for (const QString &idText : std::as_const(ids)) {
            const qint32 id = identifierOf(idText);
            if (id <= 0)
                continue;
            if (m_ctx.objLoader->Access_Delete(id)) {
                AddRecentEntry(QString(), id, false, false);
            } else {
                failed << QStringLiteral("CompanyID = ") + QString::number(id);
                cause = m_ctx.objLoader->lastError();
            }
        }
    }
    // The current company stays open when it was deleted: a later save
    // stores it as a new company.
    if (!failed.isEmpty() && !m_ctx.tellLibraryDamage())
        message(QStringLiteral("Error deleting from database.\r") + failed.join(QLatin1Char('\r'))
                    + (cause.isEmpty() ? QString() : QStringLiteral("\r\r") + cause),
                DocumentPrompts::Exclamation);
}

bool mdlDocument::PromptSaveIfCompanyInList(const std::optional<QStringList> &ids)
{
    if (!IsCompanyOpen() || m_ctx.objCurrentCompany->lngCompanyID <= 0)
        return true;
    // No list: no company of it can be the open one.
    if (!ids)
        return true;
    const qint32 own = m_ctx.objCurrentCompany->lngCompanyID;
    bool match = false;
    for (const QString &idText : *ids) {
        if (vb::val(idText) == own) {
            match = true;
            break;
        }
    }
    if (!match)
        return true;

    m_host.SyncView(activeView(), false);
    AddCurrentCompanyToRecent();
    // The new document would load the stored figures: a failed save must
    // stop it.
    if (!m_ctx.blnCompanyDirty)
        return true;
    if (!offerToSaveCompany())
        return false;
    AddCurrentCompanyToRecent();
    return true;
}
