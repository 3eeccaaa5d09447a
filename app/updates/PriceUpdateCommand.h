#pragma once

// The Update prices command: opens the price update window over every
// stored company, optionally with a price file handed over (command line,
// drop, second start). The open company is first taken back from the view
// that shows it, so its unsaved changes are what the window sees and
// changes; afterwards a changed price or date marks it changed and the
// view gets it back and redraws. A library that takes no writes is
// refused with its reason before the window opens.

#include <QString>

class ICommandHost;
class ProgramContext;
class PricePrompts;

namespace PriceUpdateCommand {

// window may be null (no view to take the company from or give it back
// to); prompts null: the program's own.
void UpdateFromPriceFile(ProgramContext &ctx, ICommandHost *window, const QString &path,
                         PricePrompts *prompts = nullptr);

// Plugs the command into the main window's menu ("From &Price files") and
// the context's price-file hand-over.
void plug(ProgramContext &ctx, ICommandHost &window);

} // namespace PriceUpdateCommand
