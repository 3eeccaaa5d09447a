#pragma once

// The What's This? tip of the guidance pages (the message center and the
// start page): a small box of text on a pale background with a grey shadow,
// and an underlined "more help" link at its lower right that reports the
// item's help id. The box is placed with its lower right corner at the
// item, pushed inside its parent at the top and left edges.
//
// Lengths follow the pages' design in twips (a 150-twip inset, a 90-twip
// shadow), turned into the parent's pixels.

#include <QCursor>
#include <QWidget>

class QLabel;

class PageTipBox : public QWidget
{
    Q_OBJECT

public:
    explicit PageTipBox(QWidget *parent);

    // Shows the text (plain, wrapped when wider than the parent allows)
    // with the link captioned linkCaption, the corner at itemPosition (the
    // parent's pixels). twipsPerPixel converts the design's measures.
    void showTip(const QString &text, qint32 helpId, const QString &linkCaption, const QPoint &itemPosition,
                 double twipsPerPixel);
    // The pointer over the link.
    void setLinkCursor(const QCursor &cursor);

    QLabel *textLabel() const { return m_text; }
    QLabel *link() const { return m_link; }
    qint32 helpId() const { return m_helpId; }

signals:
    // The link was clicked (the box hides first).
    void moreHelp(qint32 helpId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_shadow;
    QWidget *m_back;
    QLabel *m_text;
    QLabel *m_link;
    qint32 m_helpId = 0;
};
