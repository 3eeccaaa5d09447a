#pragma once

// Where the open, save and print-selection windows stand: the stored box of
// a placement key (twips) applied to a window, and the window's box stored
// back. The box is the client area (QWidget::geometry) both ways.

#include <QString>

class QWidget;
class ZRDRegistry;

namespace frmOpenSavePlacement {

// The smallest width and height of either window (twips).
constexpr int kMinimumTwips = 1000;

double twipsPerPixel(const QWidget &window);

// Reads the box, column widths, folder and second column widths of the key
// and moves the window to the box (placeWindow of WindowFrame.h: the box is
// kept on the screen, its size cut to it; a stored size that is no size
// gives the design size, the default box of ZRDRegistry). The window is no
// smaller than kMinimumTwips nor than its layout needs, as it is filled now
// and whenever its layout needs more while it is open: it then grows, and
// is kept on the screen as it grows.
void restore(QWidget &window, ZRDRegistry &settings, qint32 key, QString &columnWidths, QString &folder,
             QString &secondColumnWidths);

// Moves the window's client area to left and top (twips), as store() took
// it, through placeWindow; the window keeps the size its layout gives it.
// A window's frame is not known before it is shown, so placing the frame
// where the client area was taken would shift the window by its title bar
// at each opening.
void moveClientTo(QWidget &window, float left, float top);

// Stores the window's box with the column widths and the folder (a
// folder left empty keeps the stored one); kinds with second widths take
// them too.
void store(const QWidget &window, ZRDRegistry &settings, qint32 key, const QString &columnWidths,
           const QString &folder, const QString *secondColumnWidths);

} // namespace frmOpenSavePlacement
