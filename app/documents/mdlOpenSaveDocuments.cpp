// The open, save and delete windows of stored comparisons and review
// reports, and their lists.

#include "mdlOpenSave.h"

#include "Localizer.h"
#include "WaitCursor.h"
#include "ZRDOpen.h"
#include "ZRDRegistry.h"
#include "ZRDSave.h"
#include "frmOpen.h"
#include "frmSave.h"
#include "zrdLoader.h"

#include <QLocale>

namespace {

constexpr int guideOpenComparison = 940;
constexpr int guideSaveComparison = 950;

// Parks a beginner's message center on a guide page for one scope.
class GuidePageScope
{
public:
    // Active only when wanted and when both functions are set; otherwise neither is called, here
    // or in the destructor. The old page must be read before the new one is set, or there would be
    // nothing to go back to.
    GuidePageScope(const std::function<int()> &get, const std::function<void(int)> &set, int page, bool active)
        : m_set(set), m_active(active && get && set)
    {
        if (!m_active)
            return;
        m_before = get();
        m_set(page);
    }
    // Restoring here covers every way out of the scope, an exception included.
    ~GuidePageScope()
    {
        if (m_active)
            m_set(m_before);
    }
    // A copy would restore the page a second time, perhaps after someone else had moved it.
    GuidePageScope(const GuidePageScope &) = delete;
    GuidePageScope &operator=(const GuidePageScope &) = delete;

private:
    // A reference, not a copy: the function passed in must outlive the scope. The module's own
    // member does; a temporary would not.
    const std::function<void(int)> &m_set;
    bool m_active = false;
    int m_before = 0;
};

// The save panel's typed list is laid out for companies (four shown
// columns and the id); a document list of three shown columns goes in the
// column-first form, whose last field is the hidden id.
void populateSavePanel(ZRDSave &panel, const ZRDListResult &list)
{
    // Turns rows into columns: the name of row 2 ends up in columns[0][2] and its id in
    // columns[3][2]. The list must have four columns, which readDocumentList sees to.
    QVector<QVariantList> columns(4);
    QStringList captions = list.captions();
    const QLocale locale;
    for (qsizetype row = 0; row < list.rowCount(); ++row) {
        columns[0] << list.columns[0].text(row);
        columns[1] << list.columns[1].text(row);
        const QDateTime when = list.columns[2].dateTime(row);
        // A missing date still adds an empty text. Skipping it would shift the later dates up
        // against the wrong names and ids.
        columns[2] << (when.isValid() ? locale.toString(when.date(), QLocale::ShortFormat) : QString());
        columns[3] << list.columns[3].number(row);
    }
    if (list.rowCount() == 0)
        columns = QVector<QVariantList>(4);
    panel.PopulateCompanyList(columns, captions);
}

} // namespace

// Comparisons and review reports differ only in table and id column; the rest of the query is
// shared. Rows come sorted by name.
bool mdlOpenSave::readDocumentList(bool comparisons, ZRDListResult &list) const
{
    list.clear();
    const QString idColumn = comparisons ? QStringLiteral("ComparisonID") : QStringLiteral("DOLMReportID");
    bool read = false;
    if (m_loader) {
        ZRDListQuery query;
        query.table = comparisons ? ZRDListTable::Comparison : ZRDListTable::DOLMReport;
        // populateSavePanel picks these columns by position, so the order name, description, date,
        // id is fixed.
        query.columns = {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("LastUpdate"), idColumn};
        query.captions = {QString(), QString(), QStringLiteral("Last Update"), QString()};
        query.orderBy = {ZRDListOrder{QStringLiteral("Name"), false}};
        read = m_loader->Access_GetCompanies(query, list);
    }
    // The width test also protects populateSavePanel, which reads columns 0 to 3 unchecked.
    if (!read || list.columnCount() != 4) {
        // No list: the columns still carry their headings.
        list.clear();
        const QStringList captions{QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Last Update"),
                                   idColumn};
        const ZRDListColumn::Kind kinds[] = {ZRDListColumn::Kind::Text, ZRDListColumn::Kind::Text,
                                             ZRDListColumn::Kind::Date, ZRDListColumn::Kind::Integer};
        for (int c = 0; c < 4; ++c) {
            ZRDListColumn column;
            column.caption = captions[c];
            column.kind = kinds[c];
            list.columns << column;
        }
    }
    return read;
}

void mdlOpenSave::ListComparisons(ZRDOpen &panel)
{
    WaitCursor busy;
    ZRDListResult list;
    readDocumentList(true, list);
    panel.PopulateCompanyList(std::move(list));
}

// The open panel takes the typed list as it is; this one needs the column-first form. A failed
// read is not reported: the panel shows headings over an empty list.
void mdlOpenSave::ListComparisons(ZRDSave &panel)
{
    WaitCursor busy;
    ZRDListResult list;
    readDocumentList(true, list);
    populateSavePanel(panel, list);
}

void mdlOpenSave::ListDOLMReports(ZRDOpen &panel)
{
    WaitCursor busy;
    ZRDListResult list;
    readDocumentList(false, list);
    panel.PopulateCompanyList(std::move(list));
}

void mdlOpenSave::ListDOLMReports(ZRDSave &panel)
{
    WaitCursor busy;
    ZRDListResult list;
    readDocumentList(false, list);
    populateSavePanel(panel, list);
}

// The kind is checked here because showDocumentDialog takes a kind that is neither save nor delete
// as open. A report kind such as 31 ends here with ids untouched.
bool mdlOpenSave::ShowComparisonDialog(qint32 dialogKind, QVector<qint32> &ids, QString *name, QString *description,
                                       qint32 *id)
{
    if (dialogKind != 12 && dialogKind != 13 && dialogKind != 14)
        return false;
    return showDocumentDialog(true, dialogKind, ids, name, description, id);
}

bool mdlOpenSave::ShowDOLMReportDialog(qint32 dialogKind, QVector<qint32> &ids, QString *name, QString *description,
                                       qint32 *id)
{
    if (dialogKind != 31 && dialogKind != 32 && dialogKind != 33)
        return false;
    return showDocumentDialog(false, dialogKind, ids, name, description, id);
}

// comparisons and dialogKind have to agree; the two public methods guarantee it. Kinds 13 and 32
// save, 14 and 33 delete, 12 and 31 open.
bool mdlOpenSave::showDocumentDialog(bool comparisons, qint32 dialogKind, QVector<qint32> &ids, QString *name,
                                     QString *description, qint32 *id)
{
    // Mode 0 is the beginner's. Without settings nobody counts as one, and the message center
    // stays where it is.
    const bool beginner = m_settings && m_settings->UserMode() == 0;
    const bool save = dialogKind == 13 || dialogKind == 32;
    if (save) {
        std::unique_ptr<frmSave> window;
        {
            WaitCursor busy;
            window = std::make_unique<frmSave>(m_owner);
            window->setHelpHandler(m_help);
            window->setWindowTitle(comparisons ? text(109, QStringLiteral("Save Comparison"))
                                               : text(152, QStringLiteral("Save DOLM Report")));
            ZRDSave &panel = *window->panel();
            panel.setCurrentView(comparisons ? ZRDSave::idSaveComparison : ZRDSave::idSaveDOLMReport);
            panel.setNameCaption(text(110, QStringLiteral("Name")));
            panel.setDescriptionCaption(text(111, QStringLiteral("Description")));
            // The string table has no heading of its own for review reports.
            panel.setCaption(comparisons ? text(112, QStringLiteral("Comparisons in database"))
                                         : QStringLiteral("DOLM Reports in database"));
            panel.setShowTabs(ZRDSave::idShowDatabase);
            panel.setDefaultDBID(id ? *id : 0);
            if (comparisons)
                ListComparisons(panel);
            else
                ListDOLMReports(panel);
        }
        QString ownName;
        QString ownDescription;
        qint32 ownID = 0;
        // Each null pointer is replaced by a local of its own, so a caller may pass, say, only a
        // name; what the window writes into a local is lost on return.
        frmSaveRecord record{name ? name : &ownName, description ? description : &ownDescription, id ? id : &ownID};
        // Me_Load wants a path, but only the database page is offered, so its value is not handed
        // back.
        QString path;
        // Created once the window is ready and destroyed on return, after window.reset(), so the
        // message center goes back to its page when the window is gone. Review reports leave it
        // alone.
        GuidePageScope guide(m_getGuidePage, m_setGuidePage, guideSaveComparison, beginner && comparisons);
        const bool confirmed = window->Me_Load(comparisons ? 13 : 32, path, record, m_settings);
        window.reset();
        return confirmed;
    }

    const bool remove = dialogKind == 14 || dialogKind == 33;
    std::unique_ptr<frmOpen> window;
    {
        WaitCursor busy;
        window = std::make_unique<frmOpen>(m_owner);
        window->setHelpHandler(m_help);
        QString caption;
        if (comparisons)
            caption = remove ? text(114, QStringLiteral("Delete Comparison")) : text(108, QStringLiteral("Open Comparison"));
        else
            caption = remove ? QStringLiteral("Delete DOLM Report") : text(150, QStringLiteral("Open DOLM Report"));
        window->setWindowTitle(caption);
        ZRDOpen &panel = *window->zrdOpen();
        if (comparisons)
            panel.setCurrentView(remove ? ZRDOpen::idDeleteComparison : ZRDOpen::idOpenComparison);
        else
            panel.setCurrentView(remove ? ZRDOpen::idDeleteDOLMReport : ZRDOpen::idOpenDOLMReport);
        panel.setShowTabs(ZRDOpen::idShowDatabase);
        panel.setCancelCaption(text(212, QStringLiteral("Cancel")));
        panel.setOKCaption(remove ? text(213, QStringLiteral("&Delete")) : text(211, QStringLiteral("&Open")));
        panel.setSelectionMode(ZRDOpen::idSelectSingle);
        if (comparisons)
            ListComparisons(panel);
        else
            ListDOLMReports(panel);
        // Listing documents does not choose a page, unlike ListCompanies, so it is done here.
        panel.setCurrentTab(ZRDOpen::idTabCompanyDBList);
    }
    // Needed for the call only; stored documents come back through ids.
    QStringList files;
    // The guide page belongs to opening a comparison; deleting one leaves the message center as it
    // was.
    GuidePageScope guide(m_getGuidePage, m_setGuidePage, guideOpenComparison, beginner && comparisons && !remove);
    // Deleting runs under the open kind, so 14 passes 12 and 33 passes 31, and both tasks share
    // one window place. The question is what sets deleting apart in this call.
    const bool confirmed = window->Me_Load(comparisons ? 12 : 31, ids, files, m_settings,
                                           remove ? QStringLiteral("Are you sure?") : QString());
    window.reset();
    return confirmed;
}
