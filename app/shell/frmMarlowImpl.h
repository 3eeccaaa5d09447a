#pragma once

// The main window's private parts, shared by the files that implement it
// (frmMarlow.cpp, frmMarlowMenus.cpp and frmMarlowArea.cpp). Not part of the
// window's interface.

#include "frmMarlow.h"
#include "WaitCursor.h"
#include "Localizer.h"
#include "MainMenuModel.h"
#include "MainWindowDocument.h"
#include "MainWindowLayout.h"
#include "ViewKinds.h"
#include "ZRDCompany.h"
#include "ZRDListBar.h"
#include "ZRDRegistry.h"
#include "mdlDocument.h"
#include "mdlKDFMiscShell.h"
#include "mdlMarlow.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QWheelEvent>
#include <optional>

// ---------------------------------------------------------------------------
// The client area: the left panel, the band and the frame lines are drawn
// here, and the band is dragged here (the area only sees the mouse where no
// control covers it, which is the band).

class MainViewArea : public QWidget
{
public:
    explicit MainViewArea(frmMarlow &owner)
        : QWidget(&owner), m_owner(owner)
    {
        setMouseTracking(true);
    }

    bool panelDrag = false; // frmMarlow.blnPanelDrag

    // The frame round a panel with the keyboard focus, just outside it:
    // where the area shows between the panels and the frame lines, and
    // never over a view's own pixels.
    static QRect focusFrameAround(const QRect &panel, int width) { return panel.adjusted(-width, -width, width, width); }
    static QRegion focusFrameRegion(const QRect &frame, int width)
    {
        return frame.isEmpty() ? QRegion() : QRegion(frame) - QRegion(frame.adjusted(width, width, -width, -width));
    }
    int focusFrameWidth() const { return qMax(2, qRound(3 * logicalDpiX() / 96.0)); }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void endDrag();
    bool sizingPointer() const { return cursor().shape() == Qt::SizeHorCursor && testAttribute(Qt::WA_SetCursor); }

    frmMarlow &m_owner;
};

// ---------------------------------------------------------------------------

class frmMarlow::Impl
{
public:
    explicit Impl(frmMarlow &window) : q(window) {}

    frmMarlow &q;
    MainViewArea *area = nullptr;
    QLabel *logo = nullptr;
    std::map<qint32, IHostedView *> views;
    std::map<qint32, QPointer<QWidget>> viewWidgets;
    QPointer<QWidget> messageCenterWidget;
    MainWindowLayout layout;
    bool laidOut = false;
    // Where the view area last drew the keyboard focus's frame (pixels of
    // the area); empty when it drew none.
    QRect focusFrame;
    QPointer<QWidget> framedPanel;
    QMetaObject::Connection focusFollower;

    QHash<QString, QAction *> actions;
    QHash<QString, QMenu *> menus;
    QHash<QString, std::function<void()>> handlers;        // external commands
    QHash<QString, std::function<void()>> builtins;        // the window's own commands
    QHash<QString, bool> builtinNeedsDocument;
    QHash<QString, std::function<void()>> listBarHandlers; // by key, lower case
    QActionGroup *levelGroup = nullptr;

    ViewLoader viewLoader;
    // The view the loader is filling: its CircleChange is not answered, the
    // load refreshes its alerts itself once it has drawn.
    std::optional<ViewTypeConstants> loadingView;
    // A company's close left the view (when it is still on screen) and the
    // list bar for the company that takes its place (RetireActiveView),
    // until the next view is shown; and whether the settling of an
    // unanswered close is posted.
    bool retiring = false;
    QPointer<QWidget> retiredView;
    bool retiredSettlePosted = false;
    // The document's caption, set next, updates the title's marker of
    // unsaved changes: UpdateMenus need not work it out first.
    bool captionMarksChanges = false;
    // MenuUpdateBatch: how many are alive, and whether an update was asked.
    int menuUpdatesHeld = 0;
    bool menuUpdateAsked = false;
    MessageBoxFunction messageBox;
    Services services;
    // Ctrl+S and F12 while Save or Save As is off because the database
    // cannot be written: the document's save then says why, as a key the
    // grey item takes no more would say nothing.
    QShortcut *refusedSave = nullptr;
    QShortcut *refusedSaveAs = nullptr;

    mdlDocument *document() const
    {
        MainWindowDocument *doc = MainWindowDocument::of(q);
        return doc ? &doc->document() : nullptr;
    }
};
