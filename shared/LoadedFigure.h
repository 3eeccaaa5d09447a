#pragma once

// A stored single-precision figure held at another precision or in another
// unit while a data-entry control edits it (a price kept to four decimals,
// a fraction shown in percent), beside the figure it was loaded from. While
// the held figure is still the one loaded, the stored figure goes back
// exactly as it was: a figure nobody changed keeps its every digit (a price
// of 33.333332 after a split is not rewritten as 33.3333).
struct LoadedFigure
{
    double held = 0;
    float stored = 0;

    // What to store for the held figure now: the stored figure when it is
    // unchanged, else the held figure converted back (converted).
    float backOut(double now, float converted) const { return now == held ? stored : converted; }
};
