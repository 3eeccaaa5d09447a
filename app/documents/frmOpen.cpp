/*
 * Carries one modal choice of stored records from the open panel to the caller. Me_Load clears the
 * last result, restores window and panel and waits in exec; the panel's Unload signal reaches
 * onUnload, which fills the result members and ends the wait, and Me_Load copies them out. The
 * settings pointer and key of the latest Me_Load serve again in the destructor, so the settings
 * object must outlive the window.
 */
#include "frmOpen.h"

#include "DesktopPlaces.h"
#include "DialogLook.h"
#include "ZRDOpen.h"
#include "ZRDRegistry.h"
#include "frmOpenSavePlacement.h"
#include "mdlKDFMiscShell.h"
#include "ProgramContext.h"

#include <QApplication>
#include <QVBoxLayout>

frmOpen::frmOpen(QWidget *owner) : QDialog(owner)
{
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Sizable);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    m_panel = new ZRDOpen(this);
    m_panel->setObjectName(QStringLiteral("zrdOpen"));
    layout->addWidget(m_panel);
    // The panel's file types: the exchange layout, the program's own, all.
    m_panel->setFilterList(QStringLiteral("KDF files (*.KDF)|TARN Tessel Files (*.SDF)|All Files (*.*)"));
    ProgramContext::ApplyFormColors(this, false);

    connect(m_panel, &ZRDOpen::Unload, this, &frmOpen::onUnload);
    connect(m_panel, &ZRDOpen::MoreHelp, this, [this](int topic) {
        if (m_help)
            m_help(topic);
    });
    // Before Me_Load there are no settings, and a date reported while the caller sets up the panel
    // is dropped.
    connect(m_panel, &ZRDOpen::KUDIndexDateChange, this, [this](const QString &date) {
        if (m_settings)
            m_settings->setKUDIndexDate(date);
    });
}

// The panel is a child widget that the base class deletes after this body, so its widths and
// folder can still be read here.
frmOpen::~frmOpen()
{
    if (m_settings) {
        const QString second = m_panel->KUDColumnWidths();
        frmOpenSavePlacement::store(*this, *m_settings, m_placementKey, m_panel->ColumnWidths(),
                                    m_panel->SelectedPath(), &second);
    }
}

bool frmOpen::Me_Load(qint32 placementKey, QVector<qint32> &ids, QStringList &files, ZRDRegistry *settings,
                      const QString &confirmation)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ids.clear();
    files.clear();
    m_confirmation = confirmation;
    m_placementKey = placementKey;
    m_settings = settings;
    // Stays false unless onUnload confirms, so a window closed without it returns false and empty
    // lists.
    m_result = false;
    m_ids.clear();
    m_files.clear();
    if (settings) {
        QString widths;
        QString folder;
        QString secondWidths;
        frmOpenSavePlacement::restore(*this, *settings, placementKey, widths, folder, secondWidths);
        // Until the user sets widths, the program's fill the list.
        m_panel->setDefaultColumnWidths(ZRDRegistry::DefaultColumnWidths(placementKey));
        m_panel->setColumnWidths(widths);
        m_panel->setKUDColumnWidths(secondWidths);
        // The folder last opened from, else the documents folder; the stored
        // default (the program's data folder) is never offered.
        m_panel->setInitDir(DesktopPlaces::startFolder(folder, settings->dataFolder()));
    }
    // The override cursor has to go before exec, or the wait cursor would show for as long as the
    // window is open.
    QApplication::restoreOverrideCursor();
    exec();
    ids = m_ids;
    files = m_files;
    return m_result;
}

// Mode 0 asks to take the choice; every other mode drops it and closes the window.
void frmOpen::onUnload(qint32 unloadMode)
{
    if (unloadMode != 0) {
        m_result = false;
        m_ids.clear();
        m_files.clear();
        reject();
        return;
    }
    if (!m_confirmation.isEmpty()) {
        // Any answer but Yes keeps the window open with the choice intact.
        const qint32 answer =
            mdlKDFMisc::ShowMessageBox(this, m_confirmation, 4 + 32 + 256, ProgramContext::programTitle());
        if (answer != 6)
            return;
    }
    m_ids.clear();
    m_files.clear();
    // Only the page in front counts; a choice left on another page is ignored.
    switch (m_panel->CurrentTab()) {
    case ZRDOpen::idTabCompanyDBList:
        if (const auto chosen = m_panel->SelectedCompanyDBIDList())
            m_ids = *chosen;
        break;
    case ZRDOpen::idTabCompanyDataFileList:
        if (const auto chosen = m_panel->SelectedFileList()) {
            // Folder /data and name a.KDF give /data/a.KDF; a folder already ending in a slash,
            // such as the root, gets no second one.
            QString folder = m_panel->SelectedPath();
            if (!folder.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
            for (const QString &name : *chosen)
                m_files << folder + name;
        }
        break;
    case ZRDOpen::idTabCompanyZRDKUDData:
        if (const auto chosen = m_panel->SelectedKUDList())
            m_files = *chosen;
        break;
    default:
        break;
    }
    m_result = true;
    accept();
}
