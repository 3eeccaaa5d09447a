#pragma once

// The data-file update window: (1) tick the stored companies to update,
// (2) choose where their data files come from (the member data service or
// a folder on disk), (3) choose the type of update; Update downloads when
// the service is chosen and then runs the update (DataFileUpdate::Run).
//
// The company open in the main window is never updated behind its back:
// the run logs it as not updated (the command asks about it first).

#include "DataFileDownload.h"
#include "DataFileUpdate.h"
#include "UpdateGridWindow.h"

#include <memory>

class DataFilePrompts;
class Localizer;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class zrdLoader;

class frmKDFUpdate : public UpdateGridWindow
{
    Q_OBJECT

public:
    // Grid columns, 0-based (column 0 the tick).
    enum Column { colUpdate, colName, colSymbol, colExchange, colQuarter, colInternalDate, colCompanyID, ColumnCount };

    // openCompanyId: the company open in the main window (0: none).
    // prompts may be null (the program's own).
    frmKDFUpdate(ZRDRegistry &settings, Localizer &localizer, zrdLoader &loader, qint32 openCompanyId,
                 DataFilePrompts *prompts = nullptr, QWidget *parent = nullptr);
    ~frmKDFUpdate() override;

    // Fills the window (companies, stored box, widths and folder); then
    // Me_Load shows it modally.
    void prepare();
    void Me_Load();

    void PopulateCompanies();
    void AdjustForm() override;

    // --- Sources and type -----------------------------------------------------
    void chooseInternetSource();
    void chooseLocalSource();
    bool localSource() const;
    bool fullUpdate() const;
    void browseForFolder();

    // --- Update -------------------------------------------------------------------
    // The Update button: the run for local files, else the download first.
    void updateClicked();
    // The run over the ticked rows; find gives each symbol's data file.
    DataFileUpdate::Result RunDataFileUpdate(const DataFileUpdate::Run::Finder &find);
    // The download of the ticked rows' files, then (when the user agrees)
    // the run over the files it delivered.
    void DownloadDataFiles();
    // The data file of a symbol for the local source (the path box's tree).
    QString FindDataFile(const QString &symbol) const;
    // Where the service's files go: <data folder>/TARNDATA.
    QString downloadFolder() const;

    // The rows as the run reads them.
    QVector<DataFileUpdate::Row> runRows() const;
    // Companies saved by the last run.
    const QVector<qint32> &updatedIds() const { return m_updatedIds; }

    // Time limit of one download (tests shorten it).
    void setDownloadTimeout(int msec) { m_downloadTimeout = msec; }

    QLineEdit *pathBox() const { return m_path; }
    QComboBox *updateTypeList() const { return m_type; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *browseButton() const { return m_browse; }
    QRadioButton *internetOption() const { return m_internet; }
    QRadioButton *localOption() const { return m_local; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    qint32 message(const QString &text, qint32 type);
    QString text(int id, const char *fallback) const;

    Localizer &m_localizer;
    zrdLoader &m_loader;
    qint32 m_openCompanyId;
    DataFilePrompts *m_prompts;
    std::unique_ptr<DataFilePrompts> m_ownPrompts;
    QVector<qint32> m_updatedIds;
    int m_downloadTimeout = 60000;

    QGroupBox *m_fraCompany = nullptr;
    QGroupBox *m_fraPath = nullptr;
    QGroupBox *m_fraUpdate = nullptr;
    QRadioButton *m_internet = nullptr;
    QRadioButton *m_local = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_browse = nullptr;
    QComboBox *m_type = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_exit = nullptr;
};
