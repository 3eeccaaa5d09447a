#pragma once

// The what's-this tip that lies on a report's surface view (it scrolls with
// the report): a grey shadow under the tip's background, the text and the
// fixed "more help" link, laid out by clsToolTip. It ends at the item's
// point a text line higher; near the top it opens half a line below the
// point; it keeps 90 twips from the left edge and stays on the view.

#include <QString>

#include <functional>
#include <memory>

class QColor;
class QFrame;
class QLabel;
class QObject;
class QWidget;
class ReportSurfaceView;
class clsToolTip;

// The tip's widgets as clsToolTip lays them out: a hidden frame on parent
// holding a shadow in the colour given, the background in the tool-tip
// colour, the text (8.25-point Arial) and the underlined blue "more help"
// link (8.25-point MS Sans Serif), which linkFilter watches; handOnLink
// gives the link the pointing hand (else its owner sets the cursor).
struct ReportTipWidgets
{
    QFrame *frame = nullptr;
    QWidget *border = nullptr, *background = nullptr;
    QLabel *text = nullptr, *link = nullptr;

    static ReportTipWidgets build(QWidget *parent, const QColor &shadow, bool handOnLink, QObject *linkFilter);
};

class ReportTipFrame
{
public:
    // onMoreHelp runs when the link is pressed (the press goes no further).
    ReportTipFrame(ReportSurfaceView *view, std::function<void()> onMoreHelp);
    ~ReportTipFrame();

    bool isVisible() const;
    QString text() const;
    QFrame *frame() const { return m_w.frame; }
    QLabel *moreHelpLink() const { return m_w.link; }
    void hide();
    // Shows string textId (text(id, fallback) reads the table; a missing
    // one shows "Resource ID: n") at the paper point (x, y) in twips.
    void show(int textId, const std::function<QString(int, const QString &)> &text, float x, float y);

private:
    ReportSurfaceView *m_view;
    std::unique_ptr<clsToolTip> m_tip;
    ReportTipWidgets m_w;
};
