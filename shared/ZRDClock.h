#pragma once

#include <QDate>
#include <QDateTime>

// The one source of "today" and "now" for the whole program. Tests fix the
// clock so that defaults derived from the current date are reproducible.
class ZRDClock
{
public:
    static QDateTime now();
    static QDate today();

    // Fixes the clock at the given moment until reset() (tests only).
    static void setFixed(const QDateTime &moment);
    static void reset();
};

// Fixes the clock for the lifetime of the object (tests).
class ZRDFixedClock
{
public:
    explicit ZRDFixedClock(const QDateTime &moment) { ZRDClock::setFixed(moment); }
    explicit ZRDFixedClock(const QDate &day) { ZRDClock::setFixed(QDateTime(day, QTime(12, 0))); }
    ~ZRDFixedClock() { ZRDClock::reset(); }
    ZRDFixedClock(const ZRDFixedClock &) = delete;
    ZRDFixedClock &operator=(const ZRDFixedClock &) = delete;
};
