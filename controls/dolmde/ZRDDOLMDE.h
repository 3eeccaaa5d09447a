#pragma once

// ZRDDOLMDE: the data-entry control of the portfolio review. One page, on a
// tab strip, holds a grid of 36 quarters (sales, EPS, the tax rate or the
// pre-tax income, net income), the quarter window (the study's latest
// quarter moved by an up-down pair, a new quarter added at the top) and the
// choice between tax rate and pre-tax income. The control edits a held copy
// (DOLMDEValues); the company object changes only when the host reads
// objCompanyData, which writes the copy into the very company handed in.
//
// How a host uses it: set blnShowAgain, objCompanyData, ShowTabs,
// CurrentTab and IsDirty false; show the window; call SetCurrentTabFocus
// when it is activated; answer MoreHelp with the help topic; on
// UnloadRequest (0 OK, -1 Cancel) read objCompanyData unless the mode is -1
// and close.
//
// A cell writes its value back when it is left after an edit; a cell only
// tabbed through keeps its held value at full precision. Messages, the menu
// and the opening of a listing go through replaceable functions, so tests
// answer them without a modal loop.

#include "DataEntryControl.h"
#include "DOLMDEValues.h"
#include "EntryKeys.h"
#include "FourQuarterEPS.h"

#include <QMessageBox>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class Localizer;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTabBar;
class QToolButton;
class ZRDFactory;
class clsToolTip;

class ZRDDOLMDE : public DataEntryControl
{
    Q_OBJECT

public:
    enum DOLMDataEntryTabConstants : int { tabNoTabs = 0, tabQuarterlyData = 1 };
    // The grid's columns, left to right.
    enum Column : int { Sales = 0, EPS = 1, TaxRatePTI = 2, NetIncome = 3 };

    explicit ZRDDOLMDE(QWidget *parent = nullptr, ZRDFactory *factory = nullptr);
    ~ZRDDOLMDE() override;

    void SetCurrentTabFocus();
    bool IsDirty() const { return m_dirty; }
    void setIsDirty(bool dirty);
    // A new, empty company.
    void Clear();
    // The string table, "id<TAB>text" a line, written to a file in the
    // temporary folder (strFile reduced to a plain name; "DOLMDE.txt" by
    // default) and opened. The path written, "" when nothing was.
    QString ListResourceItems(const QString &strFile = QString());
    int ProgramPlatform() const { return m_platform; }
    void setProgramPlatform(int edition);
    int ShowTabs() const;
    void setShowTabs(int count);
    int CurrentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    // Writes the held values into the company handed in and returns it
    // (null when none was).
    ZRDCompanyPtr objCompanyData();
    void setObjCompanyData(const ZRDCompanyPtr &company);
    void Refresh();
    void SetLatestQuarter();
    bool blnShowAgain() const { return m_showAgain; }
    void setBlnShowAgain(bool value);

    // The stored properties, by name: "CurrentTab" (1), "ProgramPlatform"
    // (0), "IsDirty" (False), "ShowTabs" (1).
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- For hosts and tests ---------------------------------------------------------
    const dolmde::DOLMDEValues &values() const { return m_values; }
    QLineEdit *cell(int column, int row) const;
    QLabel *rowLabel(int row) const;
    QComboBox *taxRateBox() const { return m_cboTaxRatePTI; }
    QToolButton *upButton() const { return m_spinUp; }
    QToolButton *downButton() const { return m_spinDown; }
    QPushButton *addQuarterButton() const { return m_cmdAddQuarter; }
    QPushButton *okButton() const { return m_cmdOK; }
    QPushButton *cancelButton() const { return m_cmdCancel; }
    QPushButton *helpButton() const { return m_cmdHelp; }
    QCheckBox *showAgainBox() const { return m_chkShowAgain; }
    QScrollBar *quarterBar() const { return m_sclQuarter; }
    QTabBar *tabStrip() const { return m_tabs; }
    QLineEdit *lastQuarterDate() const { return m_txtLastQDate; }
    bool tipVisible() const;
    QString tipText() const;
    QLabel *moreHelpLink() const { return m_lblMoreHelp; }
    // Opens the right-click menu of a widget of the control as a press at
    // pointer (the widget's own pixels) would; on the tab strip the tab
    // there picks the item.
    void showEditMenuFor(QWidget *item, const QPoint &pointer = QPoint());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createChildren();
    QString text(int id, const QString &fallback = QString()) const;
    int px(int twips) const;
    void place(QWidget *w, int x, int y, int width, int height) const;
    void display();
    void FillQuarterlyGrid();
    void ShowCurrentTab(bool setFocus);
    void ScrollToRow(int row);
    void taxRateChosen(int index);
    void setCellText(QLineEdit *cell, const QString &value);
    // Takes a cell the focus is in; false when its entry is refused.
    bool takeEntry(QWidget *field) override;
    // Writes a cell's edit back; false when it is refused.
    bool leaveCell(QLineEdit *cell);
    bool cellKeyPress(QLineEdit *cell, QKeyEvent *event);
    void focusRow(int column, int row);
    void spinClicked(bool up);
    void AddNewQuarterAsked();
    void helpRequested();
    // F1 or Escape released after its press in the control: help, or
    // Cancel.
    void releasedKey(int key);
    int itemIdOf(QWidget *w, const QPoint &at) const;
    void hideTip();
    void showWhatsThis();

    dolmde::DOLMDEValues m_values;
    ZRDCompanyPtr m_company;
    FourQuarterEPS::Edits m_quarterEdits;
    ZRDFactory *m_factory = nullptr;
    std::shared_ptr<Localizer> m_strings;
    int m_platform = 0;
    int m_currentTab = 1;
    bool m_dirty = false;
    bool m_shown = false;
    bool m_showAgain = false;
    bool m_filling = false;
    EntryKeys::KeyReleasePairing m_releaseKeys;

    QTabBar *m_tabs = nullptr;
    QFrame *m_page = nullptr;
    QWidget *m_picParent = nullptr;
    QWidget *m_picChild = nullptr;
    QScrollBar *m_sclQuarter = nullptr;
    QVector<QLineEdit *> m_cells[4];
    QVector<QLabel *> m_lblQuarter;
    QLabel *m_lblQuarterlyInstructions = nullptr, *m_lblQHeader = nullptr, *m_lblQHeaderRevenue = nullptr,
           *m_lblQHeaderEPS = nullptr, *m_lblTRPTI = nullptr, *m_lblNetIncome = nullptr,
           *m_lblLastQuarterDate = nullptr, *m_lblQDateLastFY = nullptr, *m_lblDateLastFY = nullptr,
           *m_lblTaxRatePTI = nullptr;
    QLineEdit *m_txtLastQDate = nullptr;
    QToolButton *m_spinUp = nullptr, *m_spinDown = nullptr;
    QComboBox *m_cboTaxRatePTI = nullptr;
    QCheckBox *m_chkShowAgain = nullptr;
    QPushButton *m_cmdAddQuarter = nullptr, *m_cmdHelp = nullptr, *m_cmdOK = nullptr, *m_cmdCancel = nullptr;

    std::unique_ptr<clsToolTip> m_tip;
    QFrame *m_picToolTip = nullptr;
    QLabel *m_lblToolTip = nullptr, *m_lblMoreHelp = nullptr;
    QWidget *m_shaBackground = nullptr, *m_shaBorder = nullptr;
};

// Adds the control's string tables to the factory: "IZRD_DOLMDE.Localizer"
// and the sibling edition's "iZRD_QXP_DOLMDE.Localizer".
void registerZRD_DOLMDE(ZRDFactory &factory);
