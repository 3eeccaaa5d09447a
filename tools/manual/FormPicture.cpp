/*
 * Renders a live form to an image, pumping events by hand around the focus change.
 */
#include "FormPicture.h"

#include <QApplication>
#include <QWidget>

namespace ManualForms {

QImage picture(QWidget &form)
{
    form.show();
    QApplication::processEvents();
    if (QWidget *focus = QApplication::focusWidget(); focus && (focus == &form || form.isAncestorOf(focus)))
        focus->clearFocus();
    // Delivers events the focus change posted, before the grab.
    QApplication::processEvents();
    QImage image = form.grab().toImage();
    form.hide();
    return image;
}

} // namespace ManualForms
