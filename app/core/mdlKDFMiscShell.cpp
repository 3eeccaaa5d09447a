#include "mdlKDFMiscShell.h"

#include "DesktopOpener.h"
#include "FileCause.h"
#include "Downloader.h"
#include "ModalOwner.h"
#include "RegistryStore.h"
#include "SafeDivide.h"
#include "VB.h"
#include "mdlKDFMisc.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace mdlKDFMisc {

namespace {

// A data file shorter than this is the service's error reply.
constexpr qsizetype kShortestDataFile = 200;

// Field numbers of a delimited list are counted in 8 bits.
constexpr int kMostListFields = 255;

// Reaches the entries of the list kinds the module knows: a combo box, or a
// list view (list box, file list) over a one-column list model.
class ListAccess
{
public:
    explicit ListAccess(const QWidget *widget)
        : m_combo(qobject_cast<QComboBox *>(const_cast<QWidget *>(widget)))
        , m_view(m_combo ? nullptr : qobject_cast<QListView *>(const_cast<QWidget *>(widget)))
    {
        if (m_view && !m_view->model())
            m_view = nullptr;
    }

    bool known() const { return m_combo || m_view; }
    // Only list boxes and combo boxes carry item data; a file list has none.
    bool hasItemData() const { return m_combo || qobject_cast<QListWidget *>(m_view); }

    int count() const
    {
        if (m_combo)
            return m_combo->count();
        return m_view ? m_view->model()->rowCount(m_view->rootIndex()) : 0;
    }

    bool inRange(int index) const { return index >= 0 && index < count(); }

    QString text(int index) const
    {
        if (m_combo)
            return m_combo->itemText(index);
        return m_view->model()->data(modelIndex(index), Qt::DisplayRole).toString();
    }

    qint32 itemData(int index) const
    {
        const QVariant value = m_combo ? m_combo->itemData(index, Qt::UserRole)
                                       : m_view->model()->data(modelIndex(index), Qt::UserRole);
        return qint32(value.toInt()); // an entry without data holds 0
    }

    void setItemData(int index, qint32 value)
    {
        if (m_combo)
            m_combo->setItemData(index, value, Qt::UserRole);
        else
            m_view->model()->setData(modelIndex(index), value, Qt::UserRole);
    }

    int current() const
    {
        if (m_combo)
            return m_combo->currentIndex();
        const QModelIndex index = m_view->currentIndex();
        return index.isValid() ? index.row() : -1;
    }

    void setCurrent(int index)
    {
        if (m_combo)
            m_combo->setCurrentIndex(index);
        else
            m_view->setCurrentIndex(modelIndex(index));
    }

private:
    QModelIndex modelIndex(int row) const
    {
        return m_view->model()->index(row, m_view->modelColumn(), m_view->rootIndex());
    }

    QComboBox *m_combo = nullptr;
    QListView *m_view = nullptr;
};

bool equalsIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether a target goes to the desktop, in the codes the failure messages
// are keyed by: above 32 it goes.
constexpr int kOpened = 42;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kNoAssociation = 31;

bool isDocumentKind(const QFileInfo &file)
{
    static const QStringList kinds = {QStringLiteral("pdf"), QStringLiteral("txt"), QStringLiteral("log"),
                                      QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("csv")};
    return kinds.contains(file.suffix().toLower());
}

// The address of a document or a web page the desktop is handed, or the
// code of the reason it is not handed on.
int addressOfLocalDocument(const QString &path, QUrl &address)
{
    const QFileInfo file(path);
    if (!file.exists())
        return QFileInfo(file.absolutePath()).isDir() ? kFileNotFound : kPathNotFound;
    if (!file.isFile() || file.isExecutable() || !isDocumentKind(file))
        return kNoAssociation;
    address = QUrl::fromLocalFile(file.absoluteFilePath());
    return kOpened;
}

// "scheme:" at the start of a target: "https:", "file:", "mailto:"; a
// single letter (a drive, "C:") is none.
const QRegularExpression &schemePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]+):"));
    return pattern;
}

int addressOf(const QString &target, QUrl &address)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return kFileNotFound;
    const QRegularExpressionMatch match = schemePattern().match(text);
    if (match.hasMatch()) {
        const QString scheme = match.captured(1).toLower();
        if (scheme == QLatin1String("file")) {
            const QUrl url(text);
            return url.isValid() && url.isLocalFile() ? addressOfLocalDocument(url.toLocalFile(), address)
                                                      : kFileNotFound;
        }
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))
            return kNoAssociation;
        const QUrl url(text, QUrl::TolerantMode);
        if (!url.isValid() || (scheme != QLatin1String("mailto") && url.host().isEmpty()))
            return kNoAssociation;
        address = url;
        return kOpened;
    }
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        const QUrl url(QStringLiteral("http://") + text, QUrl::TolerantMode);
        if (!url.isValid() || url.host().isEmpty())
            return kNoAssociation;
        address = url;
        return kOpened;
    }
    return addressOfLocalDocument(text, address);
}

// The lead of the message that nothing opens the target, for a document
// (a file's path or a file: link) or for an address:
//   "/home/a/Manual.pdf", "file:///x.sh" -> "No association exists for the document"
//   "https://example.com", "www.x.org", "ftp://x" -> "No association exists for the address"
QString noAssociationLead(const QString &target)
{
    const QString text = target.trimmed();
    const QRegularExpressionMatch match = schemePattern().match(text);
    const bool document = match.hasMatch() ? match.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) == 0
                                           : !text.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    return document ? QStringLiteral("No association exists for the document")
                    : QStringLiteral("No association exists for the address");
}

// Why nothing opened an address the desktop was handed.
QString noProgramFor(const QUrl &address)
{
    if (address.scheme() == QLatin1String("mailto"))
        return QStringLiteral("No mail program is set up on this computer.");
    if (!address.isLocalFile())
        return QStringLiteral("No web browser is set up on this computer.");
    const QString kind = QFileInfo(address.toLocalFile()).suffix().toUpper();
    return QStringLiteral("No program on this computer opens %1 files.").arg(kind);
}

QString programTitle()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace

// ---------------------------------------------------------------------------
// Downloads and the data-file check

qint32 DownloadCompanyDatafile(const QString &symbol, const QString &folder, const QString &baseAddress)
{
    // The symbol names the file, so it must be a plain file name itself.
    const QString fileName = symbol + QStringLiteral(".kdf");
    if (Downloader::pathInFolder(folder, symbol).isEmpty() || Downloader::pathInFolder(folder, fileName).isEmpty())
        return Downloader::UnsafeTarget;
    const QString address = baseAddress + QString::fromLatin1(QUrl::toPercentEncoding(symbol));
    Downloader downloader;
    downloader.setPlainHttp(Downloader::PlainHttp::Upgrade);
    return downloader.download(QUrl(address, QUrl::TolerantMode), folder, fileName);
}

QString QuoteFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("TARNDATA/quotes.csv"));
}

qint32 DownloadQuoteFile(const QString &symbolList, const QString &addressTemplate)
{
    return DownloadQuoteFile(symbolList, addressTemplate,
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

qint32 DownloadQuoteFile(const QString &symbolList, const QString &addressTemplate, const QString &dataFolder)
{
    Downloader downloader;
    return DownloadQuoteFile(symbolList, addressTemplate, dataFolder, downloader);
}

qint32 DownloadQuoteFile(const QString &symbolList, const QString &addressTemplate, const QString &dataFolder,
                         Downloader &downloader)
{
    if (symbolList.isEmpty())
        return -1;
    QString list = symbolList;
    if (list.endsWith(u'+'))
        list.chop(1);
    // Each symbol is encoded on its own so that the "+" between them stays.
    QStringList symbols = list.split(u'+');
    for (QString &symbol : symbols)
        symbol = QString::fromLatin1(QUrl::toPercentEncoding(symbol));
    downloader.setPlainHttp(Downloader::PlainHttp::Allow);
    // A page or an empty reply is never kept as the quote file: read as
    // one, it would be told as a file whose lines were all of another form.
    downloader.setPagesRefused(true);
    const QString folder = QDir(dataFolder).filePath(QStringLiteral("TARNDATA"));
    const QString placeholder = QStringLiteral("<SYMBOLLIST>");
    const auto addressOf = [&](const QStringList &some) {
        QString address = addressTemplate;
        ReplaceString(address, placeholder, some.join(u'+'));
        return QUrl(address, QUrl::TolerantMode);
    };

    // A server takes an address of a few thousand characters at most (a
    // whole library's symbols make one of many kilobytes, refused as too
    // long): the symbols go in as many requests as keep each address
    // within kLongestQuoteAddress, and their answers, a line a symbol,
    // make the one quote file.
    const qsizetype places = addressTemplate.count(placeholder, Qt::CaseInsensitive);
    const qsizetype fixed = addressTemplate.size() - places * placeholder.size();
    QList<QStringList> batches{{}};
    qsizetype joined = 0;
    for (const QString &symbol : std::as_const(symbols)) {
        const qsizetype grown = joined + (batches.back().isEmpty() ? 0 : 1) + symbol.size();
        if (!batches.back().isEmpty() && fixed + places * grown > kLongestQuoteAddress) {
            batches.append(QStringList());
            joined = symbol.size();
        } else {
            joined = grown;
        }
        batches.back() << symbol;
    }
    if (places == 0)
        batches = {symbols};
    QList<QUrl> addresses;
    for (const QStringList &batch : std::as_const(batches))
        addresses << addressOf(batch);
    return downloader.download(addresses, folder, QStringLiteral("quotes.csv"));
}

QString VerifyKDFFile(const QString &path)
{
    const QString failure = QStringLiteral("mdlMisc_VerifyKDFFile: ");
    if (!FileExists(path))
        return QStringLiteral("File not found");
    QByteArray head;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return failure + fileDeviceCause(file, FileUse::Read);
        // Only whether the file reaches the threshold matters, so a large
        // data file is not read whole.
        head = file.read(kShortestDataFile);
        if (file.error() != QFileDevice::NoError)
            return failure + fileDeviceCause(file, FileUse::Read);
    }
    if (head.size() >= kShortestDataFile)
        return QStringLiteral("OK");
    // One byte per character: the service answers in a single-byte code page.
    const QString text = vb::fromCp1252(head);
    const qsizetype colon = text.indexOf(u':');
    DeleteFileIfAny(path);
    return colon < 0 ? QString() : text.left(colon);
}

// ---------------------------------------------------------------------------
// Files and folders

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void DeleteFileIfAny(const QString &path)
{
    if (FileExists(path))
        QFile::remove(path);
}

qint32 EnsureFolder(const QString &path)
{
    if (path.isEmpty())
        return 0;
    if (QFileInfo(path).isDir()) {
        QDir::setCurrent(path);
        return 1;
    }
    return QDir().mkdir(path) ? 1 : 0;
}

QString GetTempFolder()
{
    QString folder = QDir::tempPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString GetShortPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).canonicalFilePath();
}

QString GetFileExtension(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString GetFileNameFromPath(const QString &path)
{
    const QChar separator = path.contains(u'\\') ? u'\\' : u'/';
    const qsizetype at = path.lastIndexOf(separator);
    return at < 0 ? QString() : path.mid(at + 1);
}

QString BrowseForFolder(const QString &title, QWidget *owner)
{
    return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly).trimmed();
}

// ---------------------------------------------------------------------------
// Shell and windows

void OpenDocument(QWidget *owner, const QString &fileOrAddress)
{
    QUrl address;
    const int code = addressOf(fileOrAddress, address);
    QString lead;
    QString closing;
    switch (code) {
    case kOpened: {
        // The desktop may find no program for it, now or a moment later;
        // the window that asked may have closed by then.
        QPointer<QWidget> asking(owner);
        OpenFailed failed = [asking, fileOrAddress, address](const QString &words) {
            QString message = noAssociationLead(fileOrAddress) + u'\r' + u'\r' + u'\'' + fileOrAddress + u'\''
                              + u'\r' + u'\r' + noProgramFor(address);
            if (!words.isEmpty())
                message += u'\r' + QStringLiteral("The desktop said: ") + words;
            QWidget *at = asking ? asking.data() : QApplication::activeWindow();
            ShowMessageBox(modalAwareOwner(at), message, 48, programTitle());
        };
        // A file to read never goes back to this program (DesktopOpener.h).
        if (address.isLocalFile())
            OpenFileToRead(address.toLocalFile(), owner, std::move(failed));
        else
            OpenOnDesktop(address, std::move(failed));
        return;
    }
    case 0:
        lead = QStringLiteral("System is out of memory or resources while trying to launch");
        break;
    case kFileNotFound:
        lead = QStringLiteral("Executable file associated with the address");
        closing = QStringLiteral("does not exist!");
        break;
    case kPathNotFound:
        lead = QStringLiteral("Path to the executable file associated with the address");
        closing = QStringLiteral("does not exist!");
        break;
    case 11:
        lead = QStringLiteral("Format of the executable file associated with the address");
        closing = QStringLiteral("is invalid!");
        break;
    case kNoAssociation:
        lead = noAssociationLead(fileOrAddress);
        break;
    default:
        return;
    }
    QString message = lead + u'\r' + u'\r' + u'\'' + fileOrAddress + u'\'' + u'\r';
    if (!closing.isEmpty())
        message += u'\r' + closing;
    ShowMessageBox(owner, message, 48, programTitle());
}

std::function<bool(const QUrl &)> DocumentOpener(QWidget *owner)
{
    return [asking = QPointer<QWidget>(owner)](const QUrl &file) {
        OpenDocument(asking, file.isLocalFile() ? file.toLocalFile() : file.toString());
        return true;
    };
}

bool AskReplaceFile(QWidget *owner, const QString &question, const QString &caption)
{
    constexpr qint32 yesNo = 4;
    constexpr qint32 secondIsDefault = 256;
    constexpr qint32 yes = 6;
    return ShowMessageBox(owner, question, yesNo | secondIsDefault, caption) == yes;
}

qint32 ShowMessageBox(QWidget *owner, const QString &text, qint32 type, const QString &caption)
{
    QMessageBox::StandardButtons buttons;
    QList<QMessageBox::StandardButton> order;
    switch (type & 0xF) {
    case 1:
        order = {QMessageBox::Ok, QMessageBox::Cancel};
        break;
    case 2:
        order = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        break;
    case 3:
        order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        break;
    case 4:
        order = {QMessageBox::Yes, QMessageBox::No};
        break;
    case 5:
        order = {QMessageBox::Retry, QMessageBox::Cancel};
        break;
    default:
        order = {QMessageBox::Ok};
        break;
    }
    for (const QMessageBox::StandardButton button : order)
        buttons |= button;

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & 0xF0) {
    case 16:
        icon = QMessageBox::Critical;
        break;
    case 32:
        icon = QMessageBox::Question;
        break;
    case 48:
        icon = QMessageBox::Warning;
        break;
    case 64:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }

    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    // Over the modal window the user is in, when one is up: the box is
    // centred on it and stands above it. Should that window go while the
    // box waits, it takes the box along: the guard then reads Cancel.
    QPointer<QMessageBox> box = new QMessageBox(icon, caption, shown, buttons, modalAwareOwner(owner));
    const int defaultPosition = (type & 0xF00) >> 8;
    box->setDefaultButton(order.value(defaultPosition, order.first()));
    box->exec();
    if (!box)
        return 2;
    const QMessageBox::StandardButton pressed = box->standardButton(box->clickedButton());
    delete box;

    switch (pressed) {
    case QMessageBox::Ok:
        return 1;
    case QMessageBox::Abort:
        return 3;
    case QMessageBox::Retry:
        return 4;
    case QMessageBox::Ignore:
        return 5;
    case QMessageBox::Yes:
        return 6;
    case QMessageBox::No:
        return 7;
    default:
        return 2;
    }
}

void BringToTop(QWidget *window)
{
    if (window)
        window->raise();
}

void SetRedraw(QWidget *window, int redraw)
{
    if (window)
        window->setUpdatesEnabled(redraw != 0);
}

// ---------------------------------------------------------------------------
// Lists

QVariant GetListItemData(int index, const QWidget *list, const QVariant &defaultValue)
{
    const ListAccess access(list);
    if (!access.known() || !access.hasItemData() || !access.inRange(index))
        return defaultValue;
    return QVariant(access.itemData(index));
}

qint32 GetListItemData(int index, const QWidget *list, qint32 defaultValue)
{
    const ListAccess access(list);
    if (!access.known() || !access.hasItemData() || !access.inRange(index))
        return defaultValue;
    return access.itemData(index);
}

QString GetListItemText(int index, const QWidget *list, const QString &defaultValue)
{
    const ListAccess access(list);
    if (!access.known() || !access.inRange(index))
        return defaultValue;
    return access.text(index);
}

bool SetListItemData(int index, QWidget *list, qint32 value)
{
    ListAccess access(list);
    if (!access.known() || !access.hasItemData() || !access.inRange(index))
        return false;
    access.setItemData(index, value);
    return true;
}

int SetListIndex(int index, QWidget *list)
{
    ListAccess access(list);
    if (!access.known() || !access.inRange(index))
        return -1;
    access.setCurrent(index);
    // Read back: the list's own handlers may have moved the selection.
    return ListAccess(list).current();
}

int FindItemDataIndex(const QWidget *list, qint32 value, int start)
{
    const ListAccess access(list);
    if (!access.known() || !access.hasItemData())
        return -1;
    const int count = access.count();
    if (count == 0)
        return -1;
    for (int i = std::clamp(start, 0, count - 1); i < count; ++i) {
        if (access.itemData(i) == value)
            return i;
    }
    return -1;
}

int FindListItem(const QString &text, bool exact, const QWidget *list, std::optional<int> first,
                 std::optional<int> last)
{
    const ListAccess access(list);
    if (!access.known())
        return -1;
    const int count = access.count();
    if (count == 0)
        return -1;
    const int from = first.value_or(0);
    if (exact) {
        // Starts after `first` and wraps round to the top; 0 (or a first
        // outside the list) searches from the top.
        const int begin = from <= 0 || from >= count ? 0 : from + 1;
        for (int step = 0; step < count; ++step) {
            const int i = (begin + step) % count;
            if (equalsIgnoringCase(access.text(i), text))
                return i;
        }
        return -1;
    }
    const int to = std::min(last.value_or(count - 1), count - 1);
    for (int i = std::max(from, 0); i <= to; ++i) {
        if (access.text(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void SelectAllText(QLineEdit *textBox)
{
    if (textBox)
        textBox->setSelection(0, int(textBox->text().size()));
}

// ---------------------------------------------------------------------------
// Texts

QString StripAtNull(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

int CountOccurrences(const QString &text, const QString &search)
{
    if (search.isEmpty())
        return 0;
    int count = 0;
    for (qsizetype at = text.indexOf(search); at >= 0; at = text.indexOf(search, at + search.size()))
        ++count;
    return count;
}

bool IsInDelimitedList(const QString &item, const QString &list, const QString &delimiter)
{
    const int code = delimiter.isEmpty() ? 0 : delimiter.at(0).unicode();
    if (item.isEmpty() || list.isEmpty() || code <= 0)
        return false;
    for (int n = 1; n <= kMostListFields; ++n) {
        const QString field = GetDelimitedField(n, list, code);
        if (equalsIgnoringCase(field, item))
            return true;
        if (field.isEmpty())
            return false;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Dates and numbers

QDateTime FixCenturyDate(const QDateTime &date)
{
    if (!date.isValid() || date.date().year() >= 1950)
        return date;
    const QDateTime moved = vb::dateAdd(QStringLiteral("yyyy"), 100, date);
    return moved.isValid() ? moved : date;
}

// ---------------------------------------------------------------------------
// Settings

qint32 DeleteRegistryTree(RegistryStore &store, const QString &subKey)
{
    return store.DeleteRegistryKey(subKey);
}

} // namespace mdlKDFMisc
