#pragma once

// ZRDFYNDE: the data-entry control of the portfolio guide. Two pages on a
// tab strip edit the guide's figures: the earnings per share of the last 36
// quarters (a scrolling column of rows with fiscal labels, the latest
// reported quarter marked yellow) and the monthly closing prices of six
// calendar years (a grid of six year columns by twelve month rows). Below
// them a show-again box and the Help, OK and Cancel buttons.
//
// How a host uses it: set blnShowAgain, objCompanyData, ShowTabs, CurrentTab
// and IsDirty false; show the window; call SetCurrentTabFocus when it is
// activated; answer MoreHelp with the help topic; on UnloadRequest (0 OK, -1
// Cancel) read objCompanyData unless the mode is -1, and close.
//
// The control edits its own copy of the figures (fynde::FYNDEValues); the
// company changes only when the host reads objCompanyData, which writes the
// copy, arrays whole, into the very company handed in. A box's figure
// changes only when the box is left after an edit: an untouched box is never
// rewritten at the shown precision. A text that is no number is cleared
// when its box is left, with the box tinted and a tip saying why, so a box
// never shows anything but the figure it holds; OK pressed on a refused box
// keeps the window open and says why. Typed and pasted text pass the same
// key filter. Up and Down on the latest quarter's box step it as the
// up-down beside it does.
//
// Messages, the field menu and the opening of a listing go through
// replaceable functions, so tests answer them without a modal loop.

#include "DataEntryControl.h"
#include "EntryKeys.h"
#include "FYNDEValues.h"
#include "FourQuarterEPS.h"

#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class Localizer;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class QTabBar;
class QToolButton;
class ZRDFactory;
class clsToolTip;

class ZRDFYNDE : public DataEntryControl
{
    Q_OBJECT

public:
    enum FYNDataEntryTabConstants : int { tabNoTabs = 0, tabQuarterlyData = 1, tabMonthlyPrices = 2 };
    // The action kinds of the tip record (declared by the control's
    // interface; the control sets none).
    enum ActionConstants : int { idNothing = 0, idCommand = 1, idCheck = 2 };

    // factory: where the string tables are created (null: the program's).
    explicit ZRDFYNDE(QWidget *parent = nullptr, ZRDFactory *factory = nullptr);
    ~ZRDFYNDE() override;

    // --- The published interface ---------------------------------------------------
    void SetCurrentTabFocus();
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool value);
    void Clear();
    // Writes the string table, "id<TAB>text" a line, to a file in the
    // temporary folder (strFile reduced to a plain file name; default
    // "FYNDE.txt") and opens it. Returns the path written, "" when none.
    QString ListResourceItems(const QString &strFile = QString());
    int ProgramPlatform() const { return m_platform; }
    void setProgramPlatform(int edition);
    // The number of tabs on the strip (1 the quarterly tab only, 2 both).
    int ShowTabs() const;
    void setShowTabs(int count);
    int CurrentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    // The get writes the held figures into the company handed in and returns
    // it (null when none was).
    ZRDCompanyPtr objCompanyData();
    void setObjCompanyData(const ZRDCompanyPtr &company);
    void Refresh();
    // Rewrites the date fields, the quarter labels, the bands and the
    // marked row.
    void SetLatestQuarter();
    bool blnShowAgain() const { return m_blnShowAgain; }
    void setBlnShowAgain(bool value);

    // The stored properties the host hands over when it installs the
    // control: "CurrentTab" (2), "ProgramPlatform" (0), "ShowTabs" (2),
    // read in that order, each through its property. A changed flag is no
    // stored property: one in the set ("IsDirty") is read as false.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- For hosts and tests --------------------------------------------------------
    const fynde::FYNDEValues &values() const { return m_values; }
    fynde::EntryFormats formats() const { return m_formats; }
    QLineEdit *priceBox(int box) const;
    QLineEdit *epsBox(int row) const;
    QLabel *quarterLabel(int row) const;
    QLabel *yearLabel(int column) const;
    QLabel *monthLabel(int row) const;
    QLineEdit *lastQuarterDateBox() const { return m_txtLastQDate; }
    QLabel *lastFiscalYearLabel() const { return m_lblDateLastFY; }
    QToolButton *spinUp() const { return m_spinUp; }
    QToolButton *spinDown() const { return m_spinDown; }
    QScrollBar *quarterScroll() const { return m_sclQuarter; }
    QWidget *quarterPanel() const { return m_picChild; }
    QTabBar *tabStrip() const { return m_tabs; }
    QWidget *page(int n) const;
    QCheckBox *showAgainBox() const { return m_chkShowAgain; }
    QPushButton *okButton() const { return m_cmdOK; }
    QPushButton *cancelButton() const { return m_cmdCancel; }
    QPushButton *helpButton() const { return m_cmdHelp; }
    QPushButton *addYearButton() const { return m_cmdAddYear; }
    QPushButton *addQuarterButton() const { return m_cmdAddQuarter; }
    // The row marked as the latest reported quarter, -1 for none.
    int markedRow() const { return m_markedRow; }
    bool tipVisible() const;
    QString tipText() const;
    // The box left last with a text that was no number (its tint and tip
    // stay until it is edited again or refilled).
    bool entryRefused(QLineEdit *box) const;
    // The scroll bar's value for a row, and moving the rows there.
    void ScrollQuarterIntoView(int row);
    // Runs the Add Year and Add Quarter commands (the buttons' clicks).
    void AddYearCommand();
    void AddNewQuarter();
    // The quarter up-down's clicks.
    void SpinQuarter(bool up);
    // Pastes text into a box through the key filter, as the menu, Ctrl+V and
    // Shift+Insert do.
    void pasteInto(QLineEdit *box, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // A property of a figure box: the refusal of a text that was no number.
    static constexpr const char *RefusedProperty = "fyndeRefused";

    // What each field is, for the leave handlers, keys and the menu.
    enum class Role { None, Price, EPS, Other };
    struct FieldInfo
    {
        Role role = Role::None;
        int index = -1;      // the box or row of an array
        int whatsThis = 0;   // What's This id; + 20000 the help id
        int pasteKind = 0;   // 4 for the figure boxes
        QWidget *source = nullptr; // the part the tip is placed by, when not itself
    };

    // Creation (ZRDFYNDE.cpp).
    void createControls();
    void createQuarterlyPage(QWidget *page);
    void createPricePage(QWidget *page);
    QLabel *label(QWidget *parent, const QString &name, int x, int y, int w, int h, Qt::Alignment align);
    QLineEdit *figureBox(QWidget *parent, const QString &name, int x, int y, int w, int h, int maxLength,
                         const FieldInfo &info);
    QPushButton *button(const QString &name, QWidget *parent, int x, int y, int w, int h);
    QFrame *whiteLine(QWidget *parent, int x1, int y, int x2);
    void place(QWidget *w, int x, int y, int width, int height) const;
    int px(int twips) const;
    double twipsPerPixel() const;
    void registerField(QWidget *w, const FieldInfo &info);

    // Display (ZRDFYNDE.cpp).
    void Show();
    void FillFields();
    void ShowCurrentTab();
    void focusCurrentTab();
    QString text(int id, const QString &fallback = QString()) const;
    void setBoxText(QLineEdit *box, const QString &value);
    // A refused box is marked, its tip saying why: why, or that typed is
    // not a number.
    void markBox(QLineEdit *box, bool refused, const QString &typed = QString(), const QString &why = QString());
    QColor baseColorOf(QLineEdit *box) const;

    // Entry (ZRDFYNDEFields.cpp).
    void focusChanged(QWidget *old, QWidget *now);
    // Stores the box's edit; false when it is refused.
    bool leaveBox(QLineEdit *box);
    // Leaves the box (leaveBox) and notes a quarter's EPS it took; false
    // when its entry is refused.
    bool takeBox(QLineEdit *box);
    // A refused entry: the window says why (the box's tip), then the focus
    // is back in the box.
    void refuseBox(QLineEdit *box);
    // OK: the box being edited is taken first; when it, or the box whose
    // entry was refused just before OK was reached, holds a refusal not yet
    // told, the window stays open and says why once.
    void okClicked();
    // Takes a figure box the focus is in; false when its entry is refused.
    bool takeEntry(QWidget *field) override;
    void boxEdited();
    bool handleKeyPress(QLineEdit *box, const FieldInfo &info, QKeyEvent *event);
    bool handleGridKey(QLineEdit *box, const FieldInfo &info, QKeyEvent *event);
    void focusPriceRow(int row);
    void focusEpsRow(int row);
    void quarterScrolled(int value);
    void showAgainClicked(bool ticked);
    void helpRequested();

    // Menu and tip (ZRDFYNDEMenu.cpp).
    void ShowPopUpMenu(QWidget *source, const FieldInfo &info, const QPoint &globalPos, const QPoint &localPos);
    void showTip();
    void hideTip();

    fynde::FYNDEValues m_values;
    ZRDCompanyPtr m_company;
    FourQuarterEPS::Edits m_quarterEdits;
    ZRDFactory *m_factory = nullptr;
    std::shared_ptr<Localizer> m_strings;
    fynde::EntryFormats m_formats;
    int m_platform = 0;
    int m_currentTab = tabMonthlyPrices;
    bool m_isDirty = false;
    bool m_blnShowAgain = false;
    bool m_blnShown = false;
    bool m_filling = false;
    EntryKeys::KeyReleasePairing m_releaseKeys;
    int m_markedRow = -1;
    // The box whose entry was refused, until the user has been told why.
    QPointer<QLineEdit> m_refusedBox;
    QVector<bool> m_rowBands; // the fiscal-year band of each quarter row

    QHash<QWidget *, FieldInfo> m_fields;

    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;
    QVector<QWidget *> m_pages;
    QCheckBox *m_chkShowAgain = nullptr;
    QPushButton *m_cmdOK = nullptr, *m_cmdCancel = nullptr, *m_cmdHelp = nullptr;

    // Quarterly page.
    QLabel *m_lblQuarterlyInstructions = nullptr, *m_lblQHeader = nullptr, *m_lblQHeaderEPS = nullptr;
    QWidget *m_picParent = nullptr, *m_picChild = nullptr;
    QVector<QLabel *> m_lblQuarter;
    QVector<QLineEdit *> m_txtQEPS;
    QScrollBar *m_sclQuarter = nullptr;
    QLabel *m_lblLastQuarterDate = nullptr, *m_lblQDateLastFY = nullptr, *m_lblDateLastFY = nullptr;
    QLineEdit *m_txtLastQDate = nullptr;
    QWidget *m_spnQuarter = nullptr;
    QToolButton *m_spinUp = nullptr, *m_spinDown = nullptr;
    QPushButton *m_cmdAddQuarter = nullptr;

    // Price page.
    QLabel *m_lblPriceInstructions = nullptr;
    QVector<QLabel *> m_lblYear, m_lblMonth;
    QVector<QLineEdit *> m_txtPrice;
    QPushButton *m_cmdAddYear = nullptr;

    // Captions loaded by id at each display: widget, id.
    struct Caption
    {
        QWidget *widget;
        int id;
    };
    QVector<Caption> m_captions;

    // The tip.
    std::unique_ptr<clsToolTip> m_tip;
    QFrame *m_picToolTip = nullptr;
    QLabel *m_lblToolTip = nullptr, *m_lblMoreHelp = nullptr;
    QWidget *m_shaBackground = nullptr, *m_shaBorder = nullptr;
};

// Adds the control's two string tables to the factory: "IZRD_FYNDE.Localizer"
// and the sibling edition's "iZRD_QXP_FYNDE.Localizer".
void registerZRD_FYNDE(ZRDFactory &factory);
