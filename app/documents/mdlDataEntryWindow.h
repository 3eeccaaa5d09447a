#pragma once

// mdlDataEntryWindow: the main program's module of data-entry windows (the
// control library carries a routine module of its own, mdlDataEntry, so this
// one is named after what it runs). One service, ShowDataEntryWindow, picks
// the window of a view kind, places it where the user last left a data-entry
// window, captions it, runs it modally, keeps the user's window choices in
// the settings, registers new exchange and industry names with the loader
// and tells the caller whether the company was changed.
//
// The windows by view kind: 1 the full data-entry window (frmDataEntry,
// caption string 101); 2 check list, 3 graph, 4 analysis (string 100 + kind,
// " - ", string 101); 22 to 24 the portfolio guide (string 117); 25 to 28 the
// portfolio review (string 118). A kind whose window is not part of the
// program shows nothing; hasWindow tells which kinds have one.
//
// Every data-entry window shares one stored position, the setting
// "DataEntryPos" (the left and top of the window's client area in twips;
// width and height are written as 0).
// It is written after every call, also when no window was shown.

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class Localizer;
class QWidget;
class ZRDCompany;
class ZRDFactory;
class ZRDRegistry;
class zrdLoader;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;

class mdlDataEntryWindow
{
public:
    mdlDataEntryWindow();
    ~mdlDataEntryWindow();
    mdlDataEntryWindow(const mdlDataEntryWindow &) = delete;
    mdlDataEntryWindow &operator=(const mdlDataEntryWindow &) = delete;

    // Keeps the string table (captions), the settings and the loader (lookup
    // lists, new exchange and industry names). Any of them may be null: the
    // steps that need it are passed over (without settings no window opens).
    void InitDataEntry(std::shared_ptr<Localizer> objLocalizer, std::shared_ptr<ZRDRegistry> objSettings,
                       std::shared_ptr<zrdLoader> objLoader);

    // Runs the data-entry window of intKind on page intTab for objCompany.
    // intShowTabs: the pages the window's tab strip offers (1 to n, 0 none,
    // below 0 the value of intTab). blnDirty is set to the window's changed
    // flag after the window closes; it stays as it was when no window was
    // shown. After the full window objCompany refers to the edited copy when
    // the user pressed OK and to the object passed in otherwise. A Cancel
    // with nothing applied before it reports no change, since nothing of the
    // edit is kept. The company's exchange and industry names go to the
    // loader's lookup tables only when the window changed them.
    // Result: the window's closing mode (0 OK, -1 Cancel) for kinds 2 to 28;
    // 0 for kind 1 and for kinds without a window.
    int ShowDataEntryWindow(int intTab, int intKind, bool &blnDirty, ZRDCompanyPtr &objCompany, int intShowTabs);

    // Whether the program has a data-entry window for the view kind.
    static bool hasWindow(int intKind);

    // The caption of the window of a view kind (empty for a kind that has
    // none in the table).
    QString captionFor(int intKind) const;

    // Moves the window to the stored position (twips, placeWindow of
    // WindowFrame.h: its size is not changed unless the screen is smaller;
    // 0,0, nothing stored yet, or a place off the screen centres it) and
    // keeps it on the screen while it is open: the whole window, its frame
    // included, lies on the screen's free area, also when it grows or when
    // the desktop's frame turns out larger than the one counted. The
    // position is its client area's, never the frame's: a window not yet
    // shown does not know its frame, and a desktop may place a new window's
    // client area where its frame was asked for, so a frame position would
    // move the window by its frame at each showing.
    static void PlaceDataEntryWindow(float sngLeft, float sngTop, QWidget &window);
    // The window's position to store (twips, its client area's left and
    // top) into sngLeft and sngTop; both stay as they are when the window
    // is minimised or has no size.
    static void KeepDataEntryWindowPosition(const QWidget &window, float &sngLeft, float &sngTop);

    // What the windows need of the rest of the program; each may be unset.
    struct Services
    {
        // The window that owns the data-entry windows.
        std::function<QWidget *()> owner;
        // Where the controls create their string tables (null: the program's
        // own factory).
        ZRDFactory *factory = nullptr;
        // Help at a topic number.
        std::function<void(qint32 topic)> showHelp;
        // The assistant explains an item of a view kind for a company.
        std::function<void(qint32 itemID, int viewKind, const ZRDCompanyPtr &company)> explain;
        // Refreshes the main window's caption (the name or symbol may have
        // changed).
        std::function<void()> updateCaption;
        // The page of the beginner's guide shown in the message center (0
        // when none).
        std::function<int()> guidePage;
        // Why the library takes no writes; empty while it does.
        std::function<QString()> libraryWriteRefusal;
    };
    Services &services() { return m_services; }

private:
    QString text(int id, const char *fallback) const;
    QWidget *owner() const;
    // Runs a view's window made afresh for this call through run and
    // destroys it: its help goes to the program's help, the show-again choice
    // to the settings, and blnDirty becomes the control's changed flag after
    // OK or an Apply (a Cancel with nothing applied changed nothing).
    // Returns what run returns.
    template <class Window>
    int runViewWindow(Window *made, bool &blnDirty, const std::function<int(Window &)> &run);

    std::shared_ptr<Localizer> m_localizer;
    std::shared_ptr<ZRDRegistry> m_settings;
    std::shared_ptr<zrdLoader> m_loader;
    Services m_services;
};
