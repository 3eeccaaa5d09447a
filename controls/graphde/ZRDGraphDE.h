#pragma once

// ZRDGraphDE: the data-entry control of the stock study graph. Five pages on
// a tab strip (other data, yearly sales, yearly EPS, yearly prices,
// quarterly data) edit a held copy of the company's values (GraphDEValues);
// the company object changes only when the host reads objCompanyData, which
// writes the held values into the very company that was handed in.
//
// How a host uses it: set blnShowAgain, the three lists, objCompanyData,
// ShowTabs, CurrentTab and IsDirty false; show the window; call
// SetCurrentTabFocus when it is activated; answer MoreHelp with the help
// topic; on UnloadRequest (0 OK, 1 Apply, -1 Cancel) read objCompanyData
// unless the mode is -1 and close unless it is 1.
//
// A held value changes when its field is left after an edit, on an up-down
// click or an add command; a field the user did not edit is never written
// back at the shown precision. Messages, the calendar, the field menu and the
// opening of a listing go through replaceable functions, so tests answer
// them without a modal loop.

#include "DataEntryControl.h"
#include "EntryKeys.h"
#include "FourQuarterEPS.h"
#include "GraphDEValues.h"
#include "ZRDCompany.h"
#include "mdlKDFMiscNumbers.h"

#include <QDateTime>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QVector>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Localizer;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class ZRDFactory;
class clsToolTip;

class ZRDGraphDE : public DataEntryControl
{
    Q_OBJECT

public:
    enum KDFraphDataEntryTabConstants : int {
        tabNoTabs = 0,
        tabOtherData = 1,
        tabYearlySales = 2,
        tabYearlyEPS = 3,
        tabYearlyPrices = 4,
        tabQuarterly = 5,
    };

    // factory: where the string tables are created (null: the program's).
    explicit ZRDGraphDE(QWidget *parent = nullptr, ZRDFactory *factory = nullptr);
    ~ZRDGraphDE() override;

    bool blnExistsQuarterlyData() const;
    bool blnShowAgain() const { return m_blnShowAgain; }
    void setBlnShowAgain(bool value);
    void SetCurrentTabFocus();
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool value);
    void Clear();
    // Writes the string table, "id<TAB>text" a line, to a file in the
    // temporary folder (strFile reduced to a plain file name; default
    // "KDFraphDE.txt") and opens that file. Returns the path written, ""
    // when the file could not be written.
    QString ListResourceItems(const QString &strFile = QString());
    int ProgramPlatform() const { return m_platform; }
    void setProgramPlatform(int edition);
    void SetLatestQuarter(const QDateTime &dtLatestQuarterDate, const QDateTime &dtLastFYDate);
    int ShowTabs() const;
    void setShowTabs(int count);
    int CurrentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    // The get writes the held values into the company handed in and returns
    // it (null when none was).
    ZRDCompanyPtr objCompanyData();
    void setObjCompanyData(const ZRDCompanyPtr &company);
    void setIndustryList(const QVariant &list);
    void setExchangeList(const QVariant &list);
    void setDataSourceList(const QVariant &list);
    void Refresh();

    const graphde::GraphDEValues &values() const { return m_values; }
    graphde::NumberFormats formats() const { return m_formats; }

    // Replaceable for tests, beside the hooks of every data-entry control.
    // The calendar: a date picked from start, or none after Cancel.
    std::function<std::optional<QDateTime>(const QDateTime &start)> pickDate;

    // Fields by their names ("txtCoName", "txtYearlySales3"), for hosts and
    // tests.
    QWidget *field(const QString &name) const;
    QTabBar *tabStrip() const { return m_tabs; }
    QPushButton *okButton() const { return m_cmdOK; }
    QPushButton *cancelButton() const { return m_cmdCancel; }
    QPushButton *helpButton() const { return m_cmdHelp; }
    QWidget *page(int n) const;

    // The stored properties the host hands over when it installs the
    // control, by name: "CurrentTab" (1), "ProgramPlatform" (0) and
    // "ShowTabs" (1, written as the number of tabs on the strip), read and
    // written in that order, each read through its property. A name that
    // is missing reads as its default. The changed flag is not one of
    // them: reading a set leaves the control unchanged.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // What each field is, for the leave handlers, keys and menu.
    enum class Role {
        None, CoName, Symbol, Exchange, Industry, DataSource, DateKDF, CurrSymbol, OutComShare, OutPrefShare,
        DilutedComShare, TotalDebt, TotalCapital, InsiderHolding, InstHoldings, Units, YearlySales, SalesLastFY,
        SalesDateLastFY, YearlyEPS, EPSLastFY, EPSDateLastFY, PriceLastFY, YearlyHigh, YearlyLow, CurrentPrice,
        High52W, Low52W, QDateLastFY, LastQDate, QSales, QEPS, SpinYear, SpinQuarter, AddYear, AddQuarter, Page,
    };
    struct FieldSpec
    {
        Role role = Role::None;
        int row = -1;
        int helpId = 0;
        int assistantId = 0;
        int pasteKind = 0;
        bool calendar = false;
        bool filtered = false;
        EntryKeys::EntryKind keys = EntryKeys::EntryKind::Free;
        bool takesSign = false;
        QWidget *data = nullptr; // the field the menu edits, when not the source
    };

    // Creation (ZRDGraphDEPages.cpp).
    void createPages();
    void createOtherDataPage(QWidget *page);
    void createYearlyPages();
    void createQuarterlyPage(QWidget *page);
    // The Tab order of every page and of the buttons, once all are made.
    void setFocusOrder();
    QLabel *label(QWidget *page, const QString &name, const QString &text, int x, int y, int w, int h,
                  Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit *lineEdit(QWidget *page, const QString &name, int x, int y, int w, int h, int maxLength,
                        const FieldSpec &spec, Qt::Alignment align = Qt::AlignRight);
    QComboBox *comboBox(QWidget *page, const QString &name, int x, int y, int w, int h, int maxLength,
                        const FieldSpec &spec);
    QWidget *upDown(QWidget *page, const QString &name, int x, int y, int w, int h, const FieldSpec &spec,
                    std::function<void(bool up)> onClick);
    QFrame *line(QWidget *page, int x1, int y, int x2);
    void place(QWidget *w, int x, int y, int width, int height) const;
    int px(int twips) const;
    void registerField(QWidget *w, const FieldSpec &spec);

    // Layout and refresh (ZRDGraphDE.cpp).
    void layoutPages();
    void RefreshRowCaptions();
    void ShowCurrentPage();
    QString text(int id, const QString &fallback = QString()) const;
    void setShown(QWidget *field, const QString &value);
    bool isEdited(QWidget *field) const;
    void markDirty();
    void applyEditionVisibility();
    void fillList(QComboBox *combo, const QVariant &list, QStringList &kept);
    void unitChosen(int index);
    void comboFocused(QComboBox *combo, Qt::FocusReason reason);
    void reportPeriodChosen(int index);

    // Field handlers (ZRDGraphDEFields.cpp).
    void focusChanged(QWidget *old, QWidget *now);
    void leaveField(QWidget *field, bool towardsCancel);
    // Stores a field the focus is in; false when it was refused.
    bool takeEntry(QWidget *field) override;
    QLineEdit *txtOf(QWidget *w) const;
    // A figure beyond what its kind can be is refused like a text that is
    // no number (Total and Shares are typed in the company's unit).
    bool storeNumber(QWidget *field, const QString &format, bool keepZero, double &target, double scale,
                     mdlKDFMisc::FigureKind kind);
    bool storeSingle(QWidget *field, const QString &format, bool keepZero, float &target, double scale,
                     mdlKDFMisc::FigureKind kind);
    void refuse(QWidget *field, int messageId, const QString &fallback);
    void leaveFiscalYear(QLineEdit *field);
    void leaveFiscalDate(QLineEdit *field, bool towardsCancel);
    void leaveLatestQuarter(QLineEdit *field, bool towardsCancel);
    void spinYear(bool up);
    void spinQuarter(bool up);
    void AddNewYear();
    void AddQuarter(bool blnAsk);
    void showCalendarFor(QLineEdit *field);
    bool handleKeyPress(QWidget *field, const FieldSpec &spec, QKeyEvent *event);
    bool handleRowKeys(QWidget *field, const FieldSpec &spec, QKeyEvent *event);
    void focusRow(QVector<QLineEdit *> &column, int row);
    void latestQuarterEdited(const QString &typed);

    // Menu, tip and listing (ZRDGraphDEMenu.cpp).
    void ShowFieldMenu(QWidget *source, const FieldSpec &spec, const QPoint &pos);
    void showTip();
    void hideTip();
    void helpRequested();

    graphde::GraphDEValues m_values;
    ZRDCompanyPtr m_company;
    FourQuarterEPS::Edits m_quarterEdits;
    ZRDFactory *m_factory = nullptr;
    std::shared_ptr<Localizer> m_strings;
    graphde::NumberFormats m_formats;
    int m_platform = 0;
    int m_currentTab = 1;
    bool m_isDirty = false;
    bool m_blnShown = false;
    // Set by a pick of a new unit: the focus that follows leaves the units
    // list closed.
    bool m_blnSkipUnitsDropDown = false;
    bool m_blnShowAgain = true;
    bool m_refreshing = false;
    bool m_leaving = false;  // a field is being stored
    bool m_refused = false;  // the last store was refused
    // The data source as it was handed in: the source rule runs only when
    // the user changed it here.
    QString m_loadedDataSource;
    QStringList m_exchangeList{QString()}, m_industryList{QString()}, m_dataSourceList{QString()};

    QHash<QWidget *, FieldSpec> m_specs;
    QHash<QString, QWidget *> m_byName;

    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;
    QVector<QWidget *> m_pages;
    QCheckBox *m_chkShowAgain = nullptr;
    QPushButton *m_cmdOK = nullptr, *m_cmdCancel = nullptr, *m_cmdHelp = nullptr, *m_cmdApply = nullptr;

    // Other data page.
    QLineEdit *txtCoName = nullptr, *txtSymbol = nullptr, *txtDateKDF = nullptr, *txtCurrSymbol = nullptr;
    QComboBox *cmbExchange = nullptr, *cmbIndustry = nullptr, *cmbDataSource = nullptr, *cmbUnits = nullptr;
    QLineEdit *txtOutComShare = nullptr, *txtOutPrefShare = nullptr, *txtDilutedComShare = nullptr,
              *txtTotalDebt = nullptr, *txtTotalCapital = nullptr, *txtInsiderHolding = nullptr,
              *txtInstitutionalHolding = nullptr;
    QLabel *lblCurrSymbol = nullptr, *lblUnits = nullptr, *lblTotalDebt = nullptr, *lblTotalCapital = nullptr,
           *lblDilutedComShares = nullptr, *lblOutComShare = nullptr, *lblOutPrefShare = nullptr;
    QVector<QWidget *> m_sharesBlock; // shown in edition 0 only

    // Yearly pages (row 0 the last fiscal year, at the bottom).
    QVector<QLineEdit *> txtYearlySales, txtYearlyEPS, txtYearlyHighPrice, txtYearlyLowPrice;
    QVector<QLabel *> lblYearlySales, lblYearlyEPS, lblYear, lblCurrencySymbol;
    QLineEdit *txtSalesLastFiscalYear = nullptr, *txtEPSLastFiscalYear = nullptr, *txtPriceLastFiscalYear = nullptr;
    QLineEdit *txtSalesDateLastFY = nullptr, *txtEPSDateLastFY = nullptr;
    QLineEdit *txtCurrentPrice = nullptr, *txt52WHigh = nullptr, *txt52WLow = nullptr;
    QLabel *lblPriceHighPrice = nullptr, *lblPriceLowPrice = nullptr, *lblPrice = nullptr;

    // Quarterly page (row 0 the top quarter).
    QVector<QLineEdit *> txtQSales, txtQEPS;
    QVector<QLabel *> lblQuarter;
    QLineEdit *txtLastQDate = nullptr, *txtQDateLastFY = nullptr;
    QComboBox *cmbReportingPeriod = nullptr;
    QLabel *lblQHeaderSales = nullptr, *lblQHeaderEPS = nullptr;

    // Captions loaded by id at each layout: widget, id, default.
    struct Caption
    {
        QWidget *widget;
        int id;
        QString fallback;
    };
    QVector<Caption> m_captions;

    // The field tip.
    std::unique_ptr<clsToolTip> m_tip;
    QFrame *picToolTip = nullptr;
    QLabel *lblToolTip = nullptr, *lblMoreHelp = nullptr;
    QWidget *shaBackground = nullptr, *shaBorder = nullptr;
};

// Adds the control's two string tables to the factory: "IZRD_GraphDE.Localizer"
// and the sibling edition's "iZRD_QXP_GraphDE.Localizer".
void registerZRD_GraphDE(ZRDFactory &factory);
