#include "frmSave.h"

#include "DesktopPlaces.h"
#include "DialogLook.h"
#include "ZRDRegistry.h"
#include "ZRDSave.h"
#include "ZRDSaveLogic.h"
#include "frmOpenSavePlacement.h"
#include "ProgramContext.h"
#include "mdlKDFMiscShell.h"

#include <QApplication>
#include <QFileInfo>
#include <QVBoxLayout>

frmSave::frmSave(QWidget *owner) : QDialog(owner)
{
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Sizable);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_panel = new ZRDSave(this);
    m_panel->setObjectName(QStringLiteral("ZRDSave"));
    layout->addWidget(m_panel);
    m_panel->setFilterList(QStringLiteral("KDF files (*.KDF)|TARN Tessel Files (*.SDF)|All Files (*.*)"));
    ProgramContext::ApplyFormColors(this, true);

    connect(m_panel, &ZRDSave::Unload, this, &frmSave::onUnload);
    connect(m_panel, &ZRDSave::MoreHelp, this, [this](int topic) {
        if (m_help)
            m_help(topic);
    });
}

frmSave::~frmSave()
{
    if (m_settings)
        frmOpenSavePlacement::store(*this, *m_settings, m_placementKey, m_panel->ColumnWidths(),
                                    m_panel->SelectedPath(), nullptr);
}

bool frmSave::Me_Load(qint32 placementKey, QString &path, const frmSaveRecord &record, ZRDRegistry *settings)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_path = path;
    m_record = record;
    m_settings = settings;
    m_placementKey = placementKey;
    m_result = false;
    if (settings) {
        QString widths;
        QString folder;
        QString unused;
        frmOpenSavePlacement::restore(*this, *settings, placementKey, widths, folder, unused);
        // The folder last saved to, else the documents folder; never the
        // program's data folder.
        m_panel->setInitDir(DesktopPlaces::startFolder(m_startFolder.isEmpty() ? folder : m_startFolder,
                                                       settings->dataFolder()));
        // Until the user sets widths, the program's fill the list.
        m_panel->setDefaultColumnWidths(ZRDRegistry::DefaultColumnWidths(placementKey));
        m_panel->setColumnWidths(widths);
    }
    m_panel->setDBName(record.strName ? *record.strName : QString());
    m_panel->setDBDescription(record.strDescription ? *record.strDescription : QString());
    QApplication::restoreOverrideCursor();
    exec();
    if (m_result)
        path = m_path;
    return m_result;
}

bool frmSave::takeDatabaseNames()
{
    // Stored names are kept without surrounding blanks.
    const QString name = m_panel->DBName().trimmed();
    const QString description = m_panel->DBDescription().trimmed();
    const QString oldName = m_record.strName ? *m_record.strName : QString();
    const QString oldDescription = m_record.strDescription ? *m_record.strDescription : QString();
    const qint32 ownID = m_record.lngID ? *m_record.lngID : 0;
    // The library keeps one review report of a name: there the name alone
    // names the record.
    const bool nameAlone = m_placementKey == SaveDOLMReportKey;
    const bool ownNames = ZRDSaveLogic::namesTheRecord(name, description, oldName, oldDescription, nameAlone);
    // The document's own names keep its own record; a review report, kept
    // by its name, takes the description typed.
    if (ownNames && ownID > 0) {
        if (nameAlone && m_record.strDescription
            && QString::compare(description, oldDescription.trimmed(), Qt::CaseInsensitive) != 0)
            *m_record.strDescription = description;
        return true;
    }
    const ZRDSave::ListedRecord stored = m_panel->ListedRecordNamed(name, description, ownID, nameAlone);
    qint32 id = 0;
    if (stored.id > 0) {
        // Asked here, over the window the name was typed in: No goes back
        // to it with the name kept, to be typed anew.
        if (!mdlKDFMisc::AskReplaceFile(this, replaceQuestion(stored.name, stored.description),
                                        ProgramContext::programTitle())) {
            m_panel->returnToName();
            return false;
        }
        id = stored.id;
    } else if (ownNames) {
        // A document the library does not hold yet, under its own names.
        return true;
    }
    // Another name makes another record, or names the stored one it
    // replaces: the save stores the document there.
    if (m_record.strName)
        *m_record.strName = name;
    if (m_record.strDescription)
        *m_record.strDescription = description;
    if (m_record.lngID)
        *m_record.lngID = id;
    return true;
}

QString frmSave::replaceQuestion(const QString &name, const QString &description) const
{
    QString what;
    switch (m_placementKey) {
    case SaveComparisonKey: what = QStringLiteral("comparison"); break;
    case SaveDOLMReportKey: what = QStringLiteral("DOLM report"); break;
    default: what = QStringLiteral("company"); break;
    }
    QString named = name;
    if (!description.trimmed().isEmpty())
        named += QStringLiteral(" (") + description.trimmed() + QLatin1Char(')');
    return QStringLiteral("The database already holds the %1 %2.\r\rReplace it with this %1?").arg(what, named);
}

void frmSave::onUnload(qint32 unloadMode)
{
    if (unloadMode != 0) {
        m_result = false;
        reject();
        return;
    }
    if (m_panel->CurrentTab() == ZRDSave::idTabCompanyDataFileList) {
        // Asked here, over the window the name was typed in: No goes back
        // to it with the name kept, to be typed anew.
        const QString path = m_panel->SelectedFile();
        if (QFileInfo::exists(path)
            && !mdlKDFMisc::AskReplaceFile(this, QStringLiteral("Overwrite file ") + path + QStringLiteral(" ?"),
                                           ProgramContext::programTitle())) {
            m_panel->returnToFileName();
            return;
        }
        m_path = path;
    } else if (m_panel->CurrentTab() == ZRDSave::idTabCompanyDBList) {
        if (!takeDatabaseNames())
            return;
        if (m_placementKey == SaveCompanyKey)
            m_path.clear();
    }
    m_result = true;
    accept();
}
