#pragma once

// frmSave: the window that carries the save panel (ZRDSave) for Save As of
// a company, a comparison or a review report. Me_Load places the window,
// puts the record's name and description into the panel, shows it modally
// and turns the panel's answer into a path (the file page) or a possibly
// renamed record (the database page). Destroying the window stores its
// box, the panel's column widths and its folder under the placement key.

#include <QDialog>
#include <QString>

#include <functional>

class ZRDRegistry;
class ZRDSave;

// The fields of the record being saved that the window reads and may
// change: its name, its description (a company's symbol) and its id.
struct frmSaveRecord {
    QString *strName = nullptr;
    QString *strDescription = nullptr;
    qint32 *lngID = nullptr;
};

class frmSave : public QDialog
{
    Q_OBJECT

public:
    // Placement keys of the three save tasks.
    enum : qint32 { SaveCompanyKey = 10, SaveComparisonKey = 13, SaveDOLMReportKey = 32 };

    explicit frmSave(QWidget *owner = nullptr);
    ~frmSave() override;

    ZRDSave *panel() const { return m_panel; }
    void setHelpHandler(std::function<void(int topic)> handler) { m_help = std::move(handler); }
    // The folder the file page opens in, over the one last saved to;
    // empty (the default): the stored folder.
    void setStartFolder(const QString &folder) { m_startFolder = folder; }

    // True when the user confirmed. path then holds the full path of the
    // file to write, or (a company saved to the database) an empty text. On
    // the database page a name or description that differs from the
    // record's (letter case ignored) renames the record and sets its id to
    // 0, so that it is stored as a new record; when they name another
    // stored record (a review report: its name alone), the window asks
    // whether to replace it, No the default: Yes sets the id to that
    // record's, No goes back to the name box. Cancel or the close box
    // leave path and record as they came.
    bool Me_Load(qint32 placementKey, QString &path, const frmSaveRecord &record, ZRDRegistry *settings);

private:
    void onUnload(qint32 unloadMode);
    // The database page's names into the record, with the question before
    // a stored record is replaced; false when the user declined it (the
    // window stays, at its name box).
    bool takeDatabaseNames();
    QString replaceQuestion(const QString &name, const QString &description) const;

    ZRDSave *m_panel = nullptr;
    ZRDRegistry *m_settings = nullptr;
    qint32 m_placementKey = 0;
    frmSaveRecord m_record;
    QString m_path;
    QString m_startFolder;
    bool m_result = false;
    std::function<void(int)> m_help;
};
