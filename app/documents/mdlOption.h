#pragma once

// mdlOption: copies the user's display settings into the hosted views, and
// gives a new company its option defaults from the settings.
//
// Each Apply routine writes the members of one view in a fixed order; a view
// whose control is not installed receives nothing. The routines read the
// settings afresh on every call.

#include "ViewInterfaces.h"

#include <functional>

class ZRDRegistry;
class ZRDCompany;

class mdlOption
{
public:
    // Finds the installed view of a kind (null when absent).
    using ViewLookup = std::function<IHostedView *(ViewTypeConstants)>;
    // Same for the message center.
    using MessageCenterLookup = std::function<IMessageCenter *()>;

    mdlOption(ZRDRegistry &settings, ViewLookup views, MessageCenterLookup messageCenter = {});

    void ApplyCheckListOptions();
    void ApplyGraphOptions(bool blnFromPreferences);
    void ApplyAnalysisOptions(bool blnFromPreferences);
    void ApplyStockReportOptions();
    void ApplyComparisonOptions();
    void ApplyFYNReportOptions();
    void ApplyFYNGraphOptions();
    void ApplyDOLMAOptions();
    void ApplyDOLMBOptions();
    void ApplyDOLMGraphOptions();
    void ApplyDOLMReportOptions();

    // The back-colour default of a view kind's captions (0x00BBGGRR).
    static qint32 DefaultBackColor(ViewTypeConstants kind);

    // The new-company defaults: the preparer, the option flags for debt to
    // equity and the extra analysis part, no projection lines, the
    // projection method for an experienced user, and the tax-rate and
    // book-value entry from the data source. Null is ignored.
    static void SetNewCompanyDefaults(ZRDRegistry &settings, ZRDCompany *company);

private:
    template <typename T>
    T *view(ViewTypeConstants kind) const;
    void applyWorksheetOptions(ViewTypeConstants kind);

    ZRDRegistry &m_settings;
    ViewLookup m_views;
    MessageCenterLookup m_messageCenter;
};
