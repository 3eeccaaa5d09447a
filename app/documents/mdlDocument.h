#pragma once

// mdlDocument: the current-company document of the main window. It opens a
// company from the database or an exchange file, creates a new one, saves it
// back where it belongs, closes and deletes companies, keeps the recent-file
// list, edits the notes, mails the company, accepts dropped files, builds
// the estimates note, shows the saving progress window and prints.
//
// The state it works on lives in the program context (ProgramContext:
// objCurrentCompany, blnCompanyDirty, strCompanyFile, ActiveView,
// PreviousView, objProgressMeter, prnPrintTarget, intPrintCopies); this
// object holds none of its own. It reaches the main window only through
// DocumentHost and the user only through DocumentPrompts, so the logic runs
// in tests without a window.
//
// The rule every road keeps: nothing the user changed is lost. Each road
// that replaces or closes the current company asks to save it when it
// changed (Yes / No / Cancel, Cancel stops the road); a save that fails says
// so and leaves the company open and changed; an open that fails (missing,
// unreadable or wrong file, unknown identifier) says so and leaves the open
// company as it was.
//
// Wiring in the program: MainWindowDocument makes one for the main window,
// plugs it into the context's hand-over hook (attach) and the window's Save,
// Save As, Print, E-Mail, Delete Company and Notes commands; the window's own
// New, Open and Close commands, its dispatcher, its drop event and the
// context's shut-down call the members below.

#include "DocumentHost.h"
#include "DocumentPrompts.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class Localizer;
class QMimeData;
class QPrinter;
class QTemporaryDir;
class QWidget;
class ZRDCompany;
class ZRDRegistry;
class ProgramContext;
enum class enumDataFile : qint32;

class mdlDocument
{
public:
    mdlDocument(ProgramContext &context, DocumentHost &host, DocumentPrompts &prompts);
    ~mdlDocument();
    mdlDocument(const mdlDocument &) = delete;
    mdlDocument &operator=(const mdlDocument &) = delete;

    // Plugs the document into the context: a data file handed over by a
    // second start, dropped on the window or named on the command line is
    // opened through OpenHandedOverFile.
    void attach();

    // --- Open, new, save, caption ------------------------------------------------
    bool IsCompanyOpen() const;
    // A new empty company (blnNew), the company of a file (strFile), the
    // stored company with that identifier, or, with none of the three, the
    // one the user picks in the company dialog. True when a company was made
    // current (the caller then shows a view and refreshes the menus).
    bool OpenCurrentCompany(bool blnNew, const QString &strFile, bool blnStartPageChoice, qint32 lngCompanyID);
    // A fresh company with the new-company defaults in the variable; clears
    // the dirty flag and the views' first-load flags.
    void NewCompanyObject(std::shared_ptr<ZRDCompany> &company);
    // The dispatcher's "New": closes the current company first (with its
    // save prompt; Cancel stops), makes a new one and shows intView (2 or 3,
    // else the default company view); an experienced user gets the data
    // entry window. True when a new company is current.
    bool NewCompanyCommand(int intView);
    // The one Save entry: the comparison or review report when its view is
    // in front (or the start page with only that document open), else the
    // company. True when the document was saved.
    bool SaveCompanyCommand(bool blnSaveAs);
    // Whether the Save entry (Save As with blnSaveAs) would write the
    // document to the company library and nowhere else: a comparison, a
    // review report, a stored company's plain Save (unless the library
    // takes no writes and the program wrote the company to a data file for
    // want of it, which the Save then writes again). A company's Save As,
    // and the Save of one the library does
    // not hold, go through the save dialog, whose file page needs no
    // library. False with no document.
    bool SaveNeedsLibrary(bool blnSaveAs);
    // Saves the current company to the database or an exchange file; while
    // the library takes no writes, a plain Save of a company the program
    // wrote to a data file for want of it writes that file again. True
    // when it was saved (the dirty flag is then clear); false when nothing
    // was saved (no company, the save dialog cancelled, which asks before a
    // file is written over, or a failure, which has been reported).
    bool SaveCompany(bool blnSaveAs);
    // The main window's caption for the current view and documents.
    QString CaptionText() const;
    void UpdateCaption();
    // A data file handed over (second start, drop, command line): opens it
    // and shows the default company view. True when it is current.
    bool OpenHandedOverFile(const QString &path);

    // --- Close and delete -----------------------------------------------------------
    // Closes the company (first flag), the comparison (second) or the review
    // report (third), or what the shown view asks for. False when the user
    // cancelled a save prompt or the save failed; nothing after that step
    // happened then.
    bool CompanyClose(bool blnCompany, bool blnComparison, bool blnDOLMReport);
    // Closes the open comparison and review report, each with its save
    // prompt (the program's exit). False when the user cancelled one.
    bool CloseOtherDocuments();
    // Closes every open document (the company, the comparison, the review
    // report) as File > Close closes each: its save prompt, its entry in
    // the recent-file list, its view hidden and the next one shown. For a
    // command that replaces the library under them, after which a document
    // kept open would save over another record. False when the user
    // cancelled a prompt or a save failed; the documents closed before it
    // stay closed.
    bool CloseEveryDocument();
    // Deletes the companies the user picks from the database.
    void DeleteCompany();
    // Offers to save the current company when it is among the chosen
    // identifiers. False when the user cancelled or the save failed.
    bool PromptSaveIfCompanyInList(const std::optional<QStringList> &ids);
    bool RunCompanyDialog(CompanyDialogMode mode, bool severalAtOnce, QStringList &ids, QStringList &files,
                          int maxChoices, bool startPageChoice);

    // --- Recent-file list -------------------------------------------------------------
    // Puts the document first (an empty name only removes) and rebuilds the
    // menu. Identifiers of 0 or less change nothing but the menu. An older
    // entry of the same kind and identifier gives way, and for a company
    // listed anew also the entry of a data file of the same company.
    void AddRecentEntry(const QString &name, qint32 id, bool blnComparison, bool blnDOLMReport);
    // The current company's entry, as it is set aside or closed: the data
    // file that holds its newest copy (blnCompanyFileNewest: saved to it
    // while the library took no writes, or opened from such an entry),
    // else its record in the library (AddRecentEntry), under the name
    // that file or record holds (strCompanyStoredName), not a rename that
    // was not saved. A file's entry replaces an older one of the same file
    // and the entries of the same company.
    void AddCurrentCompanyToRecent();
    void BuildRecentMenu();
    // Splits an entry: the two-CR flag, the identifier part, the name.
    static void ParseRecentEntry(const QString &entry, bool &twoCR, QString &idPart, QString &name);
    // The shown entries of a stored list, in order.
    static QVector<RecentMenuEntry> RecentMenuEntries(const std::optional<QStringList> &list);
    // The click on an entry (by its tag): opens the document again. A
    // company file's entry opens the file, a file the user opened; the
    // company keeps the library's key of the entry while that record is
    // still the company of the file's ticker symbol, so that a Save goes
    // to its record where the library takes it. A file found missing
    // leaves the list.
    // An entry whose number the library now gives to another company,
    // comparison or report (a library restored since) opens nothing: the
    // user is told which record holds the number, and the entry goes.
    void OpenRecentEntry(const QString &tag);
    // The list made true for the library open now, once another has taken
    // its place (a restore): an entry whose record is gone from it, or
    // whose number it gives to another record, goes. An entry whose record
    // cannot be read stays (a later restore may read it), and so does a
    // company file's, which opens its file.
    void KeepRecentListToLibrary();

    // --- Notes, mail, drop, estimates ------------------------------------------------
    void ShowCompanyNotes();
    // Writes the company to a private temporary folder as an exchange file
    // and starts the mail program with it attached.
    void EmailCompanyDatafile(enumDataFile intFileKind);
    // The temporary file of the last mail command (tests).
    QString lastMailFile() const { return m_lastMailFile; }
    // The first dropped file: a data or price file goes to the hand-over
    // slot; any other file is refused with a message.
    void AcceptDroppedFile(const QMimeData *objData);
    // The company's notes with the estimates note added, or "" when the note
    // adds nothing. Numbers use the default locale's formats.
    static QString BuildEstimatesNote(const ZRDCompany *objCompany, const Localizer *localizer);

    // --- Progress window and printing ------------------------------------------------
    void ShowProgressMeter(bool blnShow);
    // The printer dialog on the print target; stores the copies. False when
    // cancelled.
    bool SelectPrinter();
    // The view in front (true) or the print selection (false).
    // Prints the active view (blnCurrentView) or shows the print selection.
    // False when a copy did not print: the view has no printed form, or the
    // printer refused it.
    bool PrintViews(bool blnCurrentView);

    // The program title used on message boxes.
    static QString programTitle();

private:
    // Blanks (spaces only) cut at both ends, as the stored texts are trimmed.
    static QString trimBlanks(const QString &value);
    ZRDRegistry &registry();
    QString text(int id, const QString &fallback) const;
    int activeView() const;
    int previousView() const;
    void setActiveView(int kind);
    void setPreviousView(int kind);
    QString companyPromptTitle() const;
    int askSaveCompany();
    // The question before the company is closed or replaced, and the save
    // its Yes makes. When the company's save would go to a library that
    // takes nothing, the question says why and offers a data file. True
    // when the road goes on (No, or Yes and the company was saved).
    bool offerToSaveCompany();
    // Whether the company's plain Save goes to the library (it is stored
    // there, with its name and symbol) rather than through the dialog or
    // to its data file (companyFileWhileRefused).
    bool companySaveNeedsLibrary() const;
    // The data file a plain Save writes while the library takes no writes:
    // the file the program wrote the company to for want of the library
    // (blnCompanyFileForLibrary). Empty while the library takes writes, and
    // for a file the user opened or one written while the library took
    // writes: their Save meets the refusal, which offers a data file.
    QString companyFileWhileRefused() const;
    // The file the company was opened from or written to (empty: none),
    // whether the program wrote it for want of the library, and whether it
    // holds the company's newest copy (ProgramContext).
    void setCompanyFile(const QString &path, bool forLibrary, bool newest);
    // OpenCurrentCompany; recentFileKey, for strFile opened from the
    // recent-file list's entry of a company file, is the library's key of
    // the entry (0: none), which the company keeps while that record is
    // still the company of the file's symbol.
    bool openCompany(bool blnNew, const QString &strFile, bool blnStartPageChoice, qint32 lngCompanyID,
                     std::optional<qint32> recentFileKey);
    // Puts the entry text first (empty: none), after the older entries for
    // which givesWay is true have gone, and stores the list.
    void putRecentFirst(const QString &text, const std::function<bool(const RecentMenuEntry &)> &givesWay);
    // A save to the library that it cannot take: the damage notice when
    // that was not told yet, else why, and (offerFile) a data file
    // instead. True when the company was saved to a file after all.
    bool saveRefusedByLibrary(const QString &refusal, bool offerFile);
    // The document the Save entry acts on.
    enum class SavedDocument { Company, Comparison, DOLMReport };
    SavedDocument documentToSave();
    int message(const QString &text, int type, const QString &caption = QString());
    bool loadCompanyFromFile(const QString &path, std::shared_ptr<ZRDCompany> &company);
    bool saveToFile(const QString &path);
    // Tells that the company could not be written to the exchange file at
    // path: "Error saving ZRD file." (or KDF), the path, and the cause the
    // system gave.
    void exchangeFileNotWritten(bool own, const QString &path, const QString &cause);
    // Before the current company goes into an exchange file: asks for the
    // ticker symbol and exchange a file needs to open again, then shows what
    // the file cannot hold and lets the user cancel. False when nothing is
    // to be written (cancelled, or a key still blank, which is reported).
    // typed receives the members the user filled in (name, symbol,
    // exchange), also when the save stops.
    bool prepareExchangeFile(enumDataFile kind, QVector<QString ZRDCompany::*> *typed = nullptr);
    // Puts the members the user typed for a file into the company's row in
    // the database as well, so that the library knows them too. True when
    // there is nothing to store (nothing typed, or a company the database
    // does not hold) or it was stored.
    bool storeTypedValues(const QVector<QString ZRDCompany::*> &typed);
    // The save of SaveCompany; a refusal the library gives only at this
    // save offers a data file (refusalOffersFile) or is left to the
    // caller, which asks its own question then.
    bool saveCompany(bool blnSaveAs, bool refusalOffersFile);
    // replacing: the company goes into the stored company its key names,
    // in place of what that record held.
    bool saveToDatabase(bool dialogShown, bool replacing, bool refusalOffersFile);

    ProgramContext &m_ctx;
    DocumentHost &m_host;
    DocumentPrompts &m_prompts;
    std::unique_ptr<QTemporaryDir> m_mailFolder;
    QString m_lastMailFile;
    bool m_attached = false;
    // The company is being closed for another that takes its place.
    bool m_replacing = false;
};
