/*
 * Passes the check list's help, pointer and assistant signals to the host under one view kind, and
 * drops them while no host is set.
 */
#include "CheckListView.h"

#include "ZRDCompany.h"

CheckListView::CheckListView(QWidget *parent) : CheckList(parent)
{
    // The lambdas use this constexpr local by value, so they need not capture it.
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtCheckList;
    connect(this, &CheckList::MoreHelp, this, [this](int topic) {
        if (m_host)
            m_host->viewMoreHelp(kind, topic);
    });
    connect(this, &CheckList::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(kind);
    });
    connect(this, &CheckList::Assistant, this, [this](int enumObject) {
        if (m_host)
            m_host->viewAssistantItem(kind, enumObject);
    });
}

ZRDCompanyPtr CheckListView::objCompany()
{
    ZRDCompanyPtr company = CheckList::objCompany();
    // Made anew on each call and not kept here.
    return company ? company : std::make_shared<ZRDCompany>();
}
