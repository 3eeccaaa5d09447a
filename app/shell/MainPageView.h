#pragma once

// The start page as view kind 7 of the main window: the start page control
// itself, answering the host through IMainPageView and passing its choices,
// help requests and pointer moves on to the host.

#include "ViewInterfaces.h"
#include "ZRDMainPage.h"

class MainPageView : public ZRDMainPage, public IMainPageView, public IStoredPropertiesView
{
    Q_OBJECT

public:
    explicit MainPageView(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *host) override { m_host = host; }

    void setBackColor(qint32 colour) override { ZRDMainPage::setBackColor(colour); }
    void setBackgroundImage(const QPixmap &picture) override { ZRDMainPage::setBackgroundImage(picture.toImage()); }
    qint32 DefaultDataChoice() override { return ZRDMainPage::DefaultDataChoice(); }
    void ReadProperties(const QVariantMap &bag) override { ZRDMainPage::ReadProperties(bag); }

private:
    IViewHost *m_host = nullptr;
};
