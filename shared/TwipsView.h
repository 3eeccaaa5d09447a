#pragma once

// A widget that shows a paper (a drawing made through ImageSurface) with an
// overlay of movable items over it, and turns mouse positions into twips and
// into the paper's user units for hit-testing, in the same units the drawing
// used.
//
// The paper keeps its drawing as a list of painter operations, each with the
// box it may touch, and holds no pixels: paintEvent paints the operations
// that touch the part being shown straight into the widget (the window's
// backing store is the only buffer), then the overlay. A view's memory
// follows its window, not its page; printing draws on a printer surface and
// is not concerned.
//
// The paper follows the widget's size: on every resize it is made anew at
// the widget's size and drawPaper() draws it once the events then waiting
// are handled (an owner that lays its views out and draws them at once
// takes that draw with its own), and paperResized() tells the owner. A page larger than the view (a report the user scrolls) gets a
// fixed paper size instead, and the scroll offset says which paper pixel
// shows at the widget's top-left corner; scrolling moves what is on screen
// and paints only the part newly shown. A subclass (or the owner) that draws
// the paper at other times calls paperChanged() afterwards; one that only
// moves overlay items calls overlayChanged(), which repaints the parts the
// changed items leave and enter, without drawing the paper.
//
// While the widget is hidden in its window, a new size or redraw() does not
// draw: the paper is drawn once after the widget is next shown (before its
// first paint), at the size it then has, however many times it was asked
// for meanwhile; a redraw() once shown takes the pending draw with it. A
// window shown but not yet on the screen is still taking its size (a
// maximised window gets it from the desktop): its views draw what waits at
// their first paint, once, at the size they have then.

#include "PainterSurface.h"
#include "TwipsOverlay.h"

#include <QRegion>
#include <QVector>
#include <QWidget>

class TwipsView : public QWidget
{
    Q_OBJECT

public:
    explicit TwipsView(QWidget *parent = nullptr);
    ~TwipsView() override;

    ImageSurface &paper() { return m_paper; }
    const ImageSurface &paperSurface() const { return m_paper; }
    TwipsOverlay &overlay() { return m_overlay; }
    const TwipsOverlay &overlay() const { return m_overlay; }

    // The paper was drawn: the overlay takes the paper's scale as it stands
    // now, and the widget repaints.
    void paperChanged();
    // Overlay items changed: repaints where they were and where they are.
    void overlayChanged();
    // drawPaper() now when the widget is visible, else once when it is next
    // shown.
    void redraw();
    // drawPaper() now, visible or not (a drawing that also works out what
    // its owner needs at once); a pending draw goes with it.
    void drawNow();
    // drawPaper() once, when the events now waiting are handled and before
    // the next paint, at the size the widget then has (an owner's first
    // show, whose layout is still to come).
    void redrawLater();
    // True while a draw waits for the widget to be shown.
    bool paperPending() const { return m_pending; }
    // False while a parent below its window is hidden (a view the host has
    // not switched to): the paper then draws when shown. A paper its owner
    // hides while laying it out, or one in a window never shown yet, still
    // draws at once.
    bool shownInWindow() const
    {
        // In a window never shown yet (a control used on its own, a main
        // window still being built) every view counts as shown; once the
        // window has been shown, a view its owner hides does not.
        const QWidget *parent = parentWidget();
        const QWidget *top = window();
        if (!parent || (!top->isVisible() && !top->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            return true;
        return parent->isVisibleTo(top);
    }

    // A paper of its own size (drawn again at once, or when shown), or an
    // empty size to follow the widget again.
    void setFixedPaperSize(const QSize &sizePixels);
    QSize fixedPaperSize() const { return m_fixedPaperSize; }
    // A taller or wider fixed paper that keeps what is drawn on it (a page
    // that learns its length while it is drawn). False when not larger.
    bool extendFixedPaper(const QSize &sizePixels);
    // The paper pixel shown at the widget's top-left corner.
    void setScrollOffset(const QPoint &offset);
    QPoint scrollOffset() const { return m_scrollOffset; }
    // On (the start): the paper is painted from its kept drawing, only where
    // the widget shows it. Off: the paper is one whole image, painted at once
    // and copied to the widget (a reference picture for comparisons).
    void setPaintShownPartOnly(bool on);
    bool paintsShownPartOnly() const { return m_shownPartOnly; }

    // A widget position (pixels) in twips of the paper, and in its current
    // user units (the scroll offset taken into account).
    QPointF toTwips(const QPointF &widgetPos) const;
    QPointF toUser(const QPointF &widgetPos) const;
    // The overlay item under a widget position, -1 when none.
    int overlayItemAt(const QPointF &widgetPos, double tolerancePixels = 2) const;

    // How many times the paper has been drawn through drawPaper(), and how
    // many paint events the widget has had (tests and diagnostics).
    int paperDrawCount() const { return m_paperDraws; }
    int paintCount() const { return m_paints; }

signals:
    void paperResized();

protected:
    // Draws the whole paper; the default leaves it white.
    virtual void drawPaper(ImageSurface &paper);
    // Called after a draw that waited for the widget to be shown, once the
    // paper is drawn (a page that fits its length to what it drew).
    virtual void drawnWhenShown() {}
    // The parts of the widget that stay put while the paper scrolls under
    // them (frozen headings painted over it): painted anew after a scroll,
    // which moves the rest.
    virtual QRegion fixedRegion() const { return QRegion(); }

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void redrawPaper(const QSize &sizePixels);
    void drawPending();
    // drawPending() once the events now waiting are handled.
    void queuePendingDraw();
    // The window is shown but not yet exposed on the screen.
    bool windowSettling() const;
    // What each visible overlay item covers on the paper, in drawing order,
    // with a key of its look.
    struct OverlayShape
    {
        QRegion area;
        size_t look = 0;
    };
    QVector<OverlayShape> overlayShapes() const;
    QPointF paperPoint(const QPointF &widgetPos) const { return widgetPos + QPointF(m_scrollOffset); }

    ImageSurface m_paper;
    QSize m_fixedPaperSize;
    QPoint m_scrollOffset;
    TwipsOverlay m_overlay;
    // Where the overlay items were when last painted, to repaint only what
    // a change touches.
    QVector<OverlayShape> m_overlayShapes;
    int m_paperDraws = 0;
    int m_paints = 0;
    bool m_shownPartOnly = true;
    bool m_pending = false;
    bool m_queued = false;
    bool m_drawing = false;
};
