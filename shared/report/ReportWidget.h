#pragma once

// The widget every report control is: the properties each one keeps (the
// stored set of ReportProperties) with their getters and the setters that
// only keep a value, the signals each one raises, and the surface owner the
// control's ReportSurfaceView calls. A control adds the properties whose
// setters draw or differ, its drawing and its input.

#include "ReportBand.h"
#include "ReportDrawState.h"
#include "ReportProperties.h"
#include "ReportSurfaceView.h"

#include <QImage>
#include <QPageLayout>

#include <QWidget>

#include <functional>

class PrinterSurface;
class QPrinter;
class QScrollBar;
class TwipsSurface;

class ReportWidget : public QWidget, protected ReportSurfaceOwner
{
    Q_OBJECT

public:
    bool blnResetScrollBar() const { return m_props.resetScrollBar; }
    void setBlnResetScrollBar(bool value);
    bool AutoRedraw() const { return m_props.autoRedraw; }
    void setAutoRedraw(bool value);
    QString PrintLogoImage() const { return m_props.printLogo; }
    void setPrintLogoImage(const QString &path);
    QString DisplayLogoImage() const { return m_props.displayLogo; }
    // Loads the picture (size-capped) when the file reads as one, else none.
    void setDisplayLogoImage(const QString &path);
    QString PreparedBy() const { return m_props.preparedBy; }
    bool ShowHeader() const { return m_props.showHeader; }
    bool ShowSectionOutline() const { return m_props.showSectionOutline; }
    int CurrentSection() const { return m_props.currentSection; }
    void setCurrentSection(int section);
    int MaxEnabledSection() const { return m_props.maxEnabledSection; }
    void setMaxEnabledSection(int section);
    int UserMode() const { return m_props.userMode; }
    bool ShowCircles() const { return reportDrawState().blnShowCircles; }
    void setShowCircles(bool value);
    // Draws again once the control has been drawn.
    bool ShowHighlight() const { return reportDrawState().blnShowHighlight; }
    void setShowHighlight(bool value);

    qint32 CircleColor() const { return m_props.circleColor; }
    void setCircleColor(qint32 colour);
    qint32 EditBoxColor() const { return m_props.editBoxColor; }
    void setEditBoxColor(qint32 colour);
    qint32 DataColor() const { return m_props.dataColor; }
    void setDataColor(qint32 colour);
    qint32 ForeColor() const { return m_props.foreColor; }
    void setForeColor(qint32 colour);
    qint32 TitleColor() const { return m_props.titleColor; }
    void setTitleColor(qint32 colour);
    // Fonts are kept as copies: the host's font is never changed.
    FontSpec SmallFont() const { return m_props.smallFont; }
    void setSmallFont(const FontSpec &font);
    FontSpec LargeFont() const { return m_props.largeFont; }
    void setLargeFont(const FontSpec &font);
    FontSpec TitleFont() const { return m_props.titleFont; }
    void setTitleFont(const FontSpec &font);

    // Draws the whole report; the first call after creation only arms it.
    virtual void Draw() = 0;
    // Draws the outline where the drawing state's mark is, while the section
    // outline is on.
    void updateMark();
    // The first Draw has armed the control.
    bool isReady() const { return m_ready; }

signals:
    void MoreHelp(int objectID);
    void MouseMove(int button, int shift, float x, float y);
    void propertyChanged(const QString &name);

protected:
    // initial: the properties of a control made in code.
    explicit ReportWidget(QWidget *parent, ReportProperties initial = {});

    // The setters of the display options every report has; a control makes
    // public (with using) those its users may set.
    // Keeps the choice and draws again (when redrawOnShowHeader).
    void setShowHeader(bool value);
    bool FractionPrice() const { return reportDrawState().blnShowFractions; }
    // Keeps a changed choice and draws again.
    void setFractionPrice(bool value);
    // Shows or hides the outline; turned on, it comes back where the last
    // highlight left it when outlineReturns, else only if it was showing.
    void setShowSectionOutline(bool value);
    // Any level but 0 hides the outline; level 0 (beginners) shows the
    // header and the highlight colours. userModeSet then adds the control's
    // own presets, and the control draws again (when redrawOnUserMode).
    void setUserMode(int mode);
    virtual void userModeSet(int mode) { (void)mode; }
    // The preparer's text, blanks spaces and today's date "MMM D, YYYY",
    // trimmed.
    static QString datedPreparedBy(const QString &text, int blanks);

    // How the display options behave on this control.
    struct OptionRules
    {
        bool redrawOnShowHeader = true;
        bool redrawOnUserMode = true;
        bool outlineReturns = true;
    };
    OptionRules m_rules;

    // Raises the highest enabled section to section when below it, enables
    // the sections from the current one to last up to that highest one
    // (enabled(n) follows each section enabled anew), and makes section the
    // current one. bandAt gives a section's band (null for none).
    void enableSectionsTo(int section, int last, const std::function<ReportBand *(int)> &bandAt,
                          const std::function<void(int)> &enabled);
    // Sets the drawing state's mark round highlight area section of areas
    // (shown when show); false when there is no such area.
    bool markArea(const ReportHighlights &areas, int section, bool show);

    // The screen's width in twips at tppX twips a pixel; 0 without a screen.
    double screenWidthTwips(double tppX) const;
    // The fonts' base size (points) for a drawing widthTwips wide: a
    // thousandth of the width, times 0.7 on a screen 24000 twips wide and
    // 1.15 on one 12000 twips wide, at least floor.
    double fontBase(double widthTwips, double tppX, double floor = 4) const;
    // The sizes the reports draw with: small base - 1, large base + 1,
    // title base + 4.
    void sizeFontsFrom(double base);

    // Prints on the printer's page turned as given: draw gets the page once
    // it opens. True when the page reached the printer.
    static bool printPage(QPrinter &printer, QPageLayout::Orientation orientation,
                          const std::function<void(PrinterSurface &)> &draw);
    // Sets the drawing state up for a page: the printer's flag, the colours,
    // the fonts at the sizes given (the control's own sizes stay), tab stops
    // tabColumns widths of "A" in the large font; the page's font is then
    // the small one.
    void setUpPrintState(TwipsSurface &page, double small, double large, double title, double tabColumns);
    // The printed footer: text on the page's last line above bottom (the
    // page's units), 288 twips from the left, in bold italic 8-point Arial
    // of the colour given. Returns the line's top.
    static double printFooter(TwipsSurface &page, qint32 colour, const QString &text, double bottom);

    // The steps of a report's scroll bars, as parts of the surface's size
    // (held to what the view shows, ScrollSteps); without a horizontal bar
    // only the vertical one is set.
    struct BarSteps
    {
        double verticalSmall = 0.05;
        bool horizontal = true;
        double horizontalPage = 0.1;
        double horizontalSmall = 0.03;
        // A reset sends only the horizontal bar to 0: the vertical one comes
        // back to previousVerticalFraction of its new range, as any redraw
        // brings it (a report that keeps the reader's place on every draw).
        bool resetKeepsVertical = false;
        // The heading rows that stay put while the rest scrolls down
        // (twips): a step down moves no further than the part of the view
        // under them.
        double frozenTop = 0;
    };
    // Sets the bars' ranges (whole twips) and steps for a surface under a
    // view (both twips), their signals blocked, and puts them back: to the
    // top left after a reset (blnResetScrollBar, then cleared and
    // announced), else to where they stood as parts of their ranges (never
    // further on than now); then, when previousVerticalFraction is above 0
    // and no reset moved it (or the reset keeps it), the vertical bar there.
    void setUpBars(QScrollBar *vertical, QScrollBar *horizontal, const QSizeF &surface, const QSizeF &view,
                   const BarSteps &steps, double previousVerticalFraction);
    // Remembers where the bars stand, as parts of their ranges.
    void rememberBarFractions(const QScrollBar *vertical, const QScrollBar *horizontal);

    // The surface's twips per pixel across and down.
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    // A resized control places its children, closes its tip and, once
    // armed (and when redrawsOnResize), draws again without the outline.
    void resizeEvent(QResizeEvent *event) override;
    // A control drawn while hidden had no size to lay out at.
    void showEvent(QShowEvent *event) override;
    virtual void layoutChildren() = 0;
    virtual void closeToolTip() = 0;
    virtual bool redrawsOnResize() const { return true; }

    // The drawing state whose flags the properties set.
    virtual ReportDrawState &reportDrawState() = 0;
    const ReportDrawState &reportDrawState() const { return const_cast<ReportWidget *>(this)->reportDrawState(); }

    ReportProperties m_props;
    ReportSurfaceView *m_view = nullptr; // the control's surface, made by the control
    QImage m_displayLogoPicture; // the display logo as read
    bool m_ready = false;
    double m_vFraction = 0, m_hFraction = 0; // where the bars stood
};
