#pragma once

// The price update window: every stored company in a grid with its price
// date, price, 52-week high and low and alert. New figures come from a
// local price file or from the quote service (the file button, whose
// caption follows the chosen source); the user may correct the Date and
// price cells; Start Update writes the ticked rows and the log. The open
// company (if any) is shown with its own figures and takes every price
// that is read or written for it, so it never goes stale behind the
// user's back.

#include "DownloadFailure.h"
#include "PriceApply.h"
#include "PriceFile.h"
#include "PriceGrid.h"
#include "UpdateGridWindow.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class Localizer;
class PricePrompts;
class QMenu;
class QRadioButton;
class ZRDCompany;
class zrdLoader;

class frmPriceUpdate : public UpdateGridWindow
{
    Q_OBJECT

public:
    // openCompany may be null. prompts may be null (the program's own).
    frmPriceUpdate(ZRDRegistry &settings, Localizer &localizer, zrdLoader &loader, ZRDCompany *openCompany,
                   PricePrompts *prompts = nullptr, QWidget *parent = nullptr);
    ~frmPriceUpdate() override;

    // Fills the window and reads the handed-over file (path may be empty),
    // choosing the local source for it. Returns false when the file held
    // exactly one price line and the open company took it: the window is
    // not to be shown. A line the open company did not take (another
    // company's, or none is open) is in the window as any file's. What the
    // reading tells the user waits until the window shows.
    bool prepare(const QString &path);
    // prepare, then the window modally unless the file was a single line.
    void Me_Load(const QString &path);

    void PopulateCompanies();
    void AdjustForm() override;

    // --- Price files --------------------------------------------------------
    bool ReadPriceFile(const QString &path, bool singleLine);
    // The file button: the local source asks for a file and reads it; the
    // internet source downloads the ticked rows' quotes and reads them.
    void cmdFileClicked();
    void LoadPriceFile();
    // 0 ready, -1 ended with its own message, else the download's failure.
    qint32 DownloadQuotes();
    // The longest silence of the quote service (ms); 0: the download
    // layer's own limit.
    void setDownloadSilenceTimeout(int msec) { m_silenceMsec = msec; }
    // The quote reply's path: <data folder>/TARNDATA/quotes.csv.
    QString quoteFilePath() const;
    void mdlMarlow_SetupPriceFile();

    // --- The update run -----------------------------------------------------
    void ApplyPriceUpdates();

    // --- Sources (the two option buttons) ------------------------------------
    void chooseLocalSource();
    void chooseInternetSource();
    bool internetSource() const;

    // --- Editing --------------------------------------------------------------
    // The rules of leaving an edited cell; false for a refused date.
    bool leaveCell(int row, int column);
    // A right click on a cell: columns Date to 52-week low make it the
    // current cell and open the edit menu (Calendar on Date only).
    void gridRightClicked(int row, int column, const QPoint &globalPos);
    // The menu as it would open for the cell (tests); the caller owns it.
    QMenu *buildGridPopupMenu(int row, int column);
    void calendarCommand();

    // Told after each piece of a price file read, the bytes read and the
    // file's size (tests follow a long read with it).
    void setReadObserver(std::function<void(qint64 read, qint64 size)> observer) { m_readObserver = std::move(observer); }

    // Whether the open company's price or date changed in this window.
    bool openCompanyChanged() const { return m_openCompanyChanged; }
    const PriceGrid::AlertTexts &alertTexts() const { return m_alerts; }
    QPushButton *fileButton() const { return m_file; }
    QPushButton *updateButton() const { return m_update; }
    QRadioButton *localOption() const { return m_local; }
    QRadioButton *internetOption() const { return m_internet; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // singleLine empty: as the file says, one price line being a single
    // line. priceLines receives the file's price lines when it was read.
    // openCompanyTook receives whether the open company took a line.
    bool readPriceFile(const QString &path, std::optional<bool> singleLine, PriceFile::NumberForm numbers,
                       int *priceLines = nullptr, bool *openCompanyTook = nullptr);
    // The window its messages and the field-order window stand over.
    QWidget *asking();
    qint32 message(const QString &text, qint32 type);
    // A message of the reading: held while prepare reads a file for a
    // window not yet shown, shown as it shows.
    void tell(const QString &text, qint32 type);
    void showHeldMessages();
    void cellEdited(int row, int column);
    void reopenEditor(int row, int column);

    Localizer &m_localizer;
    zrdLoader &m_loader;
    ZRDCompany *m_openCompany;
    PricePrompts *m_prompts;
    std::unique_ptr<PricePrompts> m_ownPrompts;
    PriceGrid::AlertTexts m_alerts;
    // The price files read in this window, in the order read, for the logs.
    PriceApply::ReadFiles m_readFiles;
    // Whether the log now at its path is this window's log of its readings
    // (no update run has written its own since).
    bool m_readingLogWritten = false;
    bool m_openCompanyChanged = false;
    bool m_holdMessages = false;
    QList<std::pair<QString, qint32>> m_heldMessages;
    bool m_inLeaveCell = false;
    int m_silenceMsec = 0;
    // What the last failed quote download found: the address tried and why.
    DownloadFailure m_quoteFailure;
    std::function<void(qint64, qint64)> m_readObserver;

    QRadioButton *m_local = nullptr;
    QRadioButton *m_internet = nullptr;
    QPushButton *m_file = nullptr;
    QPushButton *m_setup = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_exit = nullptr;
};
