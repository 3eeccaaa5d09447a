#pragma once

// The open panel: the body of the program's open window. The host places
// one instance on a dialog, configures it through the members below (in the
// order: CurrentView, ShowTabs, MaxSelections, CancelCaption, OKCaption,
// SelectionMode, PortfolioList/DisplayPortfolio, PopulateCompanyList, the
// member-service settings and PopulateKUDCompanyList, CurrentTab, then
// ColumnWidths, KUDColumnWidths and InitDir), shows the dialog modally and
// reads the results when the panel emits Unload (0 after OK, -1 after
// Cancel). The panel never closes anything itself and never opens the
// company database: the host hands the rows over.
//
// Pages: 0 the database list, 1 data files on disk, 2 the member data
// service (its index list and the download of one company's data file).
//
// Nothing here throws. Setters accept every value except where noted.
// The member password lives in memory only: it is never persisted, shown
// or logged, and is cleared when the panel is destroyed.

#include "ZRDListResult.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ZRDOpenPrivate;

class ZRDOpen : public QWidget
{
    Q_OBJECT

public:
    // Pages of the tab strip; the tab keys are "T0", "T1", "T2".
    enum tabCompanyConstants : int {
        idTabCompanyDBList = 0,
        idTabCompanyDataFileList = 1,
        idTabCompanyZRDKUDData = 2,
    };
    enum SelectionConstants : int {
        idSelectSingle = 0,
        idSelectMultiple = 1,
    };
    enum ShowTabConstants : int {
        idShowAll = 0,
        idShowDatabase = 1,
        idShowDatabaseAndDataFile = 2,
        idShowDataFileAndKUDData = 3,
    };
    // Declared for hosts; the panel itself never reads it.
    enum OpenCompanyFieldIDConstants : int {
        idNone = 0,
        idDBCompanyList = 1,
        idPortfolioList = 2,
        idOpenFile = 3,
    };
    // The task the panel serves; it changes only help and What's-this numbers.
    enum enumCurrentView : int {
        idOpenCompany = 0,
        idDeleteCompanies = 1,
        idOpenComparison = 2,
        idDeleteComparison = 3,
        idSelectComparisonCompanies = 4,
        idOpenDOLMReport = 5,
        idDeleteDOLMReport = 6,
        idSelectDOLMReportCompanies = 7,
    };
    // Text numbers of the edit pop-up's items.
    enum PopupEditMenu : int {
        idUndo = 200,
        idCut = 201,
        idCopy = 202,
        idPaste = 203,
        idDelete = 204,
        idSelectAll = 205,
        idWhatsThis = 206,
    };
    enum ActionConstants : int {
        idNothing = 0,
        idCommand = 1,
        idCheck = 2,
    };

    // Rows of a database list, field first, then row: arCompanies[f][r] is
    // field f of row r (the shape of the loader's query results). The last
    // field of every row is the record id.
    using RowData = QVector<QVariantList>;

    explicit ZRDOpen(QWidget *parent = nullptr);
    ~ZRDOpen() override;

    // --- Life cycle: the persisted property bag --------------------------
    // A freshly placed panel: plain stores of the defaults ("Open company",
    // the documents folder as InitDir, ...), no setter runs.
    void InitProperties();
    // Loads the keys "SelectionMode", "InitDir", "PortfolioList",
    // "DisplayPortfolio", "DisplayKUDPortfolio", "FilterList", "Caption",
    // "ColumnWidths", "KUDColumnWidths", "ShowTabs", "MaxSelections" in that
    // order through their setters; an absent key gives its default.
    void ReadProperties(const QVariantMap &bag);
    // The same keys; values equal to their default are left out.
    QVariantMap WriteProperties() const;

    // --- Published members ------------------------------------------------
    // Enables OK by the state of the page in front.
    void AdjustCommandButtons();

    QString Caption() const;
    void setCaption(const QString &value);

    QString KUDColumnWidths() const;
    void setKUDColumnWidths(const QString &value);
    // "|"-separated widths of the database list's columns, in widths of a
    // digit of the list's font. After the user drags a column the text
    // holds every column, the hidden id column too.
    QString ColumnWidths() const;
    void setColumnWidths(const QString &value);
    // The widths the program gives the database list while the user has
    // set none (the settings' default text); not persisted. While
    // ColumnWidths holds this text the columns fill the list's width, at
    // every size it takes: in proportion where it has room to spare and,
    // where it has too little, the widest giving way first, down to their
    // captions and dates; so at the window's designed size the list shows
    // every column whole. Widths the user set stay as set.
    QString DefaultColumnWidths() const;
    void setDefaultColumnWidths(const QString &value);

    int CurrentTab() const;
    // Values outside 0..2, or a page that is not offered, change nothing.
    void setCurrentTab(int value);
    int CurrentView() const;
    void setCurrentView(int value);

    bool DisplayKUDPortfolio() const;
    void setDisplayKUDPortfolio(bool value);
    // Shows or hides the portfolio combo and refills it; this empties the
    // database list and emits PortfolioSelected, so set it before
    // PopulateCompanyList.
    bool DisplayPortfolio() const;
    void setDisplayPortfolio(bool value);

    // File types of page 1: "KDF files (*.KDF)|... (*.SDF)|All Files (*.*)".
    QString FilterList() const;
    void setFilterList(const QString &value);

    // Most rows selectable in multiple-selection mode; 0 = no limit.
    qint32 MaxSelections() const;
    void setMaxSelections(qint32 value);

    // A caption set here stays until the host sets another one; without
    // one the panel shows its own texts.
    void setOKCaption(const QString &value);
    void setCancelCaption(const QString &value);

    // Folder of the member-service files (the index files and downloaded
    // data files).
    void setKUDSavePath(const QString &value);
    void setUserEmail(const QString &value);
    void setUserPassword(const QString &value);
    // URL templates with the placeholders <E>, <P> and <K> (any letter
    // case). Each value is percent-encoded where it goes in. A template
    // without a scheme is taken as https; plain http is used only for an
    // address on this machine and moved to https for any other.
    void setKUDURL(const QString &value);
    void setKUDKDFIndexURL(const QString &value);
    // Where the host keeps each template, as a failed download names it
    // after the address and the cause ("The address is the setting ...").
    void setKUDURLPlace(const QString &value);
    void setKUDKDFIndexURLPlace(const QString &value);
    // How long one request to the member service may take in all, and the
    // longest silence it waits through, in milliseconds (60 s and 15 s).
    void setKUDTimeouts(int transferMsec, int silenceMsec);
    // The program's client key at the member service (<K>); configuration,
    // never shown or logged.
    void setClientKey(const QString &value);
    // Why a reply the service sent for a company is no data file (empty
    // when it is one): the host's exchange-file reader, which judges every
    // downloaded file before it is kept and opened.
    void setDataFileCheck(std::function<QString(const QByteArray &reply)> check);
    QString KUDIndexDate() const;
    void setKUDIndexDate(const QString &value);

    // Fills the service list from a file inside KUDSavePath (the name is
    // looked up without regard to letter case; "symbolindex.txt" finds
    // "symbolIndex.txt"). A missing file leaves the list as it was.
    void PopulateKUDCompanyList(const QString &strFileName, int intSortCol);
    // Fills the database list: arFieldNames holds the captions (the last
    // one the record id's); an empty caption list gives no columns.
    void PopulateCompanyList(const RowData &arCompanies, const QStringList &arFieldNames);
    // The same from a typed list (its captions as the headings), handed over
    // without formatting: each cell is formatted when it is shown, with the
    // texts the rows above give for the same values.
    void PopulateCompanyList(ZRDListResult list);
    // Entries of the portfolio combo after its "all companies" entry.
    void setPortfolioList(const QStringList &value);

    // Record ids chosen on page 0; nullopt (Empty) until the first single
    // click or OK, and after an OK that chose none in multiple mode.
    std::optional<QVector<qint32>> SelectedCompanyDBIDList() const;
    // Page 1: the folder of the place (home, documents, desktop, a
    // removable volume) the chosen file lies in, else the root of its volume.
    QString SelectedDrive() const;
    // Page 1: the chosen file's name (no folder); nullopt when none.
    std::optional<QStringList> SelectedFileList() const;
    // Page 2: the full path of the downloaded data file; nullopt when none.
    std::optional<QStringList> SelectedKUDList() const;
    QString SelectedPath() const;

    int SelectionMode() const;
    void setSelectionMode(int value);
    int ShowTabs() const;
    void setShowTabs(int value);

    // Rewrites an index file with its first two tab-separated fields
    // swapped (symbol first). "OK", "File not found" or
    // "PreProcessKDFIndex: " and the reason.
    QString PreProcessKDFIndex(const QString &strOldFilePath, const QString &strNewFilePath);

    // The surface of page 0, 1 or 2 with its controls; nullptr for another
    // number. A page's controls are made when the page is first shown, so
    // that a window opened on one page makes no other; code that reaches
    // into a page before then takes it here, which makes it.
    QWidget *page(int index);

    // Always empty: nothing in the panel sets it.
    QString FileName() const;
    QString InitDir() const;
    // Moves the folder list to the folder; a folder that does not exist, or
    // one inside the program's own data folder, keeps the old value. A new
    // panel starts in the documents folder (the home folder without one).
    void setInitDir(const QString &value);

    // The smallest panel of its design, or what its pages need when more.
    QSize minimumSizeHint() const override;

signals:
    // 0 after OK finished its work, -1 after Cancel.
    void Unload(qint32 UnloadMode);
    // An entry of the portfolio combo was chosen; blnCompanyList is true for
    // the "all companies" entry. The host answers with PopulateCompanyList.
    void PortfolioSelected(const QString &sPortfolioName, bool blnCompanyList);
    // Declared for hosts; never emitted.
    void KUDPortfolioSelected(const QString &sKUDPortfolioName, bool blnKUDList);
    // Help, F1 or a "more help" link: the help number to open.
    void MoreHelp(int idMoreHelp);
    // A new service index was fetched; the host stores the date text.
    void KUDIndexDateChange(const QString &sKUDIndexDate);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ZRDOpenPrivate;
    std::unique_ptr<ZRDOpenPrivate> d;
};
