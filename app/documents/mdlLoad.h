#pragma once

// mdlLoad: hands the current company to the view controls of the main
// window. The first load of a view for a company object prepares the
// control (clears it, pushes the user's settings, picks a section to mark,
// a beginner's plot choices for the graph); every load hands the company
// over and redraws. The nine first-load flags are cleared together when a
// new company object is made.
//
// A view whose control is not installed is passed over. The assistant's
// alert refreshes belong to the guidance part and are called through
// setAlertRefresh once it exists.

#include "ViewInterfaces.h"
#include "mdlOption.h"

#include <QHash>

#include <functional>

class ZRDRegistry;

class mdlLoad
{
public:
    mdlLoad(ZRDRegistry &settings, mdlOption::ViewLookup views, mdlOption::MessageCenterLookup messageCenter = {});

    mdlOption &options() { return m_options; }

    // Clears the nine first-load flags.
    void ResetViewLoadFlags();
    // True once the view of the kind was prepared for the current company.
    bool isLoaded(ViewTypeConstants kind) const;

    void LoadCheckListView(ZRDCompanyPtr &company);
    void LoadGraphView(ZRDCompanyPtr &company);
    void LoadAnalysisView(ZRDCompanyPtr &company);
    void LoadStockReportView(ZRDCompanyPtr &company);
    void LoadFYNReportView(ZRDCompanyPtr &company);
    void LoadFYNGraphView(ZRDCompanyPtr &company);
    void LoadDOLMAView(ZRDCompanyPtr &company);
    void LoadDOLMBView(ZRDCompanyPtr &company);
    void LoadDOLMGraphView(ZRDCompanyPtr &company);
    // The load routine of the kind; false for a kind without one.
    bool LoadView(ViewTypeConstants kind, ZRDCompanyPtr &company);

    // Pushes changed settings into every prepared view (and an open
    // comparison or review report). The graph comes before the analysis, so
    // that the analysis takes the new zone split too.
    void ApplyOptionsToAllViews(bool comparisonOpen, bool dolmReportOpen);

    // The assistant's alert refresh of a view kind for a company.
    using AlertRefresh = std::function<void(ViewTypeConstants kind, const ZRDCompanyPtr &company)>;
    void setAlertRefresh(AlertRefresh refresh) { m_alerts = std::move(refresh); }

private:
    template <typename T>
    T *view(ViewTypeConstants kind) const;
    bool firstLoad(ViewTypeConstants kind) const;
    void markLoaded(ViewTypeConstants kind);
    void refreshAlerts(ViewTypeConstants kind, const ZRDCompanyPtr &company);

    ZRDRegistry &m_settings;
    mdlOption::ViewLookup m_views;
    mdlOption m_options;
    QHash<qint32, bool> m_loaded;
    AlertRefresh m_alerts;
};
