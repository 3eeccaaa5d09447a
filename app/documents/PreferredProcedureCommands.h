#pragma once

// The preferred-procedure calculator as a command of the main window:
// View > Preferred Procedure, and the graph's request for it. Either takes
// the current company back from the view on screen, shows the calculator's
// window with it, and hands the company (changed when the user accepted the
// calculation) to the view again with its alert marks refreshed. An
// accepted calculation marks the company changed.
//
// The graph asks from inside its own event: the window then opens on the
// next turn of the event loop, after the graph's handler returned.

#include "ViewInterfaces.h"

class ICommandHost;
class ProgramContext;

namespace PreferredProcedureCommands {

// Plugs the menu command and the graph's request into the window.
void plug(ProgramContext &context, ICommandHost &window);

// Shows the calculator's window with the company and waits for it: true
// when the user accepted with OK, and then company is the calculator's copy
// with the calculation written in. Otherwise company is left as it was:
// the calculator never writes into the object handed over. The window
// title is text 210, the default sales growth method the ProjectionMethod
// setting.
bool LoadPreferredProcedure(ProgramContext &context, ICommandHost &window, ZRDCompanyPtr &company);

// The whole command on the current company and the view on screen.
void ShowPreferredProcedure(ProgramContext &context, ICommandHost &window);

} // namespace PreferredProcedureCommands
