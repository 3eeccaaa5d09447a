#pragma once

// The picture of a form as the main window shows it, taken off the screen.

#include <QImage>

class QWidget;

namespace ManualForms {

// Shows the form, lets it paint and takes its pixels, then hides it again.
// The box that has the focus is left without it first, so that no text
// cursor stands in the picture: it shows the form, not a moment of typing.
QImage picture(QWidget &form);

} // namespace ManualForms
