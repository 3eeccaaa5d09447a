#pragma once

// ProgramContext: what the program shares between its windows and modules
// while it runs: the settings, loader and string-table objects, the layout
// values, the view state, the current company and file, the progress window
// and the print target, and the hooks through which the program's parts
// reach each other's windows. One object of this class lives as long as the
// program (mdlMarlow, which runs the start-up and the shut-down, is one);
// nothing here is a global, so tests build as many contexts as they like.
//
// The command groups and document windows below the main window take this
// class, never mdlMarlow: it is data and a few stateless form helpers, and
// knows nothing of the main window.

#include "ZRDFactory.h"
#include "ZRDRegistry.h"

#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Localizer;
class zrdLoader;
class ZRDCompany;
class clsProgressMeter;
enum class enumDataFile : qint32;
class QPrinter;
class QScreen;
class QWidget;

// The view kinds (1 full data entry, 2 check list, 3 graph, 4 analysis,
// 5 stock report, 7 start page, 8 comparison, ...). The members are declared
// with the view interfaces; here only the type is needed.
enum class ViewTypeConstants : qint32;

class ProgramContext
{
public:
    // Where the settings live and which factory makes the shared objects,
    // so tests can place the settings in a temporary folder.
    struct Options {
        // Where the settings object lives; unset: the user's own settings.
        std::optional<ZRDRegistryLocation> registryLocation;
        // The factory the shared objects are created from; nullptr: the
        // program's own, with every library registered.
        ZRDFactory *factory = nullptr;
    };

    ProgramContext();
    explicit ProgramContext(const Options &options);
    virtual ~ProgramContext();
    ProgramContext(const ProgramContext &) = delete;
    ProgramContext &operator=(const ProgramContext &) = delete;

    // The program title shown on message boxes and the main window.
    static QString programTitle();

    // --- Shared objects ------------------------------------------------------
    // The settings object, created on first use and kept until the context
    // goes (the window's modules hold it by reference). Never null.
    ZRDRegistry &registry();
    std::shared_ptr<ZRDRegistry> objRegistry();
    // Set at start-up; null before and after the shut-down.
    std::shared_ptr<zrdLoader> objLoader;
    std::shared_ptr<Localizer> objLocalizer;
    // The factory the shared objects are created from.
    ZRDFactory &factory() const;

    // --- Layout values ---------------------------------------------------------
    // Extra height (twips) the layouts leave for large window captions.
    int intDisplayAllowance = 0;
    // The left panel's width as a part of the main window's width.
    float sngPanelScale = 0.15f;
    // The update copy to start when the program ends; empty: none.
    QString strPendingUpdate;

    // --- View state ------------------------------------------------------------
    // 0 = no view.
    ViewTypeConstants ActiveView{};
    ViewTypeConstants PreviousView{};
    ViewTypeConstants StudyGroupView{};
    ViewTypeConstants FYNGroupView{};
    ViewTypeConstants DOLMGroupView{};
    // The current company, or null when none is open.
    std::shared_ptr<ZRDCompany> objCurrentCompany;
    bool blnCompanyDirty = false;
    // The exchange file the current company was opened from or last
    // written to; cleared by a database open or save, a new company and
    // the close.
    QString strCompanyFile;
    // strCompanyFile is a file the program wrote the company to while the
    // library took no writes (not a file the user opened, nor one written
    // while the library took writes): a plain Save writes it again without
    // a question while the library refuses.
    bool blnCompanyFileForLibrary = false;
    // strCompanyFile holds the company's newest copy, and the library's
    // record (where it has one) an older one: the file was written for
    // want of the library (blnCompanyFileForLibrary), or opened from the
    // recent-file list's entry of such a file. The recent-file list then
    // lists the company as that file. Both are set and cleared with
    // strCompanyFile, by the current-company document.
    bool blnCompanyFileNewest = false;
    // The current company as it was read from a data file (a copy of its
    // own, null when the company was not read from one), and the file's
    // format: saved over a stored company, the company keeps of it what
    // the format cannot carry and the user has not changed since
    // (ExchangeReplace::KeepStoredUncarried). Set by the open of a file;
    // cleared with strCompanyFile by a database open or save, a new
    // company and the close, and kept while the company goes to other
    // files, which does not change what it came from.
    std::shared_ptr<const ZRDCompany> objCompanyAsRead;
    enumDataFile CompanyReadFormat{};
    // The name the current company's record or data file holds, as the
    // program last read or wrote it there (empty for a company never
    // stored). The recent-file list names the company by it: an entry
    // names what was saved under it, not a rename the user did not save.
    // Set by the current-company document wherever it reads or stores the
    // company.
    QString strCompanyStoredName;
    // The list-bar group open after the last group click (1..6; 0 unknown).
    int ListBarGroup = 0;

    // --- Progress window and printing --------------------------------------
    std::shared_ptr<clsProgressMeter> objProgressMeter;
    // The printer every print command uses; null until the first one.
    std::shared_ptr<QPrinter> prnPrintTarget;
    int intPrintCopies = 1;

    // --- Writes of the company library ------------------------------------------
    // Why the company library (the open database) takes no writes now: it
    // was opened read-only, or a check found it damaged. Empty while it
    // takes them, also while its check could not tell (every write tries
    // the check again). The one answer that every offer of a write to the
    // library follows: the menus and the list bar, Save and Save As, the
    // deletes, the close prompts. The program answers it (mdlMarlow); a
    // context without a database always takes writes.
    virtual QString libraryWriteRefusal() const { return QString(); }
    // Tells the user that the library was found damaged, with the one
    // notice of it, unless that was told already, and brings the menus up
    // to date. True when it was told now: a road whose write found the
    // damage then says nothing more of its own.
    virtual bool tellLibraryDamage() { return false; }

    // --- Form helpers ------------------------------------------------------------
    // The standard colours of a form: white boxes with blue text, black text
    // elsewhere, the button-face background.
    static void ApplyFormColors(QWidget *form, bool blnFormOnly);
    // A form's box (twips) moved into a screen of the given size (twips)
    // and given the rest of the screen where it has no size; a screen side
    // of 0 leaves the steps that need it out.
    static QRectF GetClampedFormPosition(const QRectF &form, const QSizeF &screenTwips);
    // The same for a window's present box on its own screen.
    static QRectF GetClampedFormPosition(const QWidget *form);
    // The screen a widget is on: its own, else the primary screen; null
    // without a graphical application.
    static QScreen *screenOf(const QWidget *widget);

    // Windows and commands of other parts of the program, plugged in by
    // them; while one is unset its step is left out.
    // Opens a data file as the current company and shows the default
    // company view; true when a company is current after it (set by the
    // current-company document, mdlDocument::attach).
    std::function<bool(const QString &path)> openCompanyFile;
    // Opens the library at the path again through the loader, once what
    // replaced it is in its place (a restore): the program marks the file
    // as this copy's first, so that no other copy opens it meanwhile
    // (mdlMarlow). Unset: the loader opens it. False when it cannot be
    // opened.
    std::function<bool(const QString &path)> reopenLibrary;
    // The welcome window, shown modally; returns whether its "show at
    // start-up" box was left ticked.
    std::function<bool(Localizer &localizer, qint32 userMode)> introductionWindow;
    // The tip of the day, shown modally.
    std::function<void(zrdLoader &loader, Localizer &localizer, ZRDRegistry &settings)> tipWindow;
    // The price update from a price file.
    std::function<void(const QString &path)> updateFromPriceFile;

private:
    std::optional<ZRDRegistryLocation> m_registryLocation;
    ZRDFactory *m_factory = nullptr;
    std::shared_ptr<ZRDRegistry> m_registry;
};
