#pragma once

// A widget that shows a paper (a backing image drawn through ImageSurface)
// with an overlay of movable items over it, and turns mouse positions into
// twips and into the paper's user units for hit-testing, in the same units
// the drawing used.
//
// The paper follows the widget's size: on every resize the backing image is
// made anew at the widget's size, drawPaper() draws it, and paperResized()
// tells the owner. A page larger than the view (a report the user scrolls)
// gets a fixed paper size instead, and the scroll offset says which paper
// pixel shows at the widget's top-left corner. A subclass (or the owner)
// that draws the paper at other times calls paperChanged() afterwards; one
// that only moves overlay items calls overlayChanged(), which repaints
// without drawing the paper.

#include "PainterSurface.h"
#include "TwipsOverlay.h"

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
    // Overlay items changed: repaint only.
    void overlayChanged();

    // A paper of its own size (drawn again at once), or an empty size to
    // follow the widget again.
    void setFixedPaperSize(const QSize &sizePixels);
    QSize fixedPaperSize() const { return m_fixedPaperSize; }
    // The paper pixel shown at the widget's top-left corner.
    void setScrollOffset(const QPoint &offset);
    QPoint scrollOffset() const { return m_scrollOffset; }
    // A fixed paper much larger than the view need only be painted where
    // the view shows it: on, the paper keeps its drawing and holds pixels
    // for the shown part only (ImageSurface::setWindow), and scrolling
    // paints the part newly shown from the kept drawing, without drawing
    // the paper again. Off (the start), the paper is one whole image.
    void setPaintShownPartOnly(bool on);
    bool paintsShownPartOnly() const { return m_shownPartOnly; }

    // A widget position (pixels) in twips of the paper, and in its current
    // user units (the scroll offset taken into account).
    QPointF toTwips(const QPointF &widgetPos) const;
    QPointF toUser(const QPointF &widgetPos) const;
    // The overlay item under a widget position, -1 when none.
    int overlayItemAt(const QPointF &widgetPos, double tolerancePixels = 2) const;

    // How many times the paper has been drawn (for tests and diagnostics).
    int paperDrawCount() const { return m_paperDraws; }

signals:
    void paperResized();

protected:
    // Draws the whole paper; the default leaves it white.
    virtual void drawPaper(ImageSurface &paper);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void redrawPaper(const QSize &sizePixels);
    // Gives the paper the shown part as its window (shown-part mode only).
    void followShownPart();
    QPointF paperPoint(const QPointF &widgetPos) const { return widgetPos + QPointF(m_scrollOffset); }

    ImageSurface m_paper;
    QSize m_fixedPaperSize;
    QPoint m_scrollOffset;
    TwipsOverlay m_overlay;
    int m_paperDraws = 0;
    bool m_shownPartOnly = false;
};
