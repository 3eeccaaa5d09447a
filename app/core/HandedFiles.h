#pragma once

// What a file handed to the program is to it, by whatever road it came: a
// drop on any window, the command line, a second start. The program's own
// files (OwnFiles.h) are known first, whatever their extension: its
// library "Tessel.db" or its update script's log "UPDATE.LOG" is shown to
// the user, never refused for its extension nor read as a price file.
// Then the extension decides, by the settings' lists of data-file and
// price-file extensions; a file of any other kind is refused with a
// message that names it.

#include <QString>

class ZRDRegistry;

namespace HandedFiles {

enum class Kind {
    OwnFile,   // written by the program itself: shown, never read
    DataFile,  // its extension is in DataFileAssociations ("SDF|KDF")
    PriceFile, // its extension is in PriceFileAssociations ("CSV|TXT|PRC")
    Other,     // refused (refusal)
};

//   <data>/UPDATE.LOG, <data>/Tessel.db, <data>/PRICE_UP.TXT -> OwnFile
//   ~/ACME.sdf -> DataFile     ~/prices.PRC -> PriceFile
//   ~/letter.doc, ~/README -> Other
Kind kindOf(const QString &path, ZRDRegistry &settings);

// The refusal of a file of another kind:
//   "/home/u/letter.doc\n\nCan only accept files that have an extension of
//    SDF, KDF, CSV, TXT, PRC ."
QString refusal(const QString &path, ZRDRegistry &settings);

} // namespace HandedFiles
