// Window and dialog positions of ZRDRegistry: boxes in twips kept as
// "left,top,width,height" under "Location", clamped into the screen when
// read; with a dialog's box its list column widths and start folder.

#include "ZRDRegistry.h"

#include "VB.h"
#include "ZRDRegistryKeys.h"

#include <QDir>

#include <cmath>

namespace {

// Serves readPosition as the fallback for a window with nothing stored, and GetFormIntroDetails as
// the mark of a box never set. Parsed, it yields width and height 0, which tells the caller that
// no size is kept.
const QString noBox = QStringLiteral("0,0,0,0");

constexpr float boxWidth = ZRDRegistry::DialogBoxWidth;
constexpr float boxHeight = ZRDRegistry::DialogBoxHeight;

// Where the start folder of a dialog kind comes from.
enum class Folder { Untouched, Empty, DataFolder, Home };

// One row ties a dialog kind to the value names it is stored under: position and both column lists
// under Location, the start folder under File. A null name means that the kind does not keep that
// item.
struct DialogKind {
    qint32 kind;
    const char *position;
    const char *columns;        // nullptr: no column widths
    const char *columnsDefault;
    // Looked at only when columns is null, so a row with a columns name never uses it.
    bool columnsEmpty;          // the column-widths argument is set empty
    const char *folder;         // nullptr: no start folder
    // Has two roles. With a folder name it picks the fallback path: Home gives the home directory,
    // any other value m_dataFolder. Without one, Empty clears the caller's folder and any other
    // value leaves it alone.
    Folder folderDefault;
    const char *secondColumns;  // nullptr: none
    const char *secondColumnsDefault;
};

// Searched from the top, so a kind must appear only once: a second row with the same number would
// never be reached. The names are the keys of settings already stored; renaming one makes its kind
// fall back to the defaults.
const DialogKind dialogKinds[] = {
    {9, "OpenPos", "OpenColWidth", "23|6|17|6", false, "OpenPath", Folder::DataFolder,
     "OpenKUDColWidth", "6|23|17|6"},
    {10, "SavePos", "SaveColWidth", "23|6|17|6", false, "SavePath", Folder::DataFolder, nullptr, nullptr},
    {12, "CompOpenPos", "CompOpenColWidth", "15|30|7", false, nullptr, Folder::Untouched, nullptr, nullptr},
    {13, "CompSavePos", "CompSaveColWidth", "15|20|11|6", false, nullptr, Folder::Untouched, nullptr, nullptr},
    {15, "KDFUpdatePos", "KDFUpdateColWidth", "7|16|7|9|8|7|15", false, "KDFUpdatePath", Folder::Home,
     nullptr, nullptr},
    {16, "PriceUpdatePos", "PriceUpdateColWidth", "7|16|7|9|8|7|15", false, "PriceUpdatePath",
     Folder::Home, nullptr, nullptr},
    {17, "PriceConfigPos", nullptr, nullptr, true, nullptr, Folder::Empty, nullptr, nullptr},
    // The print selection keeps its choices where other dialogs keep their
    // column widths.
    {19, "PrintSelectPos", "PrintSelectChoices", "", false, nullptr, Folder::Empty, nullptr, nullptr},
    {20, "FavoriteWebSitesPos", nullptr, nullptr, true, nullptr, Folder::Empty, nullptr, nullptr},
    {31, "DOLMOpenPos", "DOLMOpenColWidth", "15|30|7", false, nullptr, Folder::Untouched, nullptr, nullptr},
    {32, "DOLMSavePos", "DOLMSaveColWidth", "15|20|11|6", false, nullptr, Folder::Untouched, nullptr, nullptr},
    {34, "NotesPos", nullptr, nullptr, true, nullptr, Folder::Empty, nullptr, nullptr},
};

// The pointer leads into the static table, so callers may keep it and must not delete it. A kind
// without a row, such as 11, gives nullptr, which each caller has to test.
const DialogKind *findDialogKind(qint32 kind)
{
    for (const DialogKind &d : dialogKinds) {
        if (d.kind == kind)
            return &d;
    }
    return nullptr;
}

// The short introduction windows of the views, by view kind.
const char *introductionName(qint32 viewKind)
{
    // The name is a stem from which two settings are built: kind 3 gives
    // "ShowKDFGraphIntroduction" under General and "KDFGraphIntroductionPos" under Location.
    switch (viewKind) {
    case 2: return "CheckListIntroduction";
    case 3: return "KDFGraphIntroduction";
    case 4: return "KDFAnalysisIntroduction";
    case 5: return "KDFReportIntroduction";
    case 8: return "ComparisonGuideIntroduction";
    case 23: return "FYNReportIntroduction";
    case 24: return "FYNGraphIntroduction";
    case 26: return "DOLMAIntroduction";
    case 27: return "DOLMBIntroduction";
    case 28: return "DOLMGraphIntroduction";
    case 29: return "DOLMReportIntroduction";
    default: return nullptr;
    }
}

} // namespace

// The counterpart of ParsePosition, which splits at every comma. The numbers themselves must
// therefore hold none: 12.5 written as "12,5" would be read back as two fields and shift the rest.
QString ZRDRegistry::PositionText(float left, float top, float width, float height)
{
    return vb::cstrSingle(left) + QLatin1Char(',') + vb::cstrSingle(top) + QLatin1Char(',')
        + vb::cstrSingle(width) + QLatin1Char(',') + vb::cstrSingle(height);
}

void ZRDRegistry::ParsePosition(const QString &text, float &left, float &top, float &width,
                                float &height)
{
    // Splitting an empty text gives one empty part, so an empty text or a lone "100" changes
    // nothing, while "100,200" sets the place and leaves the size alone.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return;
    // Each number is the leading number of its field; a field that does not
    // exist leaves its number as the caller passed it.
    left = float(vb::val(parts[0]));
    top = float(vb::val(parts[1]));
    if (parts.size() > 2)
        width = float(vb::val(parts[2]));
    if (parts.size() > 3)
        height = float(vb::val(parts[3]));
}

// The four numbers are input as well as output: whatever the text does not supply is taken from
// the caller and clamped too, so they must be initialised before the call.
void ZRDRegistry::ReadPositionSetting(const QString &text, const QSizeF &screen, float &left,
                                      float &top, float &width, float &height)
{
    ParsePosition(text, left, top, width, height);
    const float sw = float(screen.width());
    const float sh = float(screen.height());
    // What no clamp can mend: a place that is no number ("1e39" reads as
    // infinite) is none, and so is a size that is no number, zero or
    // negative, which no window has: the window takes its design size.
    if (!std::isfinite(left))
        left = 0;
    if (!std::isfinite(top))
        top = 0;
    // Tested ahead of the clamps because an infinite width would otherwise be cut to the full
    // screen width, and a NaN, which compares false with everything, would pass them all
    // unchanged.
    if (!std::isfinite(width) || width <= 0)
        width = 0;
    if (!std::isfinite(height) || height <= 0)
        height = 0;
    // The rest is moved and cut into the screen, keeping the user's size
    // where it fits: a box kept on a larger screen ends at this one's edge.
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    // Size is cut before the place is worked out, so that sw - width below cannot turn negative.
    // On a screen 15000 wide a width of 20000 becomes 15000, and the box then starts at 0.
    if (width > sw)
        width = sw;
    if (height > sh)
        height = sh;
    if (left > sw)
        left = sw - width;
    if (top > sh)
        top = sh - height;
    // Moves the box without shrinking it: with sw 15000, left 12000 and width 6000 the right edge
    // would be 18000, so left becomes 9000.
    if (left + width > sw)
        left = sw - width;
    if (top + height > sh)
        top = sh - height;
}

// Returned as text so that it can stand in for a stored value in readText and take the same way
// through parsing and clamping.
QString ZRDRegistry::centredBoxText() const
{
    const QSizeF screen = screenSizeTwips();
    // Negative on a screen narrower than the default box; ReadPositionSetting then sets it to 0
    // and cuts the width.
    const float left = (float(screen.width()) - boxWidth) / 2.0f;
    const float top = (float(screen.height()) - boxHeight) / 2.0f;
    return PositionText(left, top, boxWidth, boxHeight);
}

void ZRDRegistry::readPosition(const QString &name, float &left, float &top, float &width,
                               float &height)
{
    const QString text = readText(registryKeys::Location, name, noBox);
    ReadPositionSetting(text, screenSizeTwips(), left, top, width, height);
}

void ZRDRegistry::GetWindowPos(float &left, float &top, float &width, float &height)
{
    readPosition(QStringLiteral("WindowPos"), left, top, width, height);
}

// The box is stored as given and clamped only on reading, so reading it on a smaller screen does
// not alter the stored text.
void ZRDRegistry::SetWindowPos(float left, float top, float width, float height)
{
    write(registryKeys::Location, QStringLiteral("WindowPos"), PositionText(left, top, width, height), RegistryStore::Kind::Record);
}

void ZRDRegistry::GetDataEntryPos(float &left, float &top, float &width, float &height)
{
    readPosition(QStringLiteral("DataEntryPos"), left, top, width, height);
}

void ZRDRegistry::SetDataEntryPos(float left, float top, float width, float height)
{
    write(registryKeys::Location, QStringLiteral("DataEntryPos"), PositionText(left, top, width, height), RegistryStore::Kind::Record);
}

void ZRDRegistry::GetResetJPos(float &left, float &top, float &width, float &height)
{
    readPosition(QStringLiteral("ResetJPos"), left, top, width, height);
}

void ZRDRegistry::SetResetJPos(float left, float top, float width, float height)
{
    write(registryKeys::Location, QStringLiteral("ResetJPos"), PositionText(left, top, width, height), RegistryStore::Kind::Record);
}

// For callers without a second column list. Kind 9 still has its second list read, but the result
// is dropped.
void ZRDRegistry::GetOpenSavePos(qint32 dialogKind, float &left, float &top, float &width,
                                 float &height, QString &columnWidths, QString &startFolder)
{
    QString unused;
    GetOpenSavePos(dialogKind, left, top, width, height, columnWidths, startFolder, unused);
}

void ZRDRegistry::GetOpenSavePos(qint32 dialogKind, float &left, float &top, float &width,
                                 float &height, QString &columnWidths, QString &startFolder,
                                 QString &secondColumnWidths)
{
    const QSizeF screen = screenSizeTwips();
    const DialogKind *d = findDialogKind(dialogKind);
    if (!d) {
        // Nothing is read; the caller's box is still kept on the screen.
        ReadPositionSetting(QString(), screen, left, top, width, height);
        // The column widths and the start folder keep what the caller passed in.
        return;
    }
    if (d->folder) {
        const QString fallback = d->folderDefault == Folder::Home ? QDir::homePath() : m_dataFolder;
        startFolder = readText(registryKeys::File, QLatin1String(d->folder), fallback);
    } else if (d->folderDefault == Folder::Empty) {
        // Reached by the kinds that keep no folder. Kinds 17, 19, 20 and 34 clear the argument;
        // 12, 13, 31 and 32 leave the caller's folder standing.
        startFolder.clear();
    }
    if (d->columns)
        columnWidths = readText(registryKeys::Location, QLatin1String(d->columns), QLatin1String(d->columnsDefault));
    else if (d->columnsEmpty)
        columnWidths.clear();
    if (d->secondColumns)
        secondColumnWidths = readText(registryKeys::Location, QLatin1String(d->secondColumns),
                                      QLatin1String(d->secondColumnsDefault));
    // Unlike readPosition, the fallback here is a real box, so a dialog with nothing stored opens
    // centred at the default size instead of getting zeros.
    const QString text = readText(registryKeys::Location, QLatin1String(d->position), centredBoxText());
    ReadPositionSetting(text, screen, left, top, width, height);
}

QString ZRDRegistry::DefaultColumnWidths(qint32 dialogKind)
{
    const DialogKind *d = findDialogKind(dialogKind);
    // Empty for an unknown kind and for one without column widths, and also for kind 19, whose
    // default is itself empty. The second list of kind 9 is not covered.
    return d && d->columns ? QString::fromLatin1(d->columnsDefault) : QString();
}

void ZRDRegistry::SetOpenSavePos(qint32 dialogKind, float left, float top, float width,
                                 float height, const QString &columnWidths,
                                 const QString &startFolder)
{
    const DialogKind *d = findDialogKind(dialogKind);
    if (!d)
        return;
    // Lives to the end of the function, so the writes below all fall within one batch. An unknown
    // kind has returned before it is opened.
    RegistryStore::Batch batch(*m_store);
    // An empty folder is not written, so the one stored earlier stays. Column widths have no such
    // test and are written even when empty.
    if (d->folder && !startFolder.isEmpty())
        write(registryKeys::File, QLatin1String(d->folder), startFolder, RegistryStore::Kind::Record);
    write(registryKeys::Location, QLatin1String(d->position), PositionText(left, top, width, height), RegistryStore::Kind::Record);
    if (d->columns)
        write(registryKeys::Location, QLatin1String(d->columns), columnWidths, RegistryStore::Kind::Record);
}

void ZRDRegistry::SetOpenSavePos(qint32 dialogKind, float left, float top, float width,
                                 float height, const QString &columnWidths,
                                 const QString &startFolder, const QString &secondColumnWidths)
{
    // Opened before the call below, which opens a batch of its own on the same store, so that the
    // second column list joins the other writes. Batch must therefore allow nesting.
    RegistryStore::Batch batch(*m_store);
    SetOpenSavePos(dialogKind, left, top, width, height, columnWidths, startFolder);
    const DialogKind *d = findDialogKind(dialogKind);
    // The call above returns silently for an unknown kind, so the null test is needed again here.
    if (d && d->secondColumns)
        write(registryKeys::Location, QLatin1String(d->secondColumns), secondColumnWidths, RegistryStore::Kind::Record);
}

// For a view kind without an introduction window nothing is touched: show stays as passed, and the
// caller's box is not clamped either, unlike in GetOpenSavePos.
void ZRDRegistry::GetFormIntroDetails(qint32 viewKind, float &left, float &top, float &width,
                                      float &height, bool &show)
{
    const char *name = introductionName(viewKind);
    if (!name)
        return;
    const QString n = QLatin1String(name);
    // Only a stored "0" hides the window; a missing value or any other text shows it.
    show = readText(registryKeys::General, QLatin1String("Show") + n, QStringLiteral("1")) != QLatin1String("0");
    // Used twice: as the fallback for a missing value and, below, in place of an empty or all-zero
    // one.
    const QString centred = centredBoxText();
    QString text = readText(registryKeys::Location, n + QLatin1String("Pos"), centred);
    // A box never set opens centred; the stored text stays as it is.
    if (text.isEmpty() || text == noBox)
        text = centred;
    ReadPositionSetting(text, screenSizeTwips(), left, top, width, height);
}

void ZRDRegistry::SetFormIntroDetails(qint32 viewKind, float left, float top, float width,
                                      float height, bool show)
{
    const char *name = introductionName(viewKind);
    if (!name)
        return;
    const QString n = QLatin1String(name);
    RegistryStore::Batch batch(*m_store);
    writeFlag(registryKeys::General, QLatin1String("Show") + n, show);
    // Both names must match those GetFormIntroDetails builds, or the stored choice and box would
    // not be found again.
    write(registryKeys::Location, n + QLatin1String("Pos"), PositionText(left, top, width, height), RegistryStore::Kind::Record);
}
