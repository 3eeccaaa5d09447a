#pragma once

// The check list control: a header block and the four parts of one
// company's check list, drawn from the company's yearly figures, answered
// by clicks and through an item's pop-up menu, and printed on two pages.
// The answers go into the company's check-list judgement when the host
// reads objCompany (or clears blnDirty). The host drives it through the
// members below (the control's published names) and listens to its
// signals.
//
// The sheet is a paper drawn through the twips drawing adapter (x 7.6
// units across, y in twips) of which only the part on screen is painted;
// the header is a paper in twips both ways above it, and both scroll
// together. The section marks are overlay items in the same units, and
// hit-testing uses those units too.

#include "CheckListData.h"
#include "CheckListSheet.h"
#include "ZRDCompany.h"

#include <QImage>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QScrollBar;
class CheckListPaper;
class ImageSurface;

class CheckList : public QWidget
{
    Q_OBJECT

public:
    explicit CheckList(QWidget *parent = nullptr);
    ~CheckList() override;

    CheckListData &data() { return m_data; }
    CheckListSheet &sheet() { return m_sheet; }

    // --- company ------------------------------------------------------------
    // set: keeps the very company and loads its facts and answers (nothing
    // is drawn). get: the same company with a new judgement holding the
    // answers; null when none is assigned.
    void setObjCompany(const ZRDCompanyPtr &company);
    ZRDCompanyPtr objCompany();
    // Once read true it stays true until assigned false; false without a
    // company. Assigning false stores the answers into the company.
    bool blnDirty();
    void setBlnDirty(bool dirty);
    void setStrUserInitials(const QString &initials) { m_data.strPreparedBy = initials; }

    // --- methods ------------------------------------------------------------
    void Draw();
    void Refresh();
    // Scroll bars to 0, nothing grey, every ring removed; nothing drawn.
    void Clear();
    void CircleOn(int enumObject, qint32 enumColor, float sngWidth);
    void CircleOff(int enumObject);
    // Keys: 112 F1, 40 Down, 38 Up, 36 Home, 35 End.
    void UserControl_KeyDown(int keyCode, int shift);
    // Prints the header and the sheet on two pages; true when they reached
    // the printer. The screen is drawn again either way.
    bool PrintReport(QPrinter &printer);

    // --- options ------------------------------------------------------------
    int MarkSection() const { return m_data.enumMarkSection; }
    void setMarkSection(int section);
    qint32 MarkColor() const { return m_data.lngMarkColor; }
    void setMarkColor(qint32 color);
    float MarkWidth() const { return m_data.sngMarkWidth; }
    void setMarkWidth(float width);
    float FontFactor() const { return m_data.sngFontFactor; }
    void setFontFactor(float factor);
    qint32 StrikeColor() const { return m_data.lngStrikeColor; }
    void setStrikeColor(qint32 color);
    qint32 DataColor() const { return m_data.lngDataColor; }
    void setDataColor(qint32 color);
    qint32 ForeColor() const { return m_data.lngForeColor; }
    void setForeColor(qint32 color);
    int UserMode() const { return m_userMode; }
    void setUserMode(int mode);
    bool ShowCircles() const { return m_data.blnShowCircles; }
    void setShowCircles(bool show);
    bool FractionPrice() const { return m_data.blnFractionPrice; }
    void setFractionPrice(bool fraction);
    int AverageMethod() const { return m_data.enumAverageMethod; }
    void setAverageMethod(int method);
    bool ShowHighLight() const { return m_data.blnShowHighlight; }
    void setShowHighLight(bool show);
    bool ShowHeader() const { return m_data.blnShowHeader; }
    void setShowHeader(bool show);
    // A picture file shown in the header (strLogo) or printed in the
    // page's corner (strPrintLogo); a file that does not exist changes
    // nothing.
    void setStrLogo(const QString &path);
    void setStrPrintLogo(const QString &path);

    // The stored properties the host keeps, by name; a missing name takes
    // its default ("MarkWidth" 2, "UserMode" 1, ...).
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- for hosts, tests and screenshots ---------------------------------------
    QWidget *sheetView() const;
    QWidget *headerView() const;
    QScrollBar *verticalBar() const { return m_vbar; }
    QScrollBar *horizontalBar() const { return m_hbar; }
    // The sheet point under a position of the sheet view, and back.
    QPointF sheetPoint(const QPoint &viewPos) const;
    QPoint viewPos(float x, float y) const;
    void setMenuRunner(std::function<QAction *(QMenu &, const QPoint &)> runner) { m_menuRunner = std::move(runner); }
    bool tipVisible() const;
    QString tipText() const;
    QLabel *moreHelpLink() const { return m_tipLink; }
    // Runs a menu command as a choice of the pop-up menu would.
    void RunMenuCommand(int tag);
    // The sheet's height in twips after the last layout.
    double sheetHeightTwips() const { return m_sheetHeightTwips; }

signals:
    void MoreHelp(int intObject);
    void Assistant(int enumObject, bool blnAlertOn, qint32 enumAlertColor, const QVariant &vntValue);
    void MouseMove(int button, int shift, float x, float y);
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class CheckListPaper;
    void layoutControl();
    void drawSheetOn(ImageSurface &paper);
    void drawHeaderOn(ImageSurface &paper);
    void redrawSheet();
    void applyMark();
    void scrolled();
    void setBar(QScrollBar *bar, int value);
    void ScrollToMarkSection();
    void sheetMousePress(QMouseEvent *event, bool onHeader);
    void sheetMouseMove(QMouseEvent *event, bool onHeader);
    void ShowTipWindow(const QString &text, float x, float y);
    void HideTipWindow();
    double twipsPerPixel() const;
    int headerHeightPixels() const;

    CheckListData m_data;
    CheckListSheet m_sheet{m_data};
    ZRDCompanyPtr m_company;
    int m_userMode = 0;
    bool m_dirty = false;
    bool m_menuFlag = false;
    QImage m_logo;
    mdlMenu::PopupMenuGroups m_menu;
    std::function<QAction *(QMenu &, const QPoint &)> m_menuRunner;

    QWidget *m_area = nullptr; // clips the header and the sheet
    CheckListPaper *m_header = nullptr;
    CheckListPaper *m_view = nullptr;
    QScrollBar *m_vbar = nullptr;
    QScrollBar *m_hbar = nullptr;
    QWidget *m_corner = nullptr;
    QWidget *m_tipShadow = nullptr;
    QWidget *m_tipBox = nullptr;
    QLabel *m_tipText = nullptr;
    QLabel *m_tipLink = nullptr;
    int m_tipObject = 0;
    int m_sheetMarkItem = -1;
    int m_headerMarkItem = -1;
    double m_vFraction = 0;
    double m_hFraction = 0;
    double m_sheetHeightTwips = 0;
    QSize m_headerPixels;
    QSize m_sheetPixels;
    bool m_laidOut = false;
};
