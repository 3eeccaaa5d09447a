#pragma once

// The guidance's command group: the assistant and the beginner's guide,
// plugged into the main window's services (explain an item, speak a text,
// show or hide the character, refresh a view's alert circles, start a
// form's guide, follow a page step, set a trend choice, enable Replay).
// The objects live as long as the window keeps the services.

class ICommandHost;
class ProgramContext;

namespace GuidanceCommands {

void plug(ProgramContext &context, ICommandHost &window);

} // namespace GuidanceCommands
