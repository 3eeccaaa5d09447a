#pragma once

// Whether a disabled control looks disabled: the colour its text is drawn
// in while disabled (the palette's disabled group) must differ from the one
// it has while enabled, and on the screen its caption must be drawn lighter
// than an enabled control's.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

// The role a control's text is drawn with: Text in the boxes a user types
// or picks in, the widget's own foreground (ButtonText, WindowText) in the
// others.
inline QPalette::ColorRole textRoleOf(const QWidget *control)
{
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QTextEdit *>(control)
        || qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QAbstractItemView *>(control)
        || qobject_cast<const QAbstractSpinBox *>(control))
        return QPalette::Text;
    return control->foregroundRole();
}

inline bool isControlWithText(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
           || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractItemView *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QLabel *>(widget);
}

// "" when the control would look disabled when disabled, else what it
// shows: "GO! (QPushButton) keeps #000000".
inline QString disabledLookFault(const QWidget *control)
{
    const QPalette::ColorRole role = textRoleOf(control);
    const QColor enabled = control->palette().color(QPalette::Active, role);
    const QColor disabled = control->palette().color(QPalette::Disabled, role);
    if (enabled != disabled)
        return QString();
    QString name = control->objectName();
    if (auto *button = qobject_cast<const QAbstractButton *>(control); button && !button->text().isEmpty())
        name = button->text().remove(QLatin1Char('&'));
    else if (auto *label = qobject_cast<const QLabel *>(control); label && name.isEmpty())
        name = label->text().left(30);
    return QStringLiteral("%1 (%2) keeps %3").arg(name, QString::fromLatin1(control->metaObject()->className()),
                                                  enabled.name());
}

// The disabled controls of the window, shown now, that look enabled.
inline QStringList disabledControlsThatLookEnabled(const QWidget *window)
{
    QStringList faults;
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisible() || child->isEnabled() || !isControlWithText(child))
            continue;
        const QString fault = disabledLookFault(child);
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}

// The darkest grey level (0 black .. 255 white) among a picture's pixels:
// that of a caption's letters on a light button face.
inline int darkestLevel(const QImage &picture)
{
    int darkest = 255;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}
