#pragma once

#include "ZRDCompany.h"
#include "ZRDFactory.h"

// Deep copies of the company records. A copy of a company is the same study
// (same key, dates, texts and judgements) with child records of its own, so
// that changing the copy never changes the source and the reverse.
//
// Every method returns a new record, never null: a missing source gives a
// record with its class defaults, and a missing child of a company gives the
// copy a default child of that class. A null vntJAssessment (the state of a
// new company) stays null in the copy. The copy's vntJDOLM always holds the
// four review-graph records of a new company; each index the source fills is
// a copy of the source's record, any other index keeps its default record.
//
// Each method has a form for a shared pointer (null allowed) and one for a
// record.
class ZRDCloneCompany
{
public:
    ZRDCompanyPtr CloneZRDCompany(const std::shared_ptr<const ZRDCompany> &objOldZRDCompany) const;
    ZRDCompanyPtr CloneZRDCompany(const ZRDCompany &objOldZRDCompany) const;

    ZRDJReportPtr CloneZRDJReport(const std::shared_ptr<const ZRDJReport> &objOldZRDJReport) const;
    ZRDJReportPtr CloneZRDJReport(const ZRDJReport &objOldZRDJReport) const;

    ZRDOptionPtr CloneZRDOption(const std::shared_ptr<const ZRDOption> &objOldZRDOption) const;
    ZRDOptionPtr CloneZRDOption(const ZRDOption &objOldZRDOption) const;

    ZRDComparePtr CloneZRDCompare(const std::shared_ptr<const ZRDCompare> &objOldZRDCompare) const;
    ZRDComparePtr CloneZRDCompare(const ZRDCompare &objOldZRDCompare) const;

    ZRDDOLMReportPtr CloneZRDDOLMReport(const std::shared_ptr<const ZRDDOLMReport> &objOldZRDDOLMReport) const;
    ZRDDOLMReportPtr CloneZRDDOLMReport(const ZRDDOLMReport &objOldZRDDOLMReport) const;

    ZRDJPrefProcPtr CloneZRDJPrefProc(const std::shared_ptr<const ZRDJPrefProc> &objOldJPrefProc) const;
    ZRDJPrefProcPtr CloneZRDJPrefProc(const ZRDJPrefProc &objOldJPrefProc) const;

    ZRDJAnalysisPtr CloneZRDJAnalysis(const std::shared_ptr<const ZRDJAnalysis> &objOldJAnalysis) const;
    ZRDJAnalysisPtr CloneZRDJAnalysis(const ZRDJAnalysis &objOldJAnalysis) const;

    ZRDJFYNPtr CloneZRDJFYN(const std::shared_ptr<const ZRDJFYN> &objOldJFYN) const;
    ZRDJFYNPtr CloneZRDJFYN(const ZRDJFYN &objOldJFYN) const;

    ZRDJDOLMPtr CloneZRDJDOLM(const std::shared_ptr<const ZRDJDOLM> &objOldJDOLM) const;
    ZRDJDOLMPtr CloneZRDJDOLM(const ZRDJDOLM &objOldJDOLM) const;

    ZRDJCheckListPtr CloneZRDJCheckList(const std::shared_ptr<const ZRDJCheckList> &objOldJCheckList) const;
    ZRDJCheckListPtr CloneZRDJCheckList(const ZRDJCheckList &objOldJCheckList) const;

    ZRDJAssessmentPtr CloneZRDJAssessment(const std::shared_ptr<const ZRDJAssessment> &objOldJAssessment) const;
    ZRDJAssessmentPtr CloneZRDJAssessment(const ZRDJAssessment &objOldJAssessment) const;

    ZRDJGraphPtr CloneZRDJGraph(const std::shared_ptr<const ZRDJGraph> &objOldJGraph) const;
    ZRDJGraphPtr CloneZRDJGraph(const ZRDJGraph &objOldJGraph) const;
};

// Registers ZRDCloneCompany under its class name "IZRD_Clone.ZRDCloneCompany",
// for the controls that create it by name.
void registerZRD_Clone(ZRDFactory &factory = ZRDFactory::instance());
