#include "ButtonFocus.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace ButtonFocus {

namespace {

class FocusedDefaultStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element != CE_PushButton || !button || !(button->features & QStyleOptionButton::DefaultButton)
            || !(option->state & State_HasFocus) || !(option->state & State_KeyboardFocusChange))
            return;
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(*option);
        frame.rect = subElementRect(SE_PushButtonFocusRect, option, widget).adjusted(1, 1, -1, -1);
        frame.backgroundColor = option->palette.button().color();
        QProxyStyle::drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
    }
};

} // namespace

void showOnDefault(QPushButton *button)
{
    if (!button)
        return;
    // A style of the application's kind, owned by the button.
    QStyle *base = QStyleFactory::create(QApplication::style()->name());
    auto *style = new FocusedDefaultStyle(base);
    style->setParent(button);
    button->setStyle(style);
}

void tabToChosenOption(const QList<QRadioButton *> &group)
{
    const auto takeStop = [group](const QRadioButton *chosen) {
        for (QRadioButton *option : group) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            option->setFocusPolicy(option == chosen ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                    : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    };
    for (QRadioButton *option : group) {
        QObject::connect(option, &QAbstractButton::toggled, option, [takeStop, option](bool on) {
            if (on)
                takeStop(option);
        });
        if (option->isChecked())
            takeStop(option);
    }
}

} // namespace ButtonFocus
