#pragma once

// The what's-this tip that lies on a report's surface view (it scrolls with
// the report): a grey shadow under the tip's background, the text and the
// fixed "more help" link, laid out by clsToolTip. It ends at the item's
// point a text line higher; near the top it opens half a line below the
// point; it keeps 90 twips from the left edge and stays on the view.

#include <QString>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QObject;
class QWidget;
class ReportSurfaceView;
class clsToolTip;

class ReportTipFrame
{
public:
    // linkFilter watches the link for the press that asks for more help.
    ReportTipFrame(ReportSurfaceView *view, QObject *linkFilter);
    ~ReportTipFrame();

    bool isVisible() const;
    QString text() const;
    QFrame *frame() const { return m_picToolTip; }
    QLabel *moreHelpLink() const { return m_lblMoreHelp; }
    void hide();
    // Shows string textId (text(id, fallback) reads the table; a missing
    // one shows "Resource ID: n") at the paper point (x, y) in twips.
    void show(int textId, const std::function<QString(int, const QString &)> &text, float x, float y);

private:
    ReportSurfaceView *m_view;
    std::unique_ptr<clsToolTip> m_tip;
    QFrame *m_picToolTip = nullptr;
    QLabel *m_lblToolTip = nullptr, *m_lblMoreHelp = nullptr;
    QWidget *m_shaBackground = nullptr, *m_shaBorder = nullptr;
};
