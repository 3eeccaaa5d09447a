// A child for the kill tests of the document saves: opens a stored
// comparison or review report, changes it as a user would and saves it,
// until its parent kills it.
//
//   DocumentSaveKillHelper comparison <db> <id> <dropped company>
//       new texts and figures, one company dropped from the sheet
//   DocumentSaveKillHelper report <db> <id> <company>...
//       a new description and the companies given
//
// Writes "ready" once it is set to save and "done" after a save that
// succeeded. Exit code 2 for a failure the parent should see.

#include "DocumentCommandHost.h"
#include "Localizer.h"
#include "mdlCompare.h"
#include "mdlDOLMReport.h"
#include "zrdLoader.h"

#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

bool say(const char *line)
{
    return ::write(STDOUT_FILENO, line, std::strlen(line)) > 0;
}

// No window: nothing is asked, a message is a failure the parent sees.
class Host : public DocumentCommandHost
{
public:
    int messageBox(const QString &text, int, const QString &) override
    {
        say(("message: " + text.toStdString() + "\n").c_str());
        return DocumentPrompts::Cancel;
    }
    bool companyDialog(CompanyDialogMode, int, QStringList &, QStringList &) override { return false; }
    bool recordDialog(int, QVector<qint32> &, QString *, QString *, qint32 *) override { return false; }
};

int saveComparison(const std::shared_ptr<zrdLoader> &loader, qint32 id, qint32 dropped)
{
    Host host;
    mdlCompare compare(loader, std::make_shared<Localizer>(), host);
    compare.OpenComparison(id);
    const ZRDComparePtr record = compare.record();
    if (!record)
        return 2;
    // The sheet drops the company from its columns and tells the document.
    const qsizetype at = record->vntCompanyID.indexOf(dropped);
    if (at < 0)
        return 2;
    record->vntCompanyID.remove(at);
    if (at < record->vntSelected.size())
        record->vntSelected.remove(at);
    if (at < record->vntData.size())
        record->vntData.remove(at);
    compare.DeleteComparisonCompany(dropped, false);
    record->strDescription = QStringLiteral("new description");
    record->strField27 = QStringLiteral("new field");
    for (qsizetype i = 0; i < record->vntCompanyID.size(); ++i) {
        if (record->vntCompanyID[i] > 0 && i < record->vntData.size())
            record->vntData[i] = QStringList{QStringLiteral("new"), QString::number(i)};
    }
    compare.setDirty(true);
    if (!say("ready\n"))
        return 2;
    return compare.SaveComparison(false) == mdlCompare::SaveResult::Saved && say("done\n") ? 0 : 2;
}

int saveReport(const std::shared_ptr<zrdLoader> &loader, qint32 id, const QVector<qint32> &companies)
{
    Host host;
    mdlDOLMReport report(loader, std::make_shared<Localizer>(), host);
    report.OpenDOLMReport(id);
    const ZRDDOLMReportPtr record = report.record();
    if (!record)
        return 2;
    record->strDescription = QStringLiteral("new description");
    record->vntCompanyID = companies;
    if (!say("ready\n"))
        return 2;
    return report.SaveDOLMReport(false) == mdlDOLMReport::SaveResult::Saved && say("done\n") ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    auto loader = std::make_shared<zrdLoader>();
    if (!loader->Access_blnOpenDatabase(QString::fromLocal8Bit(argv[2])))
        return 2;
    const qint32 id = std::atoi(argv[3]);
    if (mode == QLatin1String("comparison"))
        return saveComparison(loader, id, std::atoi(argv[4]));
    if (mode == QLatin1String("report")) {
        QVector<qint32> companies;
        for (int i = 4; i < argc; ++i)
            companies << std::atoi(argv[i]);
        return saveReport(loader, id, companies);
    }
    return 2;
}
