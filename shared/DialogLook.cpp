#include "DialogLook.h"
#include "DataEntryWidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

const QColor Blue(0, 0, 255);
const QColor LightYellow(255, 255, 128);

void setColours(QWidget *w, const QColor &base, const QColor &text, bool editable)
{
    QPalette p = w->palette();
    if (editable) {
        mdlDialogLook::SetEnabledColour(p, QPalette::Base, base);
        mdlDialogLook::SetEnabledColour(p, QPalette::Text, text);
    } else {
        mdlDialogLook::SetEnabledColour(p, QPalette::Window, base);
        mdlDialogLook::SetEnabledColour(p, QPalette::Button, base);
        mdlDialogLook::SetEnabledColour(p, QPalette::WindowText, text);
        mdlDialogLook::SetEnabledColour(p, QPalette::ButtonText, text);
    }
    w->setPalette(p);
}

bool isEditBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w);
}

// Selects the text once the focus event is over: a mouse press that gave the
// focus would otherwise place the cursor and drop the selection.
class SelectOnFocus : public QObject
{
public:
    SelectOnFocus(QLineEdit *box, bool highlight) : QObject(box), m_box(box), m_highlight(highlight) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::FocusIn) {
            if (DataEntryWidgets::focusEntersField(m_box, *static_cast<QFocusEvent *>(event)))
                DataEntryWidgets::selectWholeOnceFocused(m_box);
            if (m_highlight)
                setColours(m_box, LightYellow, Blue, true);
        } else if (event->type() == QEvent::FocusOut && m_highlight) {
            setColours(m_box, Qt::white, Blue, true);
        }
        return false;
    }

private:
    QLineEdit *m_box;
    bool m_highlight;
};

// The desktop's style, with the focus frame inside a focused push button.
class FocusFrameStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        // Over the button's face and under its caption, which the frame
        // then never covers.
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element != CE_PushButtonBevel || !button || !(option->state & State_HasFocus)
            || !(option->state & State_KeyboardFocusChange))
            return;
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(*option);
        frame.rect = focusFrame(*button, widget);
        frame.backgroundColor = option->palette.button().color();
        QProxyStyle::drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
    }

private:
    // One pixel inside the button's edge (the desktop's highlighted edge of
    // a default button stays apart from it), and a pixel clear of the
    // caption's line above and below: on a low button (21 pixels, a caption
    // with descenders) the frame's top or bottom moves out onto the inside
    // of the edge instead of touching the letters.
    QRect focusFrame(const QStyleOptionButton &button, const QWidget *widget) const
    {
        const QRect whole = button.rect;
        QRect frame = whole.adjusted(2, 2, -2, -2);
        if (button.text.isEmpty())
            return frame;
        const QRect contents = subElementRect(SE_PushButtonContents, &button, widget);
        const QRect caption =
            button.fontMetrics.boundingRect(contents, Qt::AlignCenter | Qt::TextShowMnemonic, button.text);
        frame.setTop(std::max(whole.top() + 1, std::min(frame.top(), caption.top() - 2)));
        frame.setBottom(std::min(whole.bottom() - 1, std::max(frame.bottom(), caption.bottom() + 2)));
        return frame;
    }
};

} // namespace

namespace mdlDialogLook {

void UseProgramStyle()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (dynamic_cast<FocusFrameStyle *>(QApplication::style()))
        return;
    // A style of the desktop's kind of its own, which the application owns
    // with the layer over it.
    QApplication::setStyle(new FocusFrameStyle(QStyleFactory::create(QApplication::style()->name())));
}

void SetEnabledColour(QPalette &palette, QPalette::ColorRole role, const QColor &colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

void ApplyDialogColours(QWidget *dialog)
{
    if (!dialog)
        return;
    const QColor face = dialog->palette().color(QPalette::Button);
    dialog->setAutoFillBackground(true);
    setColours(dialog, face, Qt::black, false);
    for (QWidget *child : dialog->findChildren<QWidget *>()) {
        if (isEditBox(child))
            setColours(child, Qt::white, Blue, true);
        else
            setColours(child, face, Qt::black, false);
    }
}

QString CancelCaption(const QString &caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" is an ampersand; a lone "&" marks the access key.
        if (caption[i] == u'&' && i + 1 < caption.size() && caption[i + 1] == u'&')
            text += caption[++i];
        else if (caption[i] != u'&')
            text += caption[i];
    }
    return text.trimmed().isEmpty() ? QStringLiteral("Cancel") : text;
}

void SelectAllOnFocus(QLineEdit *textBox, bool blnHighlight)
{
    if (!textBox)
        return;
    textBox->installEventFilter(new SelectOnFocus(textBox, blnHighlight));
}

QString CommandTitle(const QString &caption)
{
    QString title = caption;
    title.remove(u'&');
    title = title.trimmed();
    if (title.endsWith(QStringLiteral("...")))
        title.chop(3);
    else if (title.endsWith(QChar(0x2026)))
        title.chop(1);
    return title.trimmed();
}

int CaptionBarWidth(const QString &title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Each button about as wide as the bar is high, the bar half a line
    // higher than the title; a line's height of margin at either end.
    const int button = metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(title) + 4 * button + 2 * metrics.height();
}

namespace {

// Widens its dialog for each new title; a child of the dialog, so it goes
// with it.
class TitleWidthKeeper : public QObject
{
public:
    explicit TitleWidthKeeper(QWidget *dialog)
        : QObject(dialog), m_dialog(dialog), m_fixed(dialog->minimumWidth() == dialog->maximumWidth()),
          m_ownWidth(m_fixed ? dialog->width() : dialog->minimumWidth())
    {
        dialog->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog
            && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Show))
            fit();
        return false;
    }

private:
    void fit()
    {
        int width = std::max(m_ownWidth, CaptionBarWidth(m_dialog->windowTitle()));
        if (const QScreen *screen = m_dialog->screen())
            width = std::min(width, screen->availableGeometry().width());
        if (m_fixed) {
            m_dialog->setFixedWidth(width);
            return;
        }
        // The layout's own minimum still holds under the title's.
        if (const QLayout *layout = m_dialog->layout())
            width = std::max(width, layout->minimumSize().width());
        m_dialog->setMinimumWidth(width);
        if (m_dialog->width() < width)
            m_dialog->resize(width, m_dialog->height());
    }

    QWidget *m_dialog;
    bool m_fixed;
    int m_ownWidth;
};

} // namespace

namespace {

// Fixes the size of its window each time the window is shown, unless
// something else fixed it already; a child of the window, so it goes with
// it. A window whose frame the window manager has drawn keeps its buttons,
// so the size is fixed before the window is mapped.
class SizeFixer : public QObject
{
public:
    explicit SizeFixer(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("dialogFrameSizeFixer"));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show
            && m_window->minimumSize() != m_window->maximumSize())
            m_window->setFixedSize(m_window->size());
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void SetDialogFrame(QWidget *window, DialogFrame frame)
{
    if (!window)
        return;
    // A title bar with only the buttons asked for: the desktop's defaults
    // would add minimise and maximise, and a dialog's the context help.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame == DialogFrame::Fixed || frame == DialogFrame::Sizable)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    const bool fixed = frame == DialogFrame::Fixed || frame == DialogFrame::FixedNoControlBox;
    QObject *fixer = window->findChild<QObject *>(QStringLiteral("dialogFrameSizeFixer"), Qt::FindDirectChildrenOnly);
    if (fixed && !fixer)
        new SizeFixer(window);
    else if (!fixed)
        delete fixer;
}

void KeepTitleWhole(QWidget *dialog)
{
    if (dialog)
        new TitleWidthKeeper(dialog);
}

} // namespace mdlDialogLook
