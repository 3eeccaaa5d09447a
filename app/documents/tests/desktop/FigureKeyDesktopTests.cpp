// A figure typed on a German desktop in every kind of data-entry window
// (FigureKeyCases.h), with real keys through the X server.

#include "../FigureKeyCases.h"

TEST(FigureKeysOnTheDesktop, TheCommaKeyTypesTheDecimalPointAndARefusedKeyIsSigned)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    figureKeys::checkEveryKind();
}
