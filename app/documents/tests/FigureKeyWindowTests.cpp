// A figure typed on a German desktop in every kind of data-entry window
// (FigureKeyCases.h), offscreen.

#include "FigureKeyCases.h"

TEST(FigureKeysInEveryWindow, TheCommaKeyTypesTheDecimalPointAndARefusedKeyIsSigned)
{
    figureKeys::checkEveryKind();
}
