#pragma once

// The message center of the main window's left panel: the control itself,
// answering the host through IMessageCenter and passing its command links,
// help requests and pointer moves on to the host. It starts on the start
// page (900) with a font of 10 points, as the window keeps it.

#include "ViewInterfaces.h"
#include "ZRDMessageCenter.h"

class MessageCenterView : public ZRDMessageCenter, public IMessageCenter
{
    Q_OBJECT

public:
    explicit MessageCenterView(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *host) override { m_host = host; }

    qint32 CurrentPage() override { return ZRDMessageCenter::CurrentPage(); }
    void setCurrentPage(qint32 page) override { ZRDMessageCenter::setCurrentPage(page); }
    qint32 PreviousPage() override { return ZRDMessageCenter::PreviousPage(); }
    void MoveNext() override { ZRDMessageCenter::MoveNext(); }
    void MovePrevious() override { ZRDMessageCenter::MovePrevious(); }
    qint32 GetHelpIDFromPageID(qint32 nPageID) override { return ZRDMessageCenter::GetHelpIDFromPageID(nPageID); }
    void setHighPEGuideCalcMethod(qint32 method) override { ZRDMessageCenter::setHighPEGuideCalcMethod(method); }
    void setObjCompanyData(const ZRDCompanyPtr &company) override { ZRDMessageCenter::setObjCompanyData(company); }
    void Refresh() override { ZRDMessageCenter::Refresh(); }
    void Clear() override { ZRDMessageCenter::Clear(); }

private:
    IViewHost *m_host = nullptr;
};
