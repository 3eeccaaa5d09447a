#pragma once

// The comparison guide control: up to five companies side by side over
// thirty lines in four sections, the best entry of each line marked, the
// user agreeing or disagreeing by clicking cells, two lines the user
// defines, a section frame, a What's This tip, and the same sheet printed.
// The host drives it through the members below (the control's published
// names) and listens to its signals; it reloads the companies when asked
// through the refresh handler.
//
// Three surfaces show the sheet: the header band (title, preparer, date),
// the sheet itself, and the strip that repeats the company-name rows at
// the top while the sheet is scrolled up. The sheet fills the control's
// width (wider with a font factor above 1, with a horizontal scroll bar);
// it is drawn when the control is shown or resized and when something
// changed, and only the part on screen is painted.
//
// Conventions: colours are colour values 0x00BBGGRR; the control's
// lengths and scroll positions are twips.

#include "ComparisonModel.h"
#include "ComparisonSheet.h"
#include "FontSubstitution.h"
#include "clsToolTip.h"

#include <QImage>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QScrollBar;
class ComparisonPaperView;

class ZRDComparison : public QWidget
{
    Q_OBJECT

public:
    explicit ZRDComparison(QWidget *parent = nullptr);
    ~ZRDComparison() override;

    ComparisonModel &model() { return m_model; }
    ComparisonSheet &sheet() { return m_sheet; }

    // --- Published members --------------------------------------------------------
    bool Enabled() const { return isEnabled(); }
    void setControlEnabled(bool enabled);
    // Shows or hides the section frame.
    void setShowSection(bool show);
    // The preparer shown in the header.
    void setUserInitials(const QString &initials) { m_model.data().strPreparedBy = initials; }
    // Prints the header and the sheet on one page, fitted to the printable
    // area, then draws the screen again. True when the page reached the
    // printer.
    bool PrintReport(QPrinter &printer);
    QVector<ZRDCompanyPtr> vntCompanies() const { return m_model.data().vntCompanies; }
    void setVntCompanies(const QVector<ZRDCompanyPtr> &companies) { m_model.setVntCompanies(companies); }
    bool ShowHeader() const { return m_model.data().blnShowHeader; }
    // A change lays the control out again.
    void setShowHeader(bool show);
    float FontFactor() const { return m_model.data().sngFontFactor; }
    // Below 1 counts as 1; takes effect at the next layout.
    void setFontFactor(float factor);
    qint32 DataColor() const { return m_model.data().lngDataColor; }
    void setDataColor(qint32 colour);
    qint32 ForeColor() const { return m_model.data().lngForeColor; }
    void setForeColor(qint32 colour);
    // Kept and stored only: no drawing depends on it.
    bool ShowCircles() const { return m_model.data().blnShowCircles; }
    void setShowCircles(bool show) { m_model.data().blnShowCircles = show; }
    int EntrySelectStyle() const { return m_model.data().enumCheckStyle; }
    void setEntrySelectStyle(int style);
    // Kept and stored only: a best mark's colour follows the style.
    qint32 EntrySelectColor() const { return m_model.data().lngCheckColor; }
    void setEntrySelectColor(qint32 colour);
    // Picture files of the shown and the printed logo; a missing file
    // changes nothing.
    void setStrLogo(const QString &path);
    void setStrPrintLogo(const QString &path);
    int MarkSection() const { return m_model.data().enumMarkSection; }
    // -1 to 4 (outside clamped): scrolls to the section, frames it and
    // greys the sections after the furthest one reached; -1 and 0 end the
    // greying and hide the frame.
    void setMarkSection(int section);
    qint32 MarkColor() const { return m_model.data().lngMarkColor; }
    void setMarkColor(qint32 colour);
    float MarkWidth() const { return m_model.data().sngMarkWidth; }
    void setMarkWidth(float width);
    // The comparison record: taking it copies its labels, texts and marks
    // into the sheet; reading it writes them back.
    ZRDComparePtr objCompare() { return m_model.objCompare(); }
    void setObjCompare(const ZRDComparePtr &record) { m_model.setObjCompare(record); }
    // Keys as the host passes them: 112 F1, 40 down, 38 up, 33 page up, 34
    // page down, 36 home, 35 end (the mouse wheel comes as 40 or 38).
    void UserControl_KeyDown(int keyCode, int shift);
    void Draw();
    bool blnDirty() { return m_model.blnDirty(); }
    void setBlnDirty(bool dirty) { m_model.setBlnDirty(dirty); }
    // The header, then the sheet.
    void Refresh();
    // Empty texts, marks and companies, no greying, both scroll bars at 0.
    void Clear();
    int ZoneType() const { return m_model.data().enumZoneOption; }
    // 0 thirds, 1 quarters (0 while the user mode is 0); takes effect at the
    // next CompileData.
    void setZoneType(int zoneType);
    int UserMode() const { return m_model.data().enumUserMode; }
    void setUserMode(int mode);
    // Computes the lines and the automatic best marks; draws nothing.
    void CompileData() { m_model.CompileLines(); }

    // The stored properties the host keeps with its form, by name.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // The host reloads the companies of these keys for Refresh Data and
    // answers them (only those that still load), or nothing when none does.
    using RefreshCompaniesHandler =
        std::function<std::optional<QVector<ZRDCompanyPtr>>(const QVector<qint32> &companyIDs)>;
    void setRefreshCompaniesHandler(RefreshCompaniesHandler handler) { m_refresh = std::move(handler); }

    // --- For the host's tests and tools --------------------------------------------
    using MenuRunner = std::function<QAction *(QMenu &, const QPoint &)>;
    void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    void setDefineLineDialog(ComparisonModel::DefineLineDialog dialog) { m_define = std::move(dialog); }
    // How the control shows a message (text, icon as QMessageBox::Icon).
    using MessageBoxHook = std::function<void(const QString &text, int icon)>;
    void setMessageBox(MessageBoxHook hook) { m_messageBox = std::move(hook); }
    // The string table (null: every text is empty, and one message says
    // so). Not owned.
    void setLocalizer(const Localizer *strings);

    QWidget *sheetView() const;
    QWidget *headerView() const;
    QWidget *stripView() const;
    QScrollBar *verticalBar() const { return m_vbar; }
    QScrollBar *horizontalBar() const { return m_hbar; }
    bool toolTipVisible() const;
    QString toolTipText() const;
    QLabel *moreHelpLink() const { return m_tipParts.link; }
    bool menuShown() const { return m_menuShown; }
    // The section frame on the sheet (sheet units across, twips down);
    // empty while hidden.
    QRectF sectionFrame() const;
    // The sheet's height in twips as last laid out.
    float sheetHeightTwips() const { return m_sheetHeight; }
    float headerHeightTwips() const { return m_headerHeight; }

    // The handlers of the surfaces, in the surface's own units (sheet and
    // strip: sheet units across, twips down; header: twips): button 1 left,
    // 2 right.
    void sheetMouseMove(float x, float y, SheetSurface surface);
    void HandleMouseDown(int button, float x);
    void sheetDoubleClick();
    // A command of the pop-up menu (its tag); checked: the entry was ticked.
    void DoMenuCommand(int tag, bool checked = false);
    void ShowHelp();

signals:
    void MoreHelp(int intObject);
    void Assistant(int enumObject, const QVariant &vntValue);
    void MouseMove(int button, int shift, float x, float y);
    void RemoveCompany(qint32 lngCompanyID);
    void OpenCompany(qint32 lngCompanyID);
    void EditDetails(const ZRDComparePtr &record);
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ComparisonPaperView;

    double twipsPerPixel() const;
    int pixels(double twips) const;
    // The control's layout: header, sheet and strip sizes, the sheet's font,
    // the drawing and the scroll bars.
    void layoutControl();
    void drawSheetPaper();
    void drawHeaderPaper();
    void drawStripPaper();
    void applyRedraw(const SheetRedraw &redraw);
    void placeSectionMark();
    void setupScrollBars();
    void applyScroll();
    void ScrollToSection(int section);
    void reportMissingTexts();
    void showMessage(const QString &text, int icon);

    void ShowToolTip(const QString &text, const Point &at, SheetSurface surface);
    void HideToolTip();

    ComparisonModel m_model;
    ComparisonSheet m_sheet;
    const Localizer *m_strings = nullptr;

    ComparisonPaperView *m_header = nullptr;
    ComparisonPaperView *m_view = nullptr;
    ComparisonPaperView *m_strip = nullptr;
    QScrollBar *m_vbar = nullptr;
    QScrollBar *m_hbar = nullptr;
    QWidget *m_corner = nullptr;
    QImage m_logo;

    clsToolTip m_tip;
    clsToolTipBox m_tipParts;
    QString m_tipTextValue;

    MenuRunner m_menuRunner;
    ComparisonModel::DefineLineDialog m_define;
    MessageBoxHook m_messageBox;
    RefreshCompaniesHandler m_refresh;

    QString m_deletedMessage;
    SheetSurface m_lastSurface = SheetSurface::Sheet;
    bool m_shown = false;
    bool m_laidOut = false;
    bool m_menuShown = false;
    bool m_showSection = true;
    bool m_reportedMissing = false;
    int m_markItem = -1;
    int m_fullDrawOperations = 0;
    FontSpec m_sheetFont;
    float m_sheetHeight = 0;  // twips
    float m_stripHeight = 0;  // twips
    float m_headerHeight = 0; // twips
    int m_sheetPixelsWide = 1;
    double m_vTag = 0;        // the scroll positions as fractions of their range
    double m_hTag = 0;
};
