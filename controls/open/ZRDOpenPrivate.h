#pragma once

// What the open panel's source files share: the panel's private state and
// the small helpers its pages use. Not part of the library's interface.

#include "ZRDOpen.h"

#include "DesktopPlaces.h"
#include "IndexArchive.h"
#include "KUDIndex.h"
#include "OpenStrings.h"
#include "RecordGridModel.h"
#include "VB.h"
#include "WaitCursor.h"
#include "clsKUDLoader.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscWidgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

namespace zrdopen {

inline const QString symbolIndexName = QStringLiteral("symbolIndex.txt");
inline const QString companyIndexName = QStringLiteral("companyIndex.txt");
inline const QString industryIndexName = QStringLiteral("indusIndex.txt");
inline const QString exchangeIndexName = QStringLiteral("exchIndex.txt");
inline const QString defaultCaption = QStringLiteral("Open company");
inline const QString credentialsMessage = QStringLiteral("TARN logon credentials incomplete.\r"
                                                         "Close the Open window then \r"
                                                         "Select Options > Preferences from the top menu.");

// Pixels per grid width unit: the widths are counted in digits of the
// grid's font.
int charWidth(const QWidget *w);

// A typed search text as a pattern anchored at the start: "?" any one
// character, "#" a digit, "*" any run, "[...]" a character list ("[!...]"
// its complement); everything else literal.
QRegularExpression prefixPattern(const QString &typed);

QString cellText(const QVariant &value);

QStringList kudHeaders();

bool isWholeNumberType(int type);

} // namespace zrdopen

class ZRDOpenPrivate
{
public:
    explicit ZRDOpenPrivate(ZRDOpen *owner)
        : q(owner)
    {
    }

    ZRDOpen *q;

    // --- State -------------------------------------------------------------
    QString caption = zrdopen::defaultCaption;
    QString columnWidths;
    QString defaultColumnWidths;
    QString kudColumnWidths;
    int currentTab = 0;
    int currentView = 0;
    bool displayPortfolio = false;
    std::optional<QStringList> portfolioList;
    bool displayKUDPortfolio = false;
    QString filterList;
    qint32 maxSelections = 0;
    int selectionMode = 0;
    int showTabs = 0;
    QString initDir;
    QString folder;
    // The data-file page reads the places and the folder only while it is
    // the page shown: a window opened on another page reads no folder, and
    // the folders a host sets before it shows the window are not each read.
    bool placesFilled = false;
    bool folderListed = false;
    QString selectedPath;
    QString selectedDrive;
    std::optional<QStringList> selectedFileList;
    QString kudSavePath;
    QString userEmail;
    QString userPassword;
    QString kudURL;
    QString kudIndexURL;
    QString clientKey;
    QString kudIndexDate;
    std::optional<QStringList> selectedKUDList;
    std::optional<QVector<qint32>> selectedIDs;
    int sortColumn = 0;
    int sortOrder = 0;
    int kudSortColumn = 0;
    int kudSortOrder = 0;
    QPoint lastPointer;
    QString okCaption;
    QString cancelCaption;
    bool okCaptionSet = false;
    bool cancelCaptionSet = false;
    bool applyingWidths = false;
    // The program's widths of the database list as given, fitted to the
    // list once for each width it takes; and the digit width they were
    // given in, so that a new font gives them again.
    mdlKDFMisc::ViewportColumnFit columnFit;
    int appliedUnit = 0;
    // Which database-list columns hold dates: they are never narrower than
    // a date.
    QVector<RecordGridModel::ColumnKind> columnKinds;
    bool enforcingLimit = false;
    int tipHelpNumber = 0;

    // --- Widgets -----------------------------------------------------------
    QTabBar *tabCompany = nullptr;
    QStackedWidget *pages = nullptr;
    QWidget *picCompany[3] = {nullptr, nullptr, nullptr};
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblCompany = nullptr;
    QString lblCompanyTag;

    QComboBox *cmbPortfolio = nullptr;
    QLabel *lblPortfolio = nullptr;
    QTableView *lstSelection = nullptr;
    RecordGridModel *dbModel = nullptr;
    QLabel *lblDBSelCount = nullptr;

    QLabel *lblInstructions[2] = {nullptr, nullptr};
    QLabel *lblTickerSymbol = nullptr;
    QLineEdit *txtTickerSymbol = nullptr;
    QLabel *lblFiles = nullptr;
    QListWidget *fleDataFiles = nullptr;
    QLabel *lblDirectory = nullptr;
    QListWidget *dirOpen = nullptr;
    QLabel *lblFileType = nullptr;
    QComboBox *cmbFileType = nullptr;
    QLabel *lblDrive = nullptr;
    QComboBox *drvOpen = nullptr; // the desktop's places; each entry's data is its folder
    QLabel *lblFileSelCount = nullptr;
    QTimer *timer1 = nullptr;

    QLabel *lblSymbol = nullptr;
    QLineEdit *txtSymbol = nullptr;
    QLabel *lblKUDCompany = nullptr;
    QLineEdit *txtKUDCompany = nullptr;
    QTableView *lstKUD = nullptr;
    RecordGridModel *kudModel = nullptr;
    QLabel *lblKUDDate = nullptr;
    QLabel *lblKUDSelCount = nullptr;
    QPushButton *cmdGetKUDList = nullptr;

    QFrame *picToolTip = nullptr;
    QLabel *lblToolTip = nullptr;
    QLabel *lblMoreHelp = nullptr;

    // --- Construction --------------------------------------------------------
    void build();
    QTableView *makeGrid(const QString &name, RecordGridModel *model);
    void applyColourScheme();

    // --- Tabs and captions ---------------------------------------------------
    void buildTabs();
    void tabClicked(int index);
    void showSteps();
    void applyOkCancelCaptions();

    // --- Page 0 --------------------------------------------------------------
    int rowCount() const { return dbModel->rowCount(); }
    qint32 rowRecordID(int row) const;
    int selectedRowCount(const QTableView *grid) const;
    int selectedRow(const QTableView *grid) const;
    void updateCompanySelCount();
    void applyColumnWidths();
    // True while the database list shows the program's own widths, which
    // give way to the list's width.
    bool showsDefaultWidths() const { return !defaultColumnWidths.isEmpty() && columnWidths == defaultColumnWidths; }
    // Lays the program's own widths out again for the list's new width;
    // nothing for the width they were last laid out for.
    void refitDefaultWidths();
    void storeColumnWidths();
    void sortDatabaseList(int column);
    void findRowByPrefix(const QString &text);
    void enforceLimit(QTableView *grid);
    void fillPortfolioCombo();
    void portfolioClicked();
    void databaseOK();

    // --- Page 1 --------------------------------------------------------------
    void fillPlaces();
    QVector<DesktopPlaces::Place> shownPlaces() const;
    QString driveOfFolder() const { return DesktopPlaces::driveOf(shownPlaces(), folder); }
    void setFolder(const QString &path);
    // Lists the folder when the data-file page is the one shown and its
    // lists are out of date.
    void listFolderIfShown();
    bool filePageShown() const { return pages->currentIndex() == 1; }
    void fillFolders();
    void applyFileTypeFilter();
    int selectedFileCount() const;
    void updateFileSelCount();
    void fileChosen();
    void showDataFileCompany(const QString &path);
    void tickerSearch();
    void fileOK();

    // --- Page 2 --------------------------------------------------------------
    void applyKUDColumnWidths();
    void storeKUDColumnWidths();
    bool loadKUDFile(const QString &fileName);
    void kudHeaderClicked(int column);
    void findKUDRowByPrefix(const QString &text, int column);
    void updateKUDSelCount();
    QString indexDateLabel() const;
    void getKUDList();
    void kudOK();

    // --- Commands and help ---------------------------------------------------
    void ok();
    void cancel();
    void help();
    void message(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon,
                 const QString &title = QString());
    void showWhatsThisMenu(QWidget *source, int whatsThis, int helpNumber, const QPoint &globalPos);
    void showTip(int whatsThis, int helpNumber);
    void hideTip();
    void showEditMenu(QLineEdit *box, const QPoint &globalPos);
};
