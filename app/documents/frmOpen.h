#pragma once

// frmOpen: the window that carries the open panel (ZRDOpen) for every
// choice of stored records: open, delete, and the companies of a new
// comparison or review report. The caller configures the panel first, then
// Me_Load places the window where it was last closed (by placement key),
// shows it modally and hands back what the user chose. Destroying the
// window stores its box, the panel's column widths and its folder under the
// same key.

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <functional>

class ZRDOpen;
class ZRDRegistry;

class frmOpen : public QDialog
{
    Q_OBJECT

public:
    explicit frmOpen(QWidget *owner = nullptr);
    ~frmOpen() override;

    ZRDOpen *zrdOpen() const { return m_panel; }

    // Help at a topic (the panel's Help, F1 and "more help" links).
    void setHelpHandler(std::function<void(int topic)> handler) { m_help = std::move(handler); }

    // Shows the window for one task. ids receives the record ids chosen on
    // the database page, files the full paths of the chosen data files (a
    // data file page or the member service page). True when the user
    // confirmed, and, with a confirmation text, answered Yes to it; both
    // lists stay empty otherwise.
    bool Me_Load(qint32 placementKey, QVector<qint32> &ids, QStringList &files, ZRDRegistry *settings,
                 const QString &confirmation);

private:
    void onUnload(qint32 unloadMode);

    ZRDOpen *m_panel = nullptr;
    ZRDRegistry *m_settings = nullptr;
    qint32 m_placementKey = 0;
    QString m_confirmation;
    bool m_result = false;
    QVector<qint32> m_ids;
    QStringList m_files;
    std::function<void(int)> m_help;
};
