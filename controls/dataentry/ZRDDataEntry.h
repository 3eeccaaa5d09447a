#pragma once

// The full company data-entry control: one company on five tabs (company,
// yearly, quarterly, other, options). The control edits a deep copy of the
// company it is given; every field writes into that copy when the user leaves
// it, and the host takes the copy back through objCompany() after OK.
//
// Host order (the data-entry window keeps it):
//   1. setVntExchange / setVntSource / setVntIndustry (lookup name lists)
//   2. setObjCompany(company)         (a null pointer edits a new company)
//   3. setCurrentTab(tab)
//   4. setFractionDisplay, setShadeColorLocked, setShadeColorQuarter,
//      setShadeColorYear, setUserMode (the user's display settings)
//   5. setBlnDirty(false)             (writes the derived values, clean start)
//   6. show the window modally
//   7. on UnloadRequest(0) read objCompany(); on UnloadRequest(-1) keep the
//      company passed in step 2; hide the window in both cases
//   8. read FractionDisplay, the three shade colours and blnDirty back
//
// No member throws or reports an error to the host; a member that cannot do
// its work leaves the state as it was. Colours are 0x00BBGGRR numbers.

#include "ZRDCompany.h"

#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QPlainTextEdit;
class ZRDFactory;

class ZRDDataEntry : public QWidget
{
    Q_OBJECT

public:
    // The five pages.
    enum TABObject : int {
        toCompany = 1,
        toYearly = 2,
        toQuarterly = 3,
        toOther = 4,
        toOptions = 5,
    };
    Q_ENUM(TABObject)

    // Id of every field and tab: the current field of the menu and tip, the
    // first argument of Assistant, and (plus 3000) a help context number.
    enum DataEntryObject : int {
        doName = 0, doSymbol, doExchange, doIndustry, doTotalCap, doSource,
        doLastStudied, doUpdatedBy, doCurrentPrice, do52WHigh, do52WLow,
        doPriceUpdatedDate, doLast4QEPS, doACEEPSProj, doTotalDebt,
        doInsiderHolding, doInstitutional, doPrefShares, doCommShares,
        doDilutedShares, doLastFY, doLastFYDate, doYRevenue, doYPTI,
        doYTaxRate, doYNetInc, doYCommEq, doYBookVal, doYEPS, doYDividend,
        doYHigh, doYLow, doYCSO, doLastQDate, doQRevenue, doQEPS, doQPTI,
        doQTaxRate, doQNetInc, doAddress1, doAddress2, doCity, doState, doZip,
        doCountry, doInternetURL, doContactPerson, doTel, doVLTimelines,
        doVLSafety, doReportingPeriod, doNotes, doPrefDiv, doCommDiv,
        doEstTaxRate, doUnit, doPTI_TaxRate, doCommEq_BookVal, doLockInfo,
        doDisplayOption, doYearLabel, doQuarterLabel, doPercentDilution,
        doPercentTotalCap,
        doTabCompany = 64, doTabYearly, doTabQuarterly, doTabOther,
        doTabOptions = 68,
        doDateOfSource = 69,
    };
    Q_ENUM(DataEntryObject)

    // Light cyan, the start value of the three shade colours.
    static constexpr qint32 DefaultShadeColor = 16777152; // 0xFFFFC0
    static constexpr qint32 White = 16777215;

    // Asks the user something: text, the buttons offered, the default
    // button and the icon; returns the button chosen. The control titles
    // every question with the application's title. Tests replace it.
    using PromptFunction = std::function<QMessageBox::StandardButton(
        const QString &text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton, QMessageBox::Icon icon)>;

    // factory: where the control's string table is created by class name;
    // nullptr is the program's own registry.
    explicit ZRDDataEntry(QWidget *parent = nullptr, ZRDFactory *factory = nullptr);
    ~ZRDDataEntry() override;

    // --- published members ---------------------------------------------

    // True when the company copy or the quarterly rows hold any non-zero
    // quarterly revenue, EPS or net income (and tax rate while the option
    // column shows tax rates). False without a company.
    bool blnExistsQuarterlyData() const;

    // The changed flag. Setting it False while a company is held completes
    // the copy with its derived values (the read-back) at once.
    bool blnDirty() const { return m_blnDirty; }
    void setBlnDirty(bool value);

    // 0 beginner, 1 experienced. Beginner also resets the yearly and locked
    // shading to light cyan.
    int UserMode() const { return m_UserMode; }
    void setUserMode(int value);

    qint32 ShadeColorLocked() const { return m_ShadeColorLocked; }
    void setShadeColorLocked(qint32 value);
    qint32 ShadeColorYear() const { return m_ShadeColorYear; }
    void setShadeColorYear(qint32 value);
    qint32 ShadeColorQuarter() const { return m_ShadeColorQuarter; }
    void setShadeColorQuarter(qint32 value);

    // Number of quarterly rows, clamped to 1..35; default 9.
    int VisibleQuarters() const { return m_VisibleQuarters; }
    void setVisibleQuarters(int value);

    bool ShowReportingPeriod() const { return m_ShowReportingPeriod; }
    void setShowReportingPeriod(bool value);
    bool ShowVLs() const { return m_ShowVLs; }
    void setShowVLs(bool value);

    // The selected tab (TABObject, 1..5). A value outside 1..5 is refused.
    int CurrentTab() const;
    void setCurrentTab(int value);

    QString PercentFormat() const { return m_PercentFormat; }
    void setPercentFormat(const QString &value);
    QString DateFormat() const { return m_DateFormat; }
    void setDateFormat(const QString &value);
    QString NumberFormat() const { return m_NumberFormat; }
    void setNumberFormat(const QString &value);

    // Prices shown as a whole number and eighths ("12 3/8").
    bool FractionDisplay() const { return m_FractionDisplay; }
    void setFractionDisplay(bool value);

    // Name lists of the three combo boxes: a QStringList or QVariantList
    // replaces the whole list; any other value changes nothing.
    void setVntSource(const QVariant &value);
    void setVntExchange(const QVariant &value);
    void setVntIndustry(const QVariant &value);

    // 0 none (default), 1 a single line.
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int value);

    // set: takes a deep copy (null: a new company) and loads every field.
    // get: completes the copy with its derived values and option flags and
    // returns the copy itself (the same object on every read); null while
    // no company was set.
    ZRDCompanyPtr objCompany();
    void setObjCompany(const ZRDCompanyPtr &company);

    void SetNext();     // next tab, the last wraps to the first
    void SetPrevious(); // previous tab, the first wraps to the last
    void Clear();       // empties the fields of the four data pages

    // Down (40) and Up (38) scroll the quarterly rows on the quarterly tab
    // and the yearly columns on the yearly tab.
    void ScrollMouse(int &KeyCode, int &Shift);

    // Program edition: 0 main, 1 sibling. Returns false when the string
    // table of that edition cannot be created (the control goes on with its
    // design captions).
    int Platform() const { return m_Platform; }
    bool setPlatform(int value);

    // --- stored properties (the host keeps the map per control) ----------
    void InitProperties();
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties();

    // Questions and warnings go through this; the default shows a message
    // box owned by the control.
    void setPromptFunction(PromptFunction prompt);

signals:
    void TabChange(int intTab);
    void MoreHelp(int intObject);
    void Assistant(int enumObject, const QVariant &vntValue);
    // 0 OK, -1 Cancel.
    void UnloadRequest(int enumMode);
    // Declared for the host's interface; never raised.
    void UpdatePrice(ZRDCompanyPtr objCompany);
    void UpdateData(ZRDCompanyPtr objCompany);
    void UpdateQDataOnly(ZRDCompanyPtr objCompany);
    // A stored property changed (its bag name).
    void propertyChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;

    // State shared by the routines of the control.
    ZRDCompanyPtr m_company;
    bool m_blnDirty = false;
    bool CommEquityData = false;
    bool TaxRateData = false;
    float UnitFactor = 1.0f;
    QString UnitText;
    int LastTab = 1;
    int CurrentField = 0;
    QString FieldTipText;
    bool CancelHasFocus = false;
    bool PeriodDateInEdit = false;

    int m_UserMode = 0;
    qint32 m_ShadeColorLocked = DefaultShadeColor;
    qint32 m_ShadeColorYear = DefaultShadeColor;
    qint32 m_ShadeColorQuarter = DefaultShadeColor;
    int m_VisibleQuarters = 0;
    bool m_ShowReportingPeriod = false;
    bool m_ShowVLs = false;
    bool m_FractionDisplay = false;
    int m_BorderStyle = 0;
    int m_Platform = 0;
    QString m_DateFormat = QStringLiteral("MMM/DD/YYYY");
    QString m_NumberFormat = QStringLiteral("#0.00");
    QString m_PriceFormat = QStringLiteral("#0.000");
    QString m_PercentFormat = QStringLiteral("#0.00%");

    friend class ZRDDataEntryTestAccess;
};
