#pragma once

// The data report's enumerations, with the values hosts and the other parts
// of the control use as constants: the five bands, the colour ids of the
// drawing state, the pop-up menu's command ids and the report's items.

#include <QtGlobal>

// Band numbers: the current band, the highest enabled band, GotoSection.
enum DataReportSection : qint32 {
    csSection0 = 1, // header
    csSection1 = 2, // company profile
    csSection2 = 3, // yearly data
    csSection3 = 4, // quarterly data
    csSection4 = 5, // notes
    csSectionInvalid = -1,
};

// Colour ids of DataReportDraw::GetColor.
enum DataReportColorConstants : qint32 {
    idForeColor = 1,
    idTitleColor = 2,
    idDataColor = 3,
    idDisabledColor = 4,
    idCircleColor = 5,
};

// Command ids of the right-click menu (no member has 55).
enum MenuItems : qint32 {
    zrdWhatsThis = 50,
    zrdSeparator = 51,
    zrdShowHighlight = 52,
    zrdFraction = 53,
    zrdAssistant = 54,
    zrdShowHeader = 56,
};

// The report's items, by id: 1..4 the header, 101..128 the company profile
// (117 is no item), 201..213 the yearly data, 301..306 the quarterly data,
// 401 the notes. cloGeneral names the report as a whole where no item lies
// under the pointer.
enum DataReportDataType : qint32 {
    cloPart0a = 1, cloPart0b = 2, cloPart0c = 3, cloPart0d = 4,
    cloPart1a = 101, cloPart1b, cloPart1c, cloPart1d, cloPart1e, cloPart1f, cloPart1g, cloPart1h, cloPart1i,
    cloPart1j, cloPart1k, cloPart1l, cloPart1m, cloPart1n, cloPart1o, cloPart1p,
    cloPart1q = 118, cloPart1r, cloPart1s, cloPart1t, cloPart1u, cloPart1v, cloPart1w, cloPart1x, cloPart1y,
    cloPart1z, cloPart1aa,
    cloPart2a = 201, cloPart2b, cloPart2c, cloPart2d, cloPart2e, cloPart2f, cloPart2g, cloPart2h, cloPart2i,
    cloPart2j, cloPart2k, cloPart2l, cloPart2m,
    cloPart3a = 301, cloPart3b, cloPart3c, cloPart3d, cloPart3e, cloPart3f,
    cloPart4a = 401,
    cloGeneral = 999,
};
