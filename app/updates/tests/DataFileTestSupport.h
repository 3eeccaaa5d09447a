#pragma once

// Fixtures of the data-file update tests: a database of stored companies,
// their data files written as the exchange format, and fakes of the
// progress window and the prompts.

#include "DataFileMerge.h"
#include "DataFilePrompts.h"
#include "DataFileUpdate.h"
#include "UpdateGridTestSupport.h"
#include "ZRDCompany.h"
#include "ZRDDB.h"
#include "zrdLoader.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline QDateTime dataFileDay(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// A company as a data file or the database would hold it.
inline ZRDCompany dataFileCompany(const QString &name, const QString &symbol, int lastFY, double eps0,
                                  double eps1 = 0)
{
    ZRDCompany c;
    c.strName = name;
    c.strSymbol = symbol;
    c.intLastFY = lastFY;
    c.datLastFY = dataFileDay(lastFY, 12, 31);
    c.vntYEPS[0] = eps0;
    c.vntYEPS[1] = eps1;
    c.datLatestQData = dataFileDay(lastFY, 12, 31);
    c.datLatestQEnding = dataFileDay(lastFY, 12, 31);
    c.datDataUpdated = dataFileDay(lastFY + 1, 1, 15);
    c.sngCurPrice = 20;
    return c;
}

class DataFileDatabase
{
public:
    DataFileDatabase()
    {
        EXPECT_TRUE(guiTestApp() != nullptr);
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(loader.Access_blnOpenDatabase(dir.filePath(QStringLiteral("Tessel.db")),
                                                  ZRDDB::OpenMode::CreateIfMissing))
            << loader.lastError().toStdString();
        QDir(dir.path()).mkpath(QStringLiteral("files"));
    }

    qint32 store(ZRDCompany company)
    {
        company.lngCompanyID = 0;
        EXPECT_TRUE(loader.Access_Update(company)) << loader.lastError().toStdString();
        return company.lngCompanyID;
    }

    ZRDCompany load(qint32 id)
    {
        ZRDCompany c;
        EXPECT_TRUE(loader.Access_Get(id, QString(), QString(), c));
        return c;
    }

    // Writes the company as a data file under files/ (relative name).
    QString writeDataFile(const ZRDCompany &company, const QString &relativeName)
    {
        const QString path = dir.filePath(QStringLiteral("files/") + relativeName);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ZRDCompany copy = company;
        EXPECT_TRUE(loader.KDF_Update(copy, path));
        return path;
    }

    QString filesFolder() const { return dir.filePath(QStringLiteral("files")); }

    QTemporaryDir dir;
    zrdLoader loader;
};

// Answers from a script (Yes/No in order) and records what was shown:
// "A" the mismatch question, "B" the out-of-range note, "C" replace all.
class ScriptedMergePrompter : public DataFileMerge::Prompter
{
public:
    explicit ScriptedMergePrompter(QList<bool> answers = {}) : m_answers(std::move(answers)) {}
    bool askUpdateAnyway(const QString &text) override
    {
        shown << QStringLiteral("A");
        texts << text;
        return next();
    }
    void tellOutOfRange(const QString &text) override
    {
        shown << QStringLiteral("B");
        texts << text;
    }
    bool askReplaceAll(const QString &text) override
    {
        shown << QStringLiteral("C");
        texts << text;
        return next();
    }
    QStringList shown;
    QStringList texts; // the texts of what was shown, in order

private:
    bool next() { return m_answers.isEmpty() ? false : m_answers.takeFirst(); }
    QList<bool> m_answers;
};

class FakeProgress : public DataFileUpdate::Progress
{
public:
    void show() override { ++shows; }
    void hide() override { ++hides; }
    void setStatus(const QString &text) override
    {
        statuses << text;
        if (stopAtStatus >= 0 && statuses.size() > stopAtStatus)
            stop = true;
    }
    void setValue(double percent) override { values << percent; }
    bool stopRequested() override { return stop; }

    QStringList statuses;
    QList<double> values;
    int shows = 0;
    int hides = 0;
    bool stop = false;
    int stopAtStatus = -1; // stop once this many statuses were set
};

// Message boxes answered from a script; everything asked is recorded.
class ScriptedDataFilePrompts : public DataFilePrompts
{
public:
    qint32 message(QWidget *, const QString &text, qint32 type, const QString &caption = QString()) override
    {
        messages << text;
        types << type;
        captions << caption;
        if (!answers.isEmpty())
            return answers.takeFirst();
        return (type & 7) == 4 ? 7 : 1;
    }
    QString chooseFolder(QWidget *, const QString &, const QString &) override { return folderAnswer; }
    void openDocument(QWidget *, const QString &path) override { opened << path; }

    QList<qint32> answers; // button codes in order (6 Yes, 7 No, 1 OK)
    QStringList messages;
    QList<qint32> types;
    QStringList captions;
    QString folderAnswer;
    QStringList opened;
};
