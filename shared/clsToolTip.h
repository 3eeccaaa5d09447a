#pragma once

// The record behind a data-entry field's right-click help, and the tip box
// it shows: the owner fills in the field's ids and position, calls Show with
// its own five elements (a text label, an underlined "more help" link, a
// background and a shadow rectangle inside a borderless container lying on
// the owner's surface), and Hide when the pointer goes down elsewhere. One
// instance serves every field of its owner; each right-click overwrites it.
//
// Lengths are twips in the owner's coordinates. Texts come from the owner's
// string table, given as a function from a string number to its text ("" when
// it has none).

#include <QCursor>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QObject;

// The five elements Show lays out, built the way a view's tip box looks: a
// grey shadow and a face in the tooltip colour inside a hidden borderless
// box lying on the owner, the plain-text label and the blue "more help"
// link on top. The owner keeps the pointers; the widgets belong to the box.
struct clsToolTipBox
{
    QWidget *box = nullptr;
    QWidget *shadow = nullptr;
    QWidget *back = nullptr;
    QLabel *text = nullptr;
    QLabel *link = nullptr;

    // linkWatcher (may be null) gets the link's events, to act on its click;
    // linkCursor is the pointer over the link.
    static clsToolTipBox build(QWidget *owner, QObject *linkWatcher,
                               const QCursor &linkCursor = QCursor(Qt::PointingHandCursor));

    bool isVisible() const;
    // Gives the shadow, face and link their colours again, for an owner
    // whose own colouring reaches into its children.
    void applyColours() const;
};

class clsToolTip
{
public:
    // What the owner attaches to the item; the class itself never reads it.
    enum ActionConstants : int { idNothing = 0, idCommand = 1, idCheck = 2 };

    clsToolTip();
    ~clsToolTip();
    clsToolTip(const clsToolTip &) = delete;
    clsToolTip &operator=(const clsToolTip &) = delete;

    // The kind of value the field takes (a variant type code: 2 to 6
    // numbers, 7 a date, 8 text, 0 nothing), for the owner's Paste item.
    int AllowPaste = 0;
    int idAssistantObject = 0;
    int idAction = idNothing;
    int idMoreHelpCaption = 0;
    float yPos = 0;
    float xPos = 0;
    int idMoreHelpContextID = 0;
    int idWhatsThisMsg = 0;
    QString DefaultFormat;
    // A value, or an object (a QObject pointer held in the variant).
    QVariant DefaultValue;
    // The control right-clicked, and the one holding the field's value.
    QPointer<QWidget> ctlSource;
    QPointer<QWidget> ctlData;

    void setLocalizer(std::function<QString(int)> loadString) { m_loadString = std::move(loadString); }

    // Sizes, fills and places the tip box inside (0, 0, sngParentWidth,
    // sngParentHeight), shows it and brings it in front. A missing element
    // skips the steps that use it.
    void Show(QLabel *lblToolTip, QLabel *lblMoreHelp, QWidget *shaBackground, QWidget *shaBorder, QWidget *picToolTip,
              float sngParentWidth, float sngParentHeight);
    // The same for a box built by clsToolTipBox::build.
    void Show(const clsToolTipBox &box, float sngParentWidth, float sngParentHeight)
    {
        Show(box.text, box.link, box.back, box.shadow, box.box, sngParentWidth, sngParentHeight);
    }
    // Hides the box Show showed last; nothing before the first Show.
    void Hide();

    // The tip text: the string of idWhatsThisMsg, trimmed; without one,
    // three lines naming the What's This, help context and assistant ids.
    QString tipText() const;

    // Where Show puts each element, in twips, from the label's single-line
    // size, the label's height when wrapped at a width, the link's size, the
    // parent's extent and the screen's width.
    struct Layout
    {
        QRectF label;      // inside the box
        QRectF link;       // inside the box
        QRectF background; // inside the box
        QRectF shadow;     // inside the box
        QRectF box;        // in the parent
        bool wrapped = false;
    };
    static Layout layoutFor(const QSizeF &oneLineText, const std::function<double(double)> &wrappedHeight,
                            const QSizeF &link, float sngParentWidth, float sngParentHeight, double screenWidth,
                            float xPos, float yPos);

private:
    std::function<QString(int)> m_loadString;
    QPointer<QWidget> m_shownBox;
};
