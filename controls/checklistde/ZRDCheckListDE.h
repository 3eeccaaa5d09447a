#pragma once

// ZRDCheckListDE: the data-entry control of the check list. Four pages on a
// tab strip (basic data, yearly sales, yearly EPS, yearly prices) edit a
// held copy of the few company figures the check list needs; the company
// object changes only when the host reads objCompanyData, which writes the
// held values into the very company that was handed in.
//
// How a host uses it: set blnShowAgain, ExchangeList, IndustryList,
// objCompanyData, ShowTabs, CurrentTab and IsDirty false; show the window;
// call SetCurrentTabFocus when it is activated; answer MoreHelp with the
// help topic; on UnloadRequest (0 OK, -1 Cancel) read objCompanyData unless
// the mode is -1, and close.
//
// A held value changes when its field is left after an edit, on a spin
// click or by Add Year; a field the user did not edit is never written back
// at the shown precision, and text that is not a number is refused with a
// message. Messages, the calendar, the field menu and the opening of a
// listing go through replaceable functions, so tests answer them without a
// modal loop.

#include "DataEntryControl.h"
#include "CheckListDEValues.h"
#include "EntryKeys.h"
#include "ZRDCompany.h"

#include <QHash>
#include <QMessageBox>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Localizer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
class QToolButton;
class clsToolTip;

class ZRDCheckListDE : public DataEntryControl
{
    Q_OBJECT

public:
    enum CheckListDataEntryTabConstants : int {
        tabNoTabs = 0,
        tabBasicData = 1,
        tabYearlySales = 2,
        tabYearlyEPS = 3,
        tabYearlyPrices = 4,
    };

    explicit ZRDCheckListDE(QWidget *parent = nullptr);
    ~ZRDCheckListDE() override;

    bool blnShowAgain() const { return m_blnShowAgain; }
    void setBlnShowAgain(bool value);
    void SetCurrentTabFocus();
    // The same as handing in no company.
    void Clear();
    void setExchangeList(const QVariant &list);
    void setIndustryList(const QVariant &list);
    bool IsDirty() const { return m_blnIsDirty; }
    void setIsDirty(bool value);
    // Writes the string table, "id<TAB>text" a line, to a plain file in the
    // temporary folder (strFile reduced to a file name; default
    // "ChkListDE.txt") and opens that file. Returns the path written, ""
    // when nothing was written.
    QString ListResourceItems(const QString &strFile = QString());
    int ProgramPlatform() const { return m_lngProgramPlatform; }
    void setProgramPlatform(int edition);
    void Refresh();
    int ShowTabs() const;
    void setShowTabs(int count);
    int CurrentTab() const { return m_lngCurrentTab; }
    void setCurrentTab(int tab);
    // The get writes the held values into the company handed in and returns
    // it (null when none was); the set loads one, or resets the control.
    ZRDCompanyPtr objCompanyData();
    void setObjCompanyData(const ZRDCompanyPtr &company);

    // The stored properties the host keeps with its window: "CurrentTab"
    // (1), "ProgramPlatform" (0), "IsDirty" (False) and "ShowTabs" (1), read
    // and written in that order, each through its property.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    const checklistde::CheckListDEValues &values() const { return m_values; }

    // Replaceable for tests, beside the hooks of every data-entry control.
    // The calendar: a date picked from start, or none after Cancel.
    std::function<std::optional<QDateTime>(const QDateTime &start)> pickDate;

    // Fields by their names ("txtCoName", "txtYearlySales5"), for hosts and
    // tests.
    QWidget *field(const QString &name) const;
    QTabBar *tabStrip() const { return m_tabs; }
    QPushButton *okButton() const { return m_cmdOK; }
    QPushButton *cancelButton() const { return m_cmdCancel; }
    QPushButton *helpButton() const { return m_cmdHelp; }
    QWidget *page(int n) const;
    bool tipVisible() const;
    QString tipText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // What each field is, for the leave handlers, keys and menu.
    enum class Role {
        None, CoName, Symbol, Exchange, Industry, DateKDF, CurSymbol, SalesLastFY, EPSLastFY, PriceLastFY,
        CurrentPrice, Last4QEPS, YearlySales, YearlyEPS, YearlyHigh, YearlyLow, YearlyPriceEPS, Spin, Tabs, Page,
    };
    struct FieldSpec
    {
        Role role = Role::None;
        int row = -1;
        int helpId = 0;
        int assistantId = 0;
        int pasteKind = 0;
        bool calendar = false;
        bool numeric = false;
        bool upperCase = false;
        bool takesSign = false;
        QWidget *data = nullptr; // the field the menu edits, when not the source
    };

    // Creation (ZRDCheckListDEPages.cpp).
    void createFrame();
    void createBasicPage(QWidget *page);
    void createYearlyPages();
    QLabel *label(QWidget *page, const QString &name, const QString &text, int x, int y, int w, int h,
                  Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit *lineEdit(QWidget *page, const QString &name, int x, int y, int w, int h, int maxLength,
                        const FieldSpec &spec, Qt::Alignment align = Qt::AlignRight);
    QComboBox *comboBox(QWidget *page, const QString &name, int x, int y, int w, int h, const FieldSpec &spec);
    QWidget *spinner(QWidget *page, const QString &name, int x, int y, QLineEdit *yearBox, int helpId);
    void place(QWidget *w, int x, int y, int width, int height) const;
    int px(int twips) const;
    void registerField(QWidget *w, const FieldSpec &spec);

    // The show routine and what it fills (ZRDCheckListDE.cpp).
    void showControl();
    void placeRows();
    void fillCells();
    void fillFields();
    void RefreshYearCaptions();
    void ShowCurrentTabPanel();
    QString text(int id, const QString &fallback = QString()) const;
    void setShown(QWidget *field, const QString &value);
    bool isEdited(QWidget *field) const;
    void markDirty();
    void fillList(QComboBox *combo, const QVariant &list);
    void unitChosen(int index);
    void showAgainClicked(bool checked);
    QVector<int> salesRows() const;

    // Field handlers (ZRDCheckListDEFields.cpp).
    void focusChanged(QWidget *old, QWidget *now);
    void leaveField(QWidget *field);
    // Stores a field the focus is in; false when it was refused.
    bool takeEntry(QWidget *field) override;
    void refuse(QWidget *field, int messageId, const QString &fallback);
    bool storeGridCell(QLineEdit *cell, const FieldSpec &spec);
    void leaveYearBox(QLineEdit *box);
    void setLastFiscalYear(int year);
    void stepYear(int step);
    void addYear();
    void pickDateInto(QLineEdit *box);
    bool handleKeyPress(QWidget *field, const FieldSpec &spec, QKeyEvent *event);
    bool navigateGrid(QWidget *field, const FieldSpec &spec, int qtKey, bool shift, bool enter);
    QVector<QLineEdit *> columnOf(Role role) const;
    void showPopUpMenu(QWidget *source, const FieldSpec &spec, const QPoint &pos);
    void runMenuCommand(int command);
    void hideTip();
    void okClicked();
    void cancelClicked();
    void helpClicked();

    checklistde::CheckListDEValues m_values;
    checklistde::NumberFormats m_formats;
    ZRDCompanyPtr m_objCompany;
    QVariant m_vntExchangeList, m_vntIndustryList;
    bool m_blnIsDirty = false;
    bool m_blnShown = false;
    bool m_blnShowAgain = false;
    int m_lngCurrentTab = tabYearlySales;
    int m_lngProgramPlatform = 0;
    bool m_refused = false;
    bool m_filling = false;
    EntryKeys::KeyReleasePairing m_releaseKeys;
    std::unique_ptr<Localizer> m_strings;
    std::unique_ptr<clsToolTip> m_tip;

    QTabBar *m_tabs = nullptr;
    QVector<QWidget *> m_pages; // 1 to 4; [0] unused
    QPushButton *m_cmdOK = nullptr, *m_cmdCancel = nullptr, *m_cmdApply = nullptr, *m_cmdHelp = nullptr;
    QCheckBox *m_chkShowAgain = nullptr;
    QPushButton *m_cmdSalesAddYear = nullptr, *m_cmdEPSAddYear = nullptr;
    QComboBox *m_cmbExchange = nullptr, *m_cmbIndustry = nullptr, *m_cmbUnits = nullptr;
    QLineEdit *m_txtCoName = nullptr, *m_txtSymbol = nullptr, *m_txtDateKDF = nullptr, *m_txtCurSymbol = nullptr;
    QLineEdit *m_txtSalesLastFY = nullptr, *m_txtEPSLastFY = nullptr, *m_txtPriceLastFY = nullptr;
    QLineEdit *m_txtCurrentPrice = nullptr, *m_txtLast4QEPS = nullptr;
    QLabel *m_lblCurSymbol = nullptr, *m_lblUnits = nullptr;
    QLabel *m_lblPriceHigh = nullptr, *m_lblPriceLow = nullptr, *m_lblPriceEPS = nullptr;
    QHash<QString, QLabel *> m_labels; // captions by name
    QVector<QLineEdit *> m_txtYearlySales, m_txtYearlyEPS, m_txtYearlyHigh, m_txtYearlyLow, m_txtYearlyPriceEPS;
    QVector<QLabel *> m_lblYearlySales, m_lblYearlyEPS, m_lblYear;
    QVector<QLabel *> m_lblCurrencySymbol;
    QWidget *m_spnPriceFY = nullptr;
    QWidget *m_tipBox = nullptr;
    QWidget *m_tipShadow = nullptr;
    QWidget *m_tipBackground = nullptr;
    QLabel *m_tipText = nullptr;
    QLabel *m_tipLink = nullptr;
    QHash<QWidget *, FieldSpec> m_specs;
    QHash<QString, QWidget *> m_byName;
};
