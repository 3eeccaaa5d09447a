/*
 * Carries the upgrade and migration work over two connections: m_db, which is changed, and m_src,
 * which reads a copied file in a temporary directory. blnExecute picks between them by its flag.
 * The schema chains run on m_db through a short-lived ZRDSchemaUpgrade, so they need
 * blnOpenDatabase first, and a migration needs blnOpenSourceDatabase as well.
 */
#include "ZRDUpgrade.h"

#include "DatabaseFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>

ZRDUpgrade::ZRDUpgrade() = default;

// Members are destroyed in reverse order, so m_sourceCopy would go before m_src; closing here
// releases the copy before its directory is removed. The destructor also stands here because
// unique_ptr needs QTemporaryDir to be a complete type.
ZRDUpgrade::~ZRDUpgrade()
{
    close();
}

void ZRDUpgrade::close()
{
    m_db.close();
    m_src.close();
}

bool ZRDUpgrade::blnOpenDatabase(const QString &strDBFile)
{
    return m_db.blnOpenDatabase(strDBFile, ZRDDB::OpenMode::MustExist);
}

bool ZRDUpgrade::blnOpenSourceDatabase(const QString &strDBFile)
{
    m_src.close();
    m_strSourceFile = strDBFile;
    if (dbfiles::fileKind(strDBFile) != dbfiles::FileKind::SQLite) {
        m_src.blnOpenDatabase(QString()); // records "Not found" as the error
        return false;
    }
    // Replacing the pointer deletes the directory of an earlier source, which is why m_src is
    // closed first.
    m_sourceCopy = std::make_unique<QTemporaryDir>();
    const QString copy = m_sourceCopy->filePath(QStringLiteral("source.db"));
    QString error;
    if (!m_sourceCopy->isValid() || !dbfiles::copyDatabase(strDBFile, copy, &error))
        return false;
    return m_src.blnOpenDatabase(copy, ZRDDB::OpenMode::MustExist) && m_src.verifyContents();
}

bool ZRDUpgrade::blnExecute(const QString &strSQL, const QVariantList &binds, QStringList &vntField,
                            ZRDDBData &vntData, bool blnSource)
{
    if (blnSource && !m_src.isOpen()) {
        vntField.clear();
        vntData.clear();
        return false;
    }
    return (blnSource ? m_src : m_db).blnExecute(strSQL, binds, vntField, vntData);
}

int ZRDUpgrade::VerifyDatabase()
{
    if (!m_db.isOpen() || !m_db.verifyContents())
        return kUnusable;
    const QStringList tables = m_db.tableNames();
    auto has = [&tables](const QString &name) { return tables.contains(name, Qt::CaseSensitive); };
    for (const char *core : {"Company", "Exchange", "Industry", "Notes", "Options", "Sector", "Yearly"})
        if (!has(QString::fromLatin1(core)))
            return kUnusable;
    bool older = true;
    for (const char *mark : {"Data Source", "PortfolioAccount", "Version", "Websites"})
        older = older && has(QString::fromLatin1(mark));
    return older ? kOlderLayout : kOwnLayout;
}

ZRDSchemaUpgrade::ChainResult ZRDUpgrade::UpgradeTo200()
{
    ZRDSchemaUpgrade steps(m_db);
    return steps.upgradeTo200();
}

ZRDSchemaUpgrade::ChainResult ZRDUpgrade::UpgradeTo300()
{
    ZRDSchemaUpgrade steps(m_db);
    return steps.upgradeTo300();
}

ZRDSchemaUpgrade::ChainResult ZRDUpgrade::UpgradeToCurrent()
{
    ZRDSchemaUpgrade steps(m_db);
    return steps.upgradeToCurrent();
}

bool ZRDUpgrade::CloseNCompact(const QString &strDBFile, bool blnDoBackup)
{
    return m_db.CloseNCompact(strDBFile, blnDoBackup);
}
