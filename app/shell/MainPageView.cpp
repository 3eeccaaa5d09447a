#include "MainPageView.h"

#include "mdlKDFMiscShell.h"

#include <QPixmap>

MainPageView::MainPageView(QWidget *parent) : ZRDMainPage(parent)
{
    // Until the stored properties are read: the check list and the
    // database.
    ZRDMainPage::ReadProperties({});
    // A listing the page writes opens as the program's documents do.
    setOpener(mdlKDFMisc::DocumentOpener(this));
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtMainPage;
    connect(this, &ZRDMainPage::Action, this, [this](qint32 study, qint32 data) {
        if (m_host)
            m_host->mainPageAction(study, data);
    });
    connect(this, &ZRDMainPage::MoreHelp, this, [this](qint32 topic) {
        if (m_host)
            m_host->viewMoreHelp(kind, topic);
    });
    connect(this, &ZRDMainPage::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(kind);
    });
}
