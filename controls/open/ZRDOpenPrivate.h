#pragma once

// What the open panel's source files share: the panel's private state and
// the small helpers its pages use. Not part of the library's interface.

#include "ZRDOpen.h"

#include "DesktopPlaces.h"
#include "FocusedRow.h"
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

#include <functional>
#include <memory>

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

// A page whose controls are made the first time it is shown or its
// controls are reached, so that a window opened on one page makes no other.
// get() makes the page if it is not made yet; made() is for code that only
// brings a made page up to date (a page takes the panel's state as it is
// made). The maker may call made() and get(): the controls it has set by
// then are there.
template <class Controls>
class LazyPage
{
public:
    explicit LazyPage(std::function<void(Controls &)> make)
        : m_make(std::move(make))
    {
    }
    Controls &get()
    {
        if (!m_made) {
            m_made = true;
            m_make(m_controls);
        }
        return m_controls;
    }
    Controls *made() { return m_made ? &m_controls : nullptr; }
    const Controls *made() const { return m_made ? &m_controls : nullptr; }

private:
    std::function<void(Controls &)> m_make;
    Controls m_controls;
    bool m_made = false;
};

// Page 1: data files on disk.
struct FilePage
{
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
};

// Page 2: the member data service.
struct ServicePage
{
    QLabel *lblSymbol = nullptr;
    QLineEdit *txtSymbol = nullptr;
    QLabel *lblKUDCompany = nullptr;
    QLineEdit *txtKUDCompany = nullptr;
    QTableView *lstKUD = nullptr;
    QLabel *lblKUDDate = nullptr;
    QLabel *lblKUDSelCount = nullptr;
    QPushButton *cmdGetKUDList = nullptr;
};

} // namespace zrdopen

class ZRDOpenPrivate
{
public:
    explicit ZRDOpenPrivate(ZRDOpen *owner)
        : q(owner)
        , filePage([this](zrdopen::FilePage &page) { makeFilePage(page); })
        , servicePage([this](zrdopen::ServicePage &page) { makeServicePage(page); })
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
    QString kudURLPlace;
    QString kudIndexURLPlace;
    int kudTransferMsec = 60000;
    int kudSilenceMsec = 15000;
    QString clientKey;
    clsKUDLoader::DataFileCheck dataFileCheck;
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
    QSize designMinimum; // the smallest panel of its design
    std::unique_ptr<mdlKDFMisc::ColumnTextWidths> textWidths; // of the company list
    int appliedUnit = 0;
    // Which database-list columns hold dates: they are never narrower than
    // a date.
    QVector<RecordGridModel::ColumnKind> columnKinds;
    bool enforcingLimit = false;
    int tipHelpNumber = 0;
    // What the pages show that the panel writes before a page may be made:
    // a page made later takes it from here. The captions are the string
    // table's once the panel has been shown; before, the designer's.
    bool captionsShown = false;
    QStringList fileTypes; // the file-type combo's entries and its choice
    int fileTypeIndex = -1;
    QString fileSelCountText;
    QString kudDateText;
    QString kudSelCountText;
    bool kudWidthsApplied = false; // the service list has been given its widths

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

    // Pages 1 and 2, made when first shown.
    zrdopen::LazyPage<zrdopen::FilePage> filePage;
    zrdopen::LazyPage<zrdopen::ServicePage> servicePage;
    RecordGridModel *kudModel = nullptr;

    QFrame *picToolTip = nullptr;
    QLabel *lblToolTip = nullptr;
    QLabel *lblMoreHelp = nullptr;

    // --- Construction --------------------------------------------------------
    void build();
    QLabel *makeLabel(const QString &name, const QString &text) const;
    QTableView *makeGrid(const QString &name, RecordGridModel *model);
    // A right click on the control opens the What's-this pop-up with these
    // numbers, each plus 100 for every step of CurrentView.
    void offerWhatsThis(QWidget *w, int base, int helpBase);
    void makeFilePage(zrdopen::FilePage &page);
    void makeServicePage(zrdopen::ServicePage &page);
    // Brings page 0, 1 or 2 to the front, made first if need be.
    void showPage(int index);
    // A page made after its window was put together joins the end of the
    // window's focus chain, behind the buttons: this puts the buttons back
    // behind the page's controls.
    void keepButtonsLastInTabOrder(QWidget *surface);
    QAbstractItemView::SelectionMode listSelectionMode() const;
    // Colours of the controls under root.
    void applyColourScheme(QWidget *root);

    // --- Tabs and captions ---------------------------------------------------
    void buildTabs();
    void tabClicked(int index);
    void showSteps();
    void applyOkCancelCaptions();
    void setFilePageCaptions(zrdopen::FilePage &page);
    void setServicePageCaptions(zrdopen::ServicePage &page);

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
    // The index date label and the count label; repaintNow shows the text
    // before a long step that holds the thread.
    void setKUDDateText(const QString &text, bool repaintNow = false);
    void setKUDSelCountText(const QString &text);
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
