#pragma once

// The desktop's opener of documents and web addresses (xdg-open): it hands
// an address to the program the desktop opens such addresses with. Where
// there is none (no PDF viewer, no browser), the opener says so on its
// standard error and ends with an error, a moment after it started; the
// program reads both, so that the user is told instead of nothing
// happening. Without the opener itself, Qt's own search for a browser is
// tried.
//
// Tests put an opener of their own in its place (SetDesktopOpener), one
// that records what it was asked to open, or one that finds no program.

#include <QString>
#include <QUrl>

#include <functional>

namespace mdlKDFMisc {

// failed(words) is called, now or once the opener has looked, when nothing
// could open the address: words are the opener's own (its last line on
// standard error), empty when it gave none.
using OpenFailed = std::function<void(const QString &words)>;
using DesktopOpener = std::function<void(const QUrl &address, OpenFailed failed)>;

// Hands the address to the opener in place.
void OpenOnDesktop(const QUrl &address, OpenFailed failed);

// Puts opener in place of the desktop's; an empty one puts the desktop's
// back. Returns the one in place before.
DesktopOpener SetDesktopOpener(DesktopOpener opener);

} // namespace mdlKDFMisc
