#pragma once

// Icons whose pictures are decoded when first drawn or measured, not when
// the icon is made. A window makes dozens of icons as it is built and shows
// a few of them at first; decoding every size of every picture up front
// was a sixth of the program's start.

#include <QIcon>

#include <functional>

// The icon `make` returns, made the first time it is drawn or measured.
QIcon deferredIcon(std::function<QIcon()> make);
