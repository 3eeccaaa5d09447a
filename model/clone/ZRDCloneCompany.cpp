#include "ZRDCloneCompany.h"

namespace {

// Records without child records copy member by member with their own copy
// constructor: arrays are values, so nothing is shared with the source.
template <typename Record>
std::shared_ptr<Record> copyOf(const std::shared_ptr<const Record> &source)
{
    return source ? std::make_shared<Record>(*source) : std::make_shared<Record>();
}

} // namespace

ZRDCompanyPtr ZRDCloneCompany::CloneZRDCompany(const std::shared_ptr<const ZRDCompany> &objOldZRDCompany) const
{
    return objOldZRDCompany ? CloneZRDCompany(*objOldZRDCompany) : std::make_shared<ZRDCompany>();
}

ZRDCompanyPtr ZRDCloneCompany::CloneZRDCompany(const ZRDCompany &objOldZRDCompany) const
{
    // The scalars and period arrays copy by value; the children copied along
    // with them are still the source's and are all replaced below.
    auto copy = std::make_shared<ZRDCompany>(objOldZRDCompany);

    copy->vntJGraph = CloneZRDJGraph(objOldZRDCompany.vntJGraph);
    copy->vntJAnalysis = CloneZRDJAnalysis(objOldZRDCompany.vntJAnalysis);
    copy->vntJKDR = CloneZRDJReport(objOldZRDCompany.vntJKDR);
    copy->vntJVNL = CloneZRDJCheckList(objOldZRDCompany.vntJVNL);
    copy->vntJPrefProc = CloneZRDJPrefProc(objOldZRDCompany.vntJPrefProc);
    // A company of the main edition holds no assessment; its copy holds none
    // either, so that the copy stays the same study.
    copy->vntJAssessment = objOldZRDCompany.vntJAssessment
        ? CloneZRDJAssessment(*objOldZRDCompany.vntJAssessment)
        : ZRDJAssessmentPtr();
    copy->vntJFYN = CloneZRDJFYN(objOldZRDCompany.vntJFYN);

    // Always the four review graphs of a new company; an index the source
    // leaves empty keeps the default record of that graph.
    QVector<ZRDJDOLMPtr> graphs;
    graphs.reserve(ZRDCompany::DOLMCount);
    for (int i = 0; i < ZRDCompany::DOLMCount; ++i) {
        const ZRDJDOLMPtr source = vb::at(objOldZRDCompany.vntJDOLM, i);
        if (source) {
            graphs.append(CloneZRDJDOLM(*source));
        } else {
            auto graph = std::make_shared<ZRDJDOLM>();
            graph->GraphType = static_cast<GraphTypeConstants>(i + 1);
            graphs.append(graph);
        }
    }
    copy->vntJDOLM = graphs;

    copy->vntOption = CloneZRDOption(objOldZRDCompany.vntOption);
    return copy;
}

ZRDJReportPtr ZRDCloneCompany::CloneZRDJReport(const std::shared_ptr<const ZRDJReport> &objOldZRDJReport) const
{
    return copyOf(objOldZRDJReport);
}

ZRDJReportPtr ZRDCloneCompany::CloneZRDJReport(const ZRDJReport &objOldZRDJReport) const
{
    return std::make_shared<ZRDJReport>(objOldZRDJReport);
}

ZRDOptionPtr ZRDCloneCompany::CloneZRDOption(const std::shared_ptr<const ZRDOption> &objOldZRDOption) const
{
    return copyOf(objOldZRDOption);
}

ZRDOptionPtr ZRDCloneCompany::CloneZRDOption(const ZRDOption &objOldZRDOption) const
{
    return std::make_shared<ZRDOption>(objOldZRDOption);
}

// The description is copied too: the copy keeps the source's key, and saving
// a copy without it would wipe the stored description.
ZRDComparePtr ZRDCloneCompany::CloneZRDCompare(const std::shared_ptr<const ZRDCompare> &objOldZRDCompare) const
{
    return copyOf(objOldZRDCompare);
}

ZRDComparePtr ZRDCloneCompany::CloneZRDCompare(const ZRDCompare &objOldZRDCompare) const
{
    return std::make_shared<ZRDCompare>(objOldZRDCompare);
}

ZRDDOLMReportPtr ZRDCloneCompany::CloneZRDDOLMReport(const std::shared_ptr<const ZRDDOLMReport> &objOldZRDDOLMReport) const
{
    return copyOf(objOldZRDDOLMReport);
}

ZRDDOLMReportPtr ZRDCloneCompany::CloneZRDDOLMReport(const ZRDDOLMReport &objOldZRDDOLMReport) const
{
    return std::make_shared<ZRDDOLMReport>(objOldZRDDOLMReport);
}

ZRDJPrefProcPtr ZRDCloneCompany::CloneZRDJPrefProc(const std::shared_ptr<const ZRDJPrefProc> &objOldJPrefProc) const
{
    return copyOf(objOldJPrefProc);
}

ZRDJPrefProcPtr ZRDCloneCompany::CloneZRDJPrefProc(const ZRDJPrefProc &objOldJPrefProc) const
{
    return std::make_shared<ZRDJPrefProc>(objOldJPrefProc);
}

ZRDJAnalysisPtr ZRDCloneCompany::CloneZRDJAnalysis(const std::shared_ptr<const ZRDJAnalysis> &objOldJAnalysis) const
{
    return copyOf(objOldJAnalysis);
}

ZRDJAnalysisPtr ZRDCloneCompany::CloneZRDJAnalysis(const ZRDJAnalysis &objOldJAnalysis) const
{
    return std::make_shared<ZRDJAnalysis>(objOldJAnalysis);
}

ZRDJFYNPtr ZRDCloneCompany::CloneZRDJFYN(const std::shared_ptr<const ZRDJFYN> &objOldJFYN) const
{
    return copyOf(objOldJFYN);
}

ZRDJFYNPtr ZRDCloneCompany::CloneZRDJFYN(const ZRDJFYN &objOldJFYN) const
{
    return std::make_shared<ZRDJFYN>(objOldJFYN);
}

ZRDJDOLMPtr ZRDCloneCompany::CloneZRDJDOLM(const std::shared_ptr<const ZRDJDOLM> &objOldJDOLM) const
{
    return copyOf(objOldJDOLM);
}

ZRDJDOLMPtr ZRDCloneCompany::CloneZRDJDOLM(const ZRDJDOLM &objOldJDOLM) const
{
    return std::make_shared<ZRDJDOLM>(objOldJDOLM);
}

ZRDJCheckListPtr ZRDCloneCompany::CloneZRDJCheckList(const std::shared_ptr<const ZRDJCheckList> &objOldJCheckList) const
{
    return copyOf(objOldJCheckList);
}

ZRDJCheckListPtr ZRDCloneCompany::CloneZRDJCheckList(const ZRDJCheckList &objOldJCheckList) const
{
    return std::make_shared<ZRDJCheckList>(objOldJCheckList);
}

ZRDJAssessmentPtr ZRDCloneCompany::CloneZRDJAssessment(const std::shared_ptr<const ZRDJAssessment> &objOldJAssessment) const
{
    return copyOf(objOldJAssessment);
}

ZRDJAssessmentPtr ZRDCloneCompany::CloneZRDJAssessment(const ZRDJAssessment &objOldJAssessment) const
{
    return std::make_shared<ZRDJAssessment>(objOldJAssessment);
}

ZRDJGraphPtr ZRDCloneCompany::CloneZRDJGraph(const std::shared_ptr<const ZRDJGraph> &objOldJGraph) const
{
    return copyOf(objOldJGraph);
}

ZRDJGraphPtr ZRDCloneCompany::CloneZRDJGraph(const ZRDJGraph &objOldJGraph) const
{
    return std::make_shared<ZRDJGraph>(objOldJGraph);
}

void registerZRD_Clone(ZRDFactory &factory)
{
    factory.registerClass<ZRDCloneCompany>(QStringLiteral("IZRD_Clone.ZRDCloneCompany"));
}
