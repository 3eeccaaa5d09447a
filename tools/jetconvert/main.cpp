// Tessel_JetConvert SOURCE TARGET: copies every user table of a database
// file of the older engine (Jet) into a new SQLite file with the same
// tables, columns and column order. Run as a child process with LC_ALL=C,
// so that the library's numbers and dates do not follow the user's locale;
// a crash here only costs the child. Exit code 0 on success; 1 bad
// arguments; 2 the source cannot be read; 3 the target cannot be written.

#include "ZRDDB.h"

#include <glib.h>

#include <mdbtools.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// An identifier from the file, quoted for SQL (a quote inside doubled).
QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

const char *sqlType(int type)
{
    switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return "INTEGER";
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return "REAL";
    case MDB_BINARY:
    case MDB_OLE:
        return "BLOB";
    default:
        return "TEXT";
    }
}

QVariant value(int type, const char *text, int length)
{
    if (length <= 0)
        return QVariant();
    switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return QVariant(static_cast<qlonglong>(std::strtoll(text, nullptr, 10)));
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return QVariant(std::strtod(text, nullptr));
    case MDB_BINARY:
    case MDB_OLE:
        return QVariant(); // pictures and objects are not carried over
    default:
        return QVariant(QString::fromUtf8(text, length));
    }
}

bool copyTable(MdbCatalogEntry *entry, ZRDDB &target)
{
    MdbTableDef *table = mdb_read_table(entry);
    if (!table)
        return false;
    mdb_read_columns(table);
    mdb_rewind_table(table);
    const unsigned int columns = table->num_cols;
    QStringList definitions, names, marks;
    std::vector<int> types(columns);
    std::vector<std::vector<char>> buffers(columns, std::vector<char>(MDB_BIND_SIZE + 1));
    std::vector<int> lengths(columns);
    for (unsigned int c = 0; c < columns; ++c) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
        types[c] = column->col_type;
        names << quoted(QString::fromUtf8(column->name));
        definitions << names.last() + QLatin1Char(' ') + QLatin1String(sqlType(column->col_type));
        marks << QStringLiteral("?");
        mdb_bind_column(table, int(c) + 1, buffers[c].data(), &lengths[c]);
    }
    const QString name = quoted(QString::fromUtf8(table->name));
    bool ok = target.blnExecute(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, definitions.join(QStringLiteral(", "))));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    while (ok && mdb_fetch_row(table)) {
        QVariantList binds;
        for (unsigned int c = 0; c < columns; ++c)
            binds << value(types[c], buffers[c].data(), lengths[c]);
        ok = target.blnExecute(insert, binds);
    }
    mdb_free_tabledef(table);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 1;
    MdbHandle *mdb = mdb_open(QFile::encodeName(args[1]).constData(), MDB_NOFLAGS);
    if (!mdb)
        return 2;
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        return 2;
    }
    QFile::remove(args[2]);
    ZRDDB target;
    bool ok = target.blnOpenDatabase(args[2], ZRDDB::OpenMode::CreateIfMissing);
    {
        ZRDDBTransaction transaction(target);
        ok = ok && transaction.isActive();
        for (unsigned int i = 0; ok && i < mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
                continue;
            ok = copyTable(entry, target);
        }
        ok = ok && transaction.commit();
    }
    mdb_close(mdb);
    target.close();
    if (!ok) {
        QFile::remove(args[2]);
        return 3;
    }
    return 0;
}
