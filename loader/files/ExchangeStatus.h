#pragma once

// Outcome of reading a company exchange file. Anything but Ok means the
// target company was left exactly as it was.
enum class ExchangeStatus {
    Ok,
    Unreadable,  // missing file, no permission or an input/output error
    Empty,       // no lines at all
    TooLarge,    // beyond LineFile::MaxBytes; an exchange file is a few kB
    Binary,      // no text: a NUL byte without a UTF-16 mark, broken UTF-16, a NUL character
    Truncated,   // ends before the last line the format carries
    BadVersion,  // own format: the version line is 0 or not a number
};
