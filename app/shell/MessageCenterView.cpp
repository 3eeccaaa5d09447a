/*
 * Sets the message center's start page and font and forwards its signals to the host, which may be
 * set later or not at all, since each handler looks at m_host when the signal comes.
 */
#include "MessageCenterView.h"

#include "mdlKDFMiscShell.h"

MessageCenterView::MessageCenterView(QWidget *parent) : ZRDMessageCenter(parent)
{
    ReadProperties({{QStringLiteral("CurrentPage"), 900}, {QStringLiteral("FontSize"), 10}});
    // A listing the page writes opens as the program's documents do.
    setOpener(mdlKDFMisc::DocumentOpener(this));
    connect(this, &ZRDMessageCenter::Action, this, [this](qint32 page, qint32 command) {
        if (m_host)
            m_host->messageCenterAction(page, command);
    });
    connect(this, &ZRDMessageCenter::MoreHelp, this, [this](qint32 topic) {
        if (m_host)
            m_host->viewMoreHelp(vtNoView, topic);
    });
    connect(this, &ZRDMessageCenter::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(vtNoView);
    });
}
