/*
 * Takes the index text out of a zip archive and stores it in a folder under a fixed name.
 * ExtractKDFIndex walks the entries in archive order, passes over those with another base name,
 * and puts each candidate through the name, encryption, link and size checks before it reads any
 * of its data. The first one that passes is read whole into memory, written through QSaveFile and
 * stamped with the entry's time, which ends the walk. Two holder structs release the libzip
 * handles on every early return.
 */
#include "IndexArchive.h"

#include "KUDIndex.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <sys/stat.h>

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString indexName = QStringLiteral("kdfIndex.txt");

// Closes the archive on every way out.
struct ArchiveHolder {
    zip_t *archive = nullptr;
    ~ArchiveHolder()
    {
        if (archive)
            zip_discard(archive);
    }
};

// Created after the ArchiveHolder and so destroyed before it: the entry is closed while its
// archive is still open.
struct EntryHolder {
    zip_file_t *file = nullptr;
    ~EntryHolder()
    {
        if (file)
            zip_fclose(file);
    }
};

QString libraryFailure(const QString &what, int code)
{
    return what + crlf + QStringLiteral("Zip Info: libzip ") + QString::fromLatin1(zip_libzip_version()) + crlf
        + QStringLiteral("error: ") + QString::number(code) + crlf + QStringLiteral("--------------") + crlf
        + QStringLiteral("No Files Extracted") + crlf;
}

bool isLink(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    if (system != ZIP_OPSYS_UNIX)
        return false;
    // The upper 16 bits hold the Unix mode. For 0xA1FF0000 the shift gives 0xA1FF, octal 120777,
    // and the mask leaves 0120000, which is S_IFLNK.
    return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

} // namespace

namespace IndexArchive {

bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20)
            return false;
    }
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

QString ExtractKDFIndex(const QString &archivePath, const QString &targetFolder)
{
    int error = 0;
    ArchiveHolder holder;
    holder.archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error);
    if (!holder.archive)
        return libraryFailure(QStringLiteral("Cannot open the archive"), error);

    // Reported only when no entry could be used: a good entry after a refused one still gives "OK"
    // and these notes are dropped.
    QString refused;
    const zip_int64_t count = zip_get_num_entries(holder.archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(holder.archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        const QString name = QString::fromUtf8(st.name);
        const QString base = name.section(QLatin1Char('/'), -1);
        // The backslash form is matched too, so that "sub\kdfIndex.txt" reaches the name check and
        // is reported as refused instead of being passed over in silence.
        if (base.compare(indexName, Qt::CaseInsensitive) != 0
            && name.section(QLatin1Char('\\'), -1).compare(indexName, Qt::CaseInsensitive) != 0)
            continue;
        if (!isSafeEntryName(name)) {
            refused += QStringLiteral("Refused entry with an unsafe name") + crlf;
            continue;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            refused += QStringLiteral("Refused encrypted entry ") + name + crlf;
            continue;
        }
        if (isLink(holder.archive, zip_uint64_t(i))) {
            refused += QStringLiteral("Refused link entry ") + name + crlf;
            continue;
        }
        // An entry that states no size is refused as well. The check must stay ahead of the resize
        // below, which allocates the stated size in one go.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(KUDIndex::MaxFileBytes)) {
            refused += QStringLiteral("Refused oversized entry ") + name + crlf;
            continue;
        }

        EntryHolder entry;
        entry.file = zip_fopen_index(holder.archive, zip_uint64_t(i), 0);
        if (!entry.file)
            return libraryFailure(QStringLiteral("Cannot read ") + name, zip_error_code_zip(zip_get_error(holder.archive)));
        QByteArray bytes;
        bytes.resize(qsizetype(st.size));
        zip_int64_t got = 0;
        // zip_fread may deliver less than was asked for, so it is called until the stated size is
        // reached. An early end or an error leaves got short, and nothing is written. An entry of
        // size 0 skips the loop and gives an empty file.
        while (got < zip_int64_t(st.size)) {
            const zip_int64_t n = zip_fread(entry.file, bytes.data() + got, st.size - zip_uint64_t(got));
            if (n <= 0)
                break;
            got += n;
        }
        if (got != zip_int64_t(st.size))
            return libraryFailure(QStringLiteral("Cannot read ") + name, zip_error_code_zip(zip_file_get_error(entry.file)));

        const QString target = KUDIndex::joinPath(targetFolder, indexName);
        // A differently cased index left by an earlier run would shadow the new one.
        const QString older = KUDIndex::findFileNoCase(targetFolder, indexName);
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return QStringLiteral("Cannot write ") + indexName + crlf + QStringLiteral("No Files Extracted") + crlf;
        // Removed only after the commit, so a failed write leaves the earlier index in place.
        // Where the file system ignores case, findFileNoCase returns the target path itself and
        // nothing is removed.
        if (!older.isEmpty() && older != target)
            QFile::remove(older);
        if (st.valid & ZIP_STAT_MTIME) {
            QFile written(target);
            if (written.open(QIODevice::ReadWrite))
                written.setFileTime(QDateTime::fromSecsSinceEpoch(qint64(st.mtime)), QFileDevice::FileModificationTime);
        }
        return QStringLiteral("OK");
    }
    return refused + QStringLiteral("The archive holds no ") + indexName + crlf + QStringLiteral("No Files Extracted")
        + crlf;
}

} // namespace IndexArchive
