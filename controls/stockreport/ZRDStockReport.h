#pragma once

// The stock study report control: one tall page of nine sections holding
// the user's answers, the good/average/poor choices of section 0 and values
// computed from the company, scrolled by its own scroll bar, answered by
// clicks, a pop-up menu and small dialogs, and printed on two pages. The
// host drives it through the members below (the control's published names)
// and listens to its signals.
//
// The page is a kept drawing (its items recorded through the twips drawing
// adapter; the part in view is painted) that is drawn only when something
// changed: a draw request, a resize, a colour change or an edit (which
// repaints the edited section).
// The guided mode's red section outline lies over the picture and scrolls
// with it.
//
// Conventions: colours are colour values 0x00BBGGRR; lengths of the control
// are twips (1440 to the inch of the screen); positions on the page are page
// units across (7.6 to the page's width) and twips down.

#include "ReportPage.h"
#include "StockReportModel.h"
#include "clsToolTip.h"

#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class Localizer;
class QLabel;
class QPrinter;
class QScrollBar;
class ReportPageView;
class ZRDCompany;

class ZRDStockReport : public QWidget
{
    Q_OBJECT

public:
    explicit ZRDStockReport(QWidget *parent = nullptr);
    ~ZRDStockReport() override;

    ZRDStockReportModel &model() { return m_model; }
    ReportPage &page() { return *m_page; }

    // --- Colours -----------------------------------------------------------------
    qint32 ForeColor() const { return m_model.reportData().lngForeColor; }
    void setForeColor(qint32 colour);
    qint32 DataColor() const { return m_model.reportData().lngDataColor; }
    void setDataColor(qint32 colour);
    qint32 BackColor() const { return m_model.reportData().lngBackColor; }
    // Redraws the page once the control has been shown.
    void setBackColor(qint32 colour);

    // --- Guided mode -----------------------------------------------------------------
    qint32 HighlightSection() const { return m_model.reportData().enumCurHighlightSection; }
    // Scrolls a drawn section into view and outlines it (guided mode): the
    // sections up to the highest one highlighted so far become active. Asked
    // for while the report is hidden and its page not yet drawn for the
    // company it holds (a load before the view switch shows it), the section
    // is scrolled to and outlined once that page is drawn: the bands of the
    // company shown before, or of none, would put it in the wrong place.
    void setHighlightSection(qint32 section);
    bool ShowSectionOutline() const { return m_model.ShowSectionOutline(); }
    void setShowSectionOutline(bool value);

    // --- Company -------------------------------------------------------------------------
    bool IsDirty() const { return m_model.IsDirty(); }
    void setIsDirty(bool dirty) { m_model.setIsDirty(dirty); }
    // The company last loaded with the page's answers written in (the very
    // object the host handed over); null before any load.
    std::shared_ptr<ZRDCompany> objCompany() { return m_model.objCompany(); }
    // Loads the company into the page; draws nothing (the host calls Draw).
    void setObjCompany(const std::shared_ptr<ZRDCompany> &company);

    // --- Display switches ---------------------------------------------------------------
    bool ShowCircles() const { return m_model.ShowCircles(); }
    void setShowCircles(bool value) { m_model.setShowCircles(value); }
    bool FractionPrice() const { return m_model.FractionPrice(); }
    void setFractionPrice(bool value) { m_model.setFractionPrice(value); }
    bool ShowHighLight() const { return m_model.ShowHighLight(); }
    void setShowHighLight(bool value) { m_model.setShowHighLight(value); }
    qint32 UserMode() const { return m_model.UserMode(); }
    void setUserMode(qint32 mode);
    qint32 Zoning() const { return m_model.Zoning(); }
    void setZoning(qint32 zone);

    // --- Methods -----------------------------------------------------------------------------
    // Draws the whole page once the control has been shown.
    void Draw();
    void Refresh() { Draw(); }
    // Prints the report (two pages, more only when the lower sections run
    // long) and draws the screen again. True when the pages reached the
    // printer.
    bool PrintReport(QPrinter &printer);
    // Keys as the host passes them: 38 up, 40 down, 36 home, 35 end, 112 F1.
    void UserControl_KeyDown(qint32 keyCode, qint32 shift);
    void CircleOn(qint32 enumObject, qint32 enumColor, float sngWidth);
    void CircleOff(qint32 enumObject);
    // An empty company on the page, no circles, not dirty; no redraw.
    void Clear();

    // The stored properties the host keeps with its form, by name.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // The string table (null: every label shows "Resource ID: n"). Not owned.
    void setLocalizer(const Localizer *strings);

    // --- For tests and the host ---------------------------------------------------------------
    ReportPageView *pageView() const { return m_view; }
    QScrollBar *scrollBar() const { return m_scroll; }
    bool toolTipVisible() const;
    QLabel *moreHelpLink() const { return m_tipParts.link; }
    int nMaxSection() const { return m_model.nMaxSection(); }
    // The page height in twips, as the sections last set it.
    float pageHeightTwips() const { return m_pageHeight; }
    // The menu dispatcher (caption and command code of a chosen entry).
    void DoMenuItem(const QString &caption, qint32 id);
    // A mouse press on the page at a point of the page (page units across,
    // twips down): 1 left, 2 right (the menu opens at the pointer).
    void HandleReportMouseDown(int button, float x, float y);

signals:
    void Assistant(qint32 enumObject, bool blnAlertOn, qint32 enumAlertColor, const QVariant &vntValue);
    void MouseMove(int button, int shift, float x, float y);
    void MoreHelp(qint32 objectID);
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutPage();
    void drawScreen();
    void redrawFrom(int section);
    void SetUpScrollBar();
    void scrollChanged(int value);
    void ScrollToSection(int section);
    void applyOutline();
    void setPictureHeight(float heightTwips);
    void ShowToolTip(const QString &text, int helpId, float x, float y);
    void HideToolTip();
    double twipsPerPixel() const;
    int controlHeightTwips() const;

    ZRDStockReportModel m_model;
    std::unique_ptr<Localizer> m_ownStrings;
    const Localizer *m_strings = nullptr;
    std::unique_ptr<ReportPage> m_page;
    ReportPageView *m_view = nullptr;
    QScrollBar *m_scroll = nullptr;
    // How many painter operations the last whole drawing kept.
    int m_keptAfterDraw = 0;
    int m_outlineItem = -1;

    clsToolTip m_tip;
    clsToolTipBox m_tipParts;
    QString m_tipTextValue;

    bool m_shown = false;
    bool m_layoutPending = false;
    // The page shows the company held: its section bands are the ones to
    // scroll to.
    bool m_pageCurrent = false;
    // A section asked for before that (see setHighlightSection).
    std::optional<qint32> m_pendingHighlight;
    bool m_menuShown = false;
    QString m_scrollTag; // the last position as a fraction of the range
    int m_smallChange = 1;
    float m_pageHeight = 0; // twips
};
