#pragma once

// ZRDSave: the body of the program's save dialog. Two pages on a tab strip:
// the database page (the stored records in a grid, a name box and a
// description box) and the file page (a volume list, a folder list, a file
// list, a file-name box and a file-type list). The panel saves nothing
// itself: the host configures it, shows its window modally and, when the
// panel raises Unload (0 after OK, -1 after Cancel), reads the name and
// description (database page) or the full path (file page) and saves.
//
// The host drives it in this order: setCurrentView, the captions,
// setShowTabs, setDefaultDBID, setDefaultFile, PopulateCompanyList,
// setCurrentTab, setInitDir, setColumnWidths, setDBName, setDBDescription;
// then it shows its window.
//
// Nothing here throws. Members that the original passed over on failure do
// the same; mdlMisc_ConvertArrayToDelimitedString reports its one failure as
// an empty optional.

#include "DesktopPlaces.h"
#include "ZRDListResult.h"
#include "mdlKDFMiscWidgets.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class ZRDSaveListModel;

class ZRDSave : public QWidget
{
    Q_OBJECT

public:
    // The grid's columns; column 0 is the row-number column.
    enum GridColumnConstants {
        colGridCol1 = 1,
        colGridCol2 = 2,
        colGridCol3 = 3,
        colGridColDate = 4,
        colGridColInternalDate = 5,
        colGridDBRecordID = 6,
        MaxCols = 6
    };
    enum tabCompanyConstants { idTabCompanyDBList = 0, idTabCompanyDataFileList = 1 };
    enum ShowTabConstants { idShowAll = 0, idShowDatabase = 1, idShowDatabaseAndFile = 2 };
    enum SaveCompanyFieldIDConstants { idNone = 0, idDBCompanyList = 1, idDataFileList = 2 };
    enum PopupEditMenu {
        idUndo = 3000,
        idCut = 3001,
        idCopy = 3002,
        idPaste = 3003,
        idDelete = 3004,
        idSelectAll = 3005,
        idWhatsThis = 3006
    };
    enum enumCurrentView { idSaveCompany = 0, idSaveComparison = 1, idSaveDOLMReport = 2 };
    enum ActionConstants { idNothing = 0, idCommand = 1, idCheck = 2 };

    explicit ZRDSave(QWidget *parent = nullptr);
    ~ZRDSave() override;

    // --- Published members ----------------------------------------------------------
    void setCurrentView(qint32 value);
    qint32 CurrentView() const { return m_currentView; }
    // Enables OK for the page shown: the database page needs a name and a
    // description that are not blank; the file page a file name that is
    // not blank.
    void AdjustCommandButtons();
    QString Caption() const { return m_caption; }
    // Reaches the list's label at the next showing.
    void setCaption(const QString &value);
    // Widths of grid columns 1 to 4 joined by "|", in average character
    // widths of the grid's font.
    QString ColumnWidths() const;
    // Sets the widths ("|"-separated; a missing or non-numeric field gives
    // 0) and hides the columns beyond VisibleColumnCount.
    void setColumnWidths(const QString &value);
    // The widths the program gives the list while the user has set none
    // (the settings' default text); not persisted. While ColumnWidths was
    // set to this text and no column was dragged, the columns fill the
    // list's width, at every size it takes: in proportion where it has room
    // to spare and, where it has too little, the widest giving way first,
    // down to their captions and dates; so at the window's designed size
    // the list shows every column whole. Widths the user set stay as set.
    QString DefaultColumnWidths() const { return m_defaultColumnWidths; }
    void setDefaultColumnWidths(const QString &value);
    QString DBName() const { return m_dbName; }
    void setDBName(const QString &value);
    QString DBDescription() const { return m_dbDescription; }
    void setDBDescription(const QString &value);
    qint32 CurrentTab() const { return m_currentTab; }
    // 0 or 1 selects that page when it has a tab; any other value is ignored.
    void setCurrentTab(qint32 value);
    static constexpr qint32 DB_INVALID_RECORD_ID() { return -1; }
    void setDefaultDBID(qint32 value);
    // Writes the name into the file-name box and the selected file name.
    void setDefaultFile(const QString &value);
    QString FilterList() const { return m_filterList; }
    // "Description (pattern)|..." entries; refills the file-type list when
    // the text holds at least one "|".
    void setFilterList(const QString &value);
    void setNameCaption(const QString &value);
    void setDescriptionCaption(const QString &value);
    // Fills the grid. arCompanies is indexed field first, then record:
    // fields 0-3 the shown texts (a date is shown as a date), field 4 a
    // sortable form of the date, field 5 the record id. With fewer than six
    // fields the last one is the record id and the date sorts by its own
    // value. A first record whose id is 0 or less means no records. An empty
    // arFieldNames stands for "no captions": the grid is formatted but stays
    // empty. Four captions show three data columns, otherwise four.
    void PopulateCompanyList(const QVector<QVariantList> &arCompanies, const QStringList &arFieldNames);
    // The same from the typed company list (name, symbol, industry, date,
    // record id, with their captions), formatted only where shown.
    void PopulateCompanyList(ZRDListResult list);
    qint32 SelectedCompanyDBID() const { return m_recordID; }
    QString SelectedDrive() const { return m_selectedDrive; }
    QString SelectedFile() const { return m_selectedFile; }
    QString SelectedPath() const { return m_selectedPath; }
    // Makes the row that carries the id the active row; nothing when none does.
    void SetDBListIndexByID(qint32 lnID);
    qint32 ShowTabs() const { return m_showTabs; }
    void setShowTabs(qint32 value);
    // While the database cannot be written: its page cannot be chosen (its
    // tab is off, the reason its tip) and the file page is shown. Empty:
    // both pages as usual.
    void setDatabasePageOff(const QString &reason);
    QString DatabasePageOff() const { return m_databasePageOff; }
    QString FileName() const { return QString(); }
    QString InitDir() const { return m_initDir; }
    // Moves the volume and folder lists to the folder. A folder that does not
    // exist moves the folder list to the home folder and keeps the previous
    // InitDir.
    void setInitDir(const QString &value);
    // Joins elements nStart..nEnd of the array with the delimiter (the
    // bounds are clamped and written back). Empty optional: an element has
    // no text form.
    static std::optional<QString> mdlMisc_ConvertArrayToDelimitedString(const QVariantList &arSubject,
                                                                         const QString &szDelim, int &nStart,
                                                                         int &nEnd);
    static std::optional<QString> mdlMisc_ConvertArrayToDelimitedString(const QVariantList &arSubject);

    // --- Persistence (the host form's property bag) -------------------------------
    // Keys "InitDir", "FilterList", "ColumnWidths", "ShowTabs", "DBName",
    // "DBDescription", applied in that order through their setters.
    void ReadProperties(const QVariantMap &bag);
    // The same keys; a value equal to its default is left out.
    QVariantMap WriteProperties() const;
    // A new instance placed on a form: the defaults.
    void InitProperties();

    // --- State read by tests and the host -------------------------------------------
    qint32 ActiveRow() const; // 0: none, else the row number from 1
    int RowCount() const;
    qint32 SortColumn() const { return m_sortColumn; }
    qint32 SortOrder() const { return m_sortOrder; }
    int VisibleColumnCount() const { return m_visibleColumnCount; }
    // The shown text of a cell (column 1..6, row from 1).
    QString CellText(int column, int row) const;
    // The panel's text of a string number ("Resource ID: n" when it has none).
    static QString loadString(int id);

    // --- User actions, callable as the controls raise them -------------------------
    void clickHeader(int column);
    void doubleClickRow(int row);
    void okProcedure();
    void cancel();
    // Back to the file page's name box after the host declined the file
    // named (the user keeps a file that exists): the name stays, the box
    // has the focus and its text selected, to be typed over.
    void returnToFileName();
    // The same on the database page, after the host declined to replace the
    // stored record the name names: the name box, its text selected.
    void returnToName();

    // A listed record and the texts it is listed under.
    struct ListedRecord {
        qint32 id = 0; // 0: none
        QString name;
        QString description;
    };
    // The listed record, other than the one of ownID, that a save under
    // name and description names (ZRDSaveLogic::namesTheRecord): the row
    // last double-clicked when it is one, else the first in the list's
    // order; id 0 when none is.
    ListedRecord ListedRecordNamed(const QString &name, const QString &description, qint32 ownID,
                                   bool nameAlone) const;

    // No smaller than its design, nor narrower than its layout needs.
    QSize minimumSizeHint() const override;

signals:
    void Unload(qint32 UnloadMode);
    void AssistantRequest(int ID, const QVariant &vAssistantMsg);
    void MoreHelp(int idMoreHelp);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void BuildTabs();
    void ApplyColourScheme();
    void ApplyFileTypeFilter();
    void StoreSelectedPath();
    void SetupCompanyGrid();
    // Hides the columns beyond VisibleColumnCount and gives the others the
    // kept widths, fitted to their texts.
    void applyColumnWidths();
    // Widens the shown columns whose kept width cannot hold their caption or
    // their dates; the program's own widths then give way to the list's
    // width.
    void fitColumnsToTexts();
    bool showsDefaultWidths() const
    {
        return !m_defaultColumnWidths.isEmpty() && m_columnWidthsText == m_defaultColumnWidths;
    }
    // Lays the program's own widths out again for the list's new width;
    // nothing for the width they were last laid out for.
    void refitDefaultWidths();
    void setActiveRow(int row);
    void onTabChosen(int index);
    // The file page's lists are read as it is shown: the desktop's places
    // the first time, its folder every time; a folder set meanwhile is
    // listed at once.
    bool filePageShown() const;
    void showFilePage();
    void setFolder(const QString &folder);
    void showFolder();
    // The places of the file page (the desktop's, before it was shown).
    QVector<DesktopPlaces::Place> shownPlaces() const;
    void refreshFolderList();
    void onFolderActivated(QListWidgetItem *item);
    void onFileClicked();
    void onDriveChanged(int index);
    void onNameFocused(QLineEdit *box);
    void showEditMenu(QWidget *source, int whatsThis, int helpContext, const QPoint &globalPos);
    void showTip(const QString &text, int helpContext, const QPoint &globalPos);
    void hideTip();
    int whatsThisNumber(QWidget *control) const;

    // Fields
    qint32 m_currentView = idSaveCompany;
    QString m_caption;
    QString m_dbName;
    QString m_dbDescription;
    qint32 m_currentTab = idTabCompanyDBList;
    qint32 m_recordID = -1;
    QString m_filterList;
    QString m_selectedFile;
    QString m_selectedPath;
    QString m_selectedDrive;
    qint32 m_showTabs = idShowAll;
    QString m_databasePageOff;
    QString m_initDir;
    int m_visibleColumnCount = 0;
    int m_dateColumn = -1; // the grid column (0-3) that shows dates, -1 none
    int m_widths[6] = {0, 0, 0, 0, 0, 0}; // in average character widths
    QString m_columnWidthsText;    // as set, until the user drags a column
    QString m_defaultColumnWidths; // the program's, before the user sets any
    bool m_applyingWidths = false; // the panel, not the user, sizes columns
    // The program's widths as given, fitted to the list once for each width
    // it takes; and the character width they were given in, so that a new
    // font gives them again.
    mdlKDFMisc::ViewportColumnFit m_columnFit;
    int m_appliedCharWidth = 0;
    std::unique_ptr<mdlKDFMisc::ColumnTextWidths> m_textWidths; // of the company list
    qint32 m_sortColumn = 0;
    qint32 m_sortOrder = 0;
    QString m_folder; // the folder list's path

    // Controls
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    bool m_placesRead = false; // the file page's places list filled
    QSize m_designMinimum;     // the smallest panel of its design
    QLabel *lblCompanyList = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblDescription = nullptr;
    QLineEdit *txtCompany = nullptr;
    QLineEdit *txtDescription = nullptr;
    QTableView *lstSelection = nullptr;
    ZRDSaveListModel *m_model = nullptr;
    QLabel *lblDriveDirFile = nullptr;
    QComboBox *drvSave = nullptr; // the desktop's places; each entry's data is its folder
    QLabel *m_folderLabel = nullptr;
    QListWidget *dirSave = nullptr;
    QListWidget *fleSave = nullptr;
    QLabel *lblFile = nullptr;
    QLabel *lblSaveWaits = nullptr; // what Save waits for while it is grey
    QLineEdit *txtFile = nullptr;
    QLabel *lblFileType = nullptr;
    QComboBox *cmbFileType = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QFrame *picToolTip = nullptr;
    QLabel *lblToolTip = nullptr;
    QLabel *lblMoreHelp = nullptr;
    int m_tipHelpContext = 0;
};
