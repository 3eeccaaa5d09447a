#pragma once

// The what's-this tip a view shows inside itself: a framed box in the
// tooltip colours holding the item's explanation (plain text, wrapped at a
// width the owner chooses) and an underlined "more help" link in its lower
// right corner. A click on the link hides the box and reports the help topic
// the owner gave with the text. Positions are pixels of the parent widget.

#include <QFrame>

#include <functional>

class QLabel;

class WhatsThisTip : public QFrame
{
public:
    explicit WhatsThisTip(QWidget *parent);

    // Fills the box and sizes it: the text on one line unless it is wider
    // than maxTextWidth pixels (0: no limit), then wrapped at that width; a
    // text narrower than the link is widened to 1.5 times the link. topic is
    // what the link reports.
    void setContent(const QString &text, const QString &linkCaption, int topic, int maxTextWidth = 0);
    // Shows the box with its top-left corner at the point, moved back inside
    // the parent (less the margin on the right and bottom) where it would
    // stand out.
    void showAt(QPoint topLeft, int rightMargin = 0, int bottomMargin = 0);

    QString text() const;
    QLabel *link() const { return m_link; }
    int topic() const { return m_topic; }

    // Called with the topic when the link is clicked (the box is hidden first).
    std::function<void(int topic)> onMoreHelp;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_text;
    QLabel *m_link;
    int m_topic = 0;
};
