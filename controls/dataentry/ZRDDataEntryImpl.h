#pragma once

// The widgets and private routines of ZRDDataEntry, shared by its source
// files. Not part of the library's interface.

#include "ZRDDataEntry.h"

#include "DataEntryLocalizer.h"
#include "FieldTips.h"
#include "FourQuarterEPS.h"
#include "YearMove.h"
#include "mdlKDFMiscNumbers.h"
#include "zrdValue.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QVector>

#include <optional>

class QButtonGroup;
class QGroupBox;

// Pixels of a twips measure at the standard 96 dots per inch; the widget
// scale (QT_SCALE_FACTOR, the screen's ratio) applies on top.
inline int px(double twips)
{
    return qRound(twips / 15.0);
}

struct ZRDDataEntry::Impl
{
    explicit Impl(ZRDDataEntry *control) : q(control) {}

    // How a field takes keys and what leaving it writes.
    enum class Kind {
        Text,         // any key, text written as typed
        Caps,         // text, letters in capitals
        Unsigned,     // number without minus
        Signed,       // number with minus
        Date,         // a date
        Notes,        // several lines, any key
        Combo,        // exchange, industry, source
        Free,         // currency symbol, reporting period: nothing written on leaving
        YearCell,     // a cell of the yearly grid
        QuarterCell,  // a cell of the quarterly grid
        LastFY,       // the last fiscal year
        FYDate,       // the end date of the last fiscal year
        LastQDate,    // the latest quarter's end date
    };
    struct Field
    {
        Kind kind = Kind::Text;
        int id = 0;        // DataEntryObject value
        int row = -1;      // grid row
        int column = -1;   // grid column
    };

    ZRDDataEntry *q;
    ZRDFactory *factory = nullptr;
    std::shared_ptr<DataEntryLocalizer> strings;
    PromptFunction prompt;
    std::unique_ptr<zrdValue> value;

    // --- frame --------------------------------------------------------
    QTabBar *tbsDataEntry = nullptr;
    QStackedWidget *pages = nullptr;
    QWidget *page[6] = {};
    QPushButton *cmdAddYear = nullptr;
    QPushButton *cmdRemoveYear = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QCheckBox *chkLockInfo = nullptr;
    zrdde::FieldTipBox *tip = nullptr;

    // --- company page -------------------------------------------------
    QLineEdit *txtName = nullptr, *txtSymbol = nullptr, *txtLastUpdate = nullptr, *txtDateOfSource = nullptr,
              *txtCurrentPrice = nullptr, *txt52WHigh = nullptr, *txt52WLow = nullptr, *txtPriceUpdate = nullptr,
              *txtEPSProj = nullptr, *txtCommDiv = nullptr, *txtTotalDebt = nullptr, *txtTotalCap = nullptr,
              *txtInsiderHolding = nullptr, *txtInstitutional = nullptr, *txtPreferredShares = nullptr,
              *txtCommonShares = nullptr, *txtDilutedShares = nullptr, *txtPreparer = nullptr;
    QComboBox *cmbExchange = nullptr, *cmbIndustry = nullptr, *cmbSource = nullptr,
              *cmbReportingPeriod = nullptr;

    // --- yearly page --------------------------------------------------
    QWidget *fraYearViewport = nullptr; // the window over the columns
    QWidget *fraYearGrid = nullptr;     // the columns, moved sideways
    QVector<QLineEdit *> txtSales, txtYOption, txtYNetInc, txtYOption2, txtYEPS, txtDiv, txtHigh, txtLow, txtCSO;
    QVector<QVector<QLineEdit *> *> yearColumns; // left to right
    QVector<QLabel *> lblYear;
    QLineEdit *txtLastFY = nullptr, *txtDateofLastFY = nullptr, *txtLast4QEPS = nullptr;
    QScrollBar *hscrYearly = nullptr;
    QLabel *lblYOption = nullptr, *lblYOption2 = nullptr, *lblYOptionVal = nullptr;

    // --- quarterly page -----------------------------------------------
    QWidget *fraQuarterViewport = nullptr;
    QWidget *fraQuarterRows = nullptr;
    QVector<QLabel *> lblQLabel;
    QVector<QLineEdit *> txtRevenue, txtEPS, txtQOption, txtNetInc;
    QVector<QDateTime> rowDates; // the quarter end of each row
    QScrollBar *vscrQuarterly = nullptr;
    QLineEdit *txtLastQDate = nullptr;
    QToolButton *spnUp = nullptr, *spnDown = nullptr;
    QPushButton *cmdAddQuarter = nullptr;
    QLabel *lblDatOfLastFY = nullptr, *lblQOption = nullptr, *lblQOptionVal = nullptr;
    QVector<QLabel *> lblQValue;

    // --- other page ---------------------------------------------------
    QLineEdit *txtAddress1 = nullptr, *txtAddress2 = nullptr, *txtCity = nullptr, *txtState = nullptr,
              *txtZip = nullptr, *txtCountry = nullptr, *txtInternet = nullptr, *txtContactPerson = nullptr,
              *txtTel = nullptr, *txtVLTimelines = nullptr, *txtVLSafety = nullptr, *txtPrefDiv = nullptr,
              *txtTaxRate = nullptr;
    QPlainTextEdit *txtNotes = nullptr;

    // --- options page -------------------------------------------------
    QRadioButton *optCurrency[3] = {};
    QRadioButton *optDisplay[2] = {};
    QRadioButton *optPTI[2] = {};
    QRadioButton *optCommEq[2] = {};
    QLineEdit *txtCurSymbol = nullptr;
    QPushButton *cmdColor[3] = {};

    QMap<int, QLabel *> lblLabel;
    QVector<QLabel *> lblUnit;
    QVector<QLabel *> lblCurrency;
    // Captions loaded from the string table: the widget, its text id and its
    // design caption.
    struct Caption
    {
        QWidget *widget;
        int id;
        QString design;
    };
    QVector<Caption> captions;

    QHash<QObject *, Field> fields;
    QSet<QWidget *> dateChanged;   // the three date fields OK commits
    QSet<QWidget *> comboEdited;   // combo boxes typed into since leaving
    bool QuarterRealignPending = false;
    QDateTime PreviousQuarterDate;
    // The quarters' EPS the user changed and where the latest quarter stood
    // since the load or since the four-quarter EPS was typed.
    FourQuarterEPS::Edits quarterEdits;
    // What each Add New Year since the load took, the latest last, with
    // the fiscal-year end as it stood before and after: Remove Year gives
    // the latest back.
    struct YearAdded
    {
        YearMove::YearsAdded taken;
        QDateTime endBefore, endAfter;
    };
    QVector<YearAdded> yearsAdded;
    int CurrentIndex = 0;
    bool inLeave = false;          // a leave handling is running
    bool destroying = false;
    bool resizeGuard = false;
    bool lastFYBusy = false;
    bool lastQBusy = false;
    bool refused = false;          // the last field left was refused

    // --- construction (ZRDDataEntryLayout.cpp) --------------------------
    void build();
    void buildCompanyPage(QWidget *p);
    void buildYearlyPage(QWidget *p);
    void buildQuarterlyPage(QWidget *p);
    void buildOtherPage(QWidget *p);
    void buildOptionsPage(QWidget *p);
    QLabel *label(QWidget *parent, int index, int textId, const QString &caption, QRect rect);
    QLabel *unitLabel(QWidget *parent, int index, int textId, const QString &caption, QRect rect);
    QLabel *currencyLabel(QWidget *parent, QRect rect);
    QLineEdit *lineEdit(QWidget *parent, Kind kind, int id, QRect rect, int maxLength = 0);
    QComboBox *combo(QWidget *parent, const QString &name, int id, QRect rect);
    void registerField(QWidget *w, Kind kind, int id, int row = -1, int column = -1);
    void addQuarterRow(int r);
    void removeQuarterRow(int r);
    void layoutQuarterRows();
    void captionFrom(QWidget *w, int id, const QString &design);

    // --- strings and prompts ------------------------------------------
    QString text(int id) const;
    // A message under title (the program's name when empty).
    QMessageBox::StandardButton ask(const QString &message, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton, QMessageBox::Icon icon,
                                    const QString &title = QString());
    void warn(const QString &message);
    bool createStrings(int edition);
    void LoadCaptions();
    void HideEditionFields();
    void ApplyStandardColors();

    // --- page frame (ZRDDataEntry.cpp) ----------------------------------
    // Where a tab switch puts the focus: the field the page opens on
    // (focusFirstField), or, for Tab pressed on Cancel, the first of the
    // page's fields in Tab order, so that Tab comes round every field.
    enum class TabFocus { OpeningField, FirstInOrder };
    void tabSwitch(TabFocus focus = TabFocus::OpeningField);
    void showPage(int tab);
    void buttonsLastInTabOrder(QWidget *joined);
    void focusFirstField(int tab);
    void focusFirstInOrder(int tab);
    void hideTip();
    void okClicked();
    void ClearCompanyPage();
    void ClearQuarterlyPage();
    void ClearYearlyPage();
    void ClearOtherPage();
    std::optional<int> QuarterOffset() const;
    bool locked() const;
    void snapToWorkingSize();

    // --- load and read-back --------------------------------------------
    void load(const ZRDCompanyPtr &copy);
    void readBack();
    zrdValue *valueObject();

    // --- options and units (ZRDDataEntryOptions.cpp) --------------------
    double factor() const; // the unit factor in double precision
    void SetUnitFactor();
    void ShowCurrencyUnit();
    void ShowUnitFields();
    void ShowUnitCaptions();
    void ShowEquityColumn(bool commonEquity);
    void ShowPreTaxColumn(bool taxRate);
    void ShowCurrencySymbol();
    void optCurrencyClicked(int i);
    void optPTIClicked(int i);
    void optCommEqClicked(int i);
    void cmdColorClicked(int i);
    void lockClicked();
    void ApplyLockShade();
    void setLocked(bool lockedState);
    void paintYearShade();
    void paintBack(QWidget *w, qint32 bgr);
    void convertPriceFields(bool toFraction);

    // --- years and quarters (ZRDDataEntryPeriods.cpp) -------------------
    void showYearlyColumns();
    std::optional<YearAdded> ShiftYearlyData(int n);
    void ShiftLastFiscalYear(int n);
    void addYearClicked(int direction);
    void lastFYChanged();
    void leaveFYDate();
    void RefreshQuarterRows();
    void ShowQuarterlyValues();
    void SetupQuarterlyScroll();
    void quarterScrolled(int value);
    void ScrollQuarterIntoView(int row);
    void ShiftQuarterlyData(int n);
    bool MakeRoomForQuarter(int n);
    void addQuarterClicked();
    void spinQuarter(int direction);
    void quarterLabelDoubleClicked(int row);
    void lastQDateChanged();
    void leaveLastQDate();
    // The four-quarter EPS after a quarter's EPS was taken or the latest
    // quarter moved (FourQuarterEPS::Edits): shown and marked edited when
    // it changes.
    void updateLast4QEPS(const QDateTime &latest);
    QString MonthName(int month) const;

    // --- fields (ZRDDataEntryFields.cpp) ---------------------------------
    bool filterEvent(QObject *watched, QEvent *event);
    void enterField(QWidget *w, const Field &f);
    void leaveField(QWidget *w);
    void leaveTextField(QWidget *w, const Field &f);
    void leaveNumberField(QLineEdit *w, const Field &f);
    void leaveDateField(QLineEdit *w, const Field &f);
    void leaveCombo(QComboBox *w, const Field &f);
    void leaveYearCell(QLineEdit *w, const Field &f);
    void leaveQuarterCell(QLineEdit *w, const Field &f);
    bool gridKey(QLineEdit *w, const Field &f, QKeyEvent *event);
    void refuseNumber(QLineEdit *w);
    // Refuses what the field shows: it shows its stored text again, and once
    // the focus change that left it has settled the user is told why and
    // the focus comes back to it, the whole text selected.
    void refuseEntry(QLineEdit *w, const QString &message);
    // Refuses a number beyond what a figure of its kind can be, with a
    // message, and shows the field's stored value again; false when the
    // number is taken.
    bool refuseTooLarge(QLineEdit *w, double value, ::mdlKDFMisc::FigureKind kind, double shownPerKept);
    // Whether a number field takes a minus sign: the key filter lets one in,
    // and a refusal says that the field's largest figure holds either way.
    static bool takesSign(const Field &f);
    void markDirty() { q->m_blnDirty = true; }
    void ShowFieldMenu(QWidget *control, int field, QPoint globalPos);
    void RunFieldCommand(int command, QWidget *control);
    void PickDateWithCalendar(QLineEdit *field, bool startToday);
    QString priceText(double value) const;
    QWidget *focusedField() const;
    // Takes a figure typed into the focused yearly or quarterly cell, as
    // leaving it would; false when the entry is refused.
    bool takeTypedCell();
};
