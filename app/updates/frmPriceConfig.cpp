/*
 * Lets the user put the columns of a price file in order by copying entries from a fixed list into
 * a second one, and keeps the result as codes joined with a bar. The code of an entry travels in
 * its Qt::UserRole data; its text is for show. prepare fills the left list first, since the stored
 * order and the defaults are both built by copying from it. The editing slots work on the current
 * rows and refresh the buttons after a change. storeOrder checks and saves the order, and done
 * saves the window's place.
 */
#include "frmPriceConfig.h"

#include "DialogLook.h"
#include "Localizer.h"
#include "PriceFile.h"
#include "ZRDRegistry.h"
#include "mdlKDFMiscShell.h"
#include "ProgramContext.h"
#include "WindowFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRectF>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kPriceConfigPlacement = 17;
constexpr int kPriceConfigHelp = 16130;

// A twip is 1/1440 inch, so 96 dots per inch give 15 twips per pixel and 144 give 10. With no
// screen or a dpi of zero the result is still above zero, which matters because callers divide by
// it.
double twipsPerPixel(const QWidget &w)
{
    const QScreen *screen = w.screen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

} // namespace

// The lists stay empty here; prepare fills them. The buttons get fixed object names, because
// UpdateButtons finds them by name later.
frmPriceConfig::frmPriceConfig(Localizer &localizer, ZRDRegistry &settings, QWidget *parent, MessageFunction message)
    : QDialog(parent), m_localizer(localizer), m_settings(settings), m_message(std::move(message))
{
    setObjectName(QStringLiteral("frmPriceConfig"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    auto text = [this](int id, const char *fallback) { return m_localizer.LoadString(id, QString::fromUtf8(fallback)); };
    setWindowTitle(text(600, "Set up Price CSV file"));

    auto makeButton = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    m_fields = new QListWidget(this);
    m_fields->setObjectName(QStringLiteral("lstFields"));
    m_selected = new QListWidget(this);
    m_selected->setObjectName(QStringLiteral("lstSelected"));
    QPalette blue = m_fields->palette();
    mdlDialogLook::SetEnabledColour(blue, QPalette::Text, QColor(0, 0, 255));
    m_fields->setPalette(blue);
    m_selected->setPalette(blue);

    auto *add = makeButton(QStringLiteral("cmdAdd"), text(604, "&Add field"));
    auto *remove = makeButton(QStringLiteral("cmdRemove"), text(610, "&Remove"));
    auto *clear = makeButton(QStringLiteral("cmdClear"), text(606, "&Clear"));
    auto *defaults = makeButton(QStringLiteral("cmdDefault"), text(607, "De&faults"));
    auto *up = makeButton(QStringLiteral("cmdUp"), text(611, "&Up"));
    auto *down = makeButton(QStringLiteral("cmdDown"), text(608, "&Down"));
    auto *help = makeButton(QStringLiteral("cmdHelp"), text(100, "&Help"));
    auto *ok = makeButton(QStringLiteral("cmdOK"), text(609, "&OK"));
    auto *cancel = makeButton(QStringLiteral("cmdCancel"), mdlDialogLook::CancelCaption(text(605, "Cancel")));

    auto *lblFields = new QLabel(text(601, "Available fields"), this);
    lblFields->setBuddy(m_fields);
    auto *lblSelected = new QLabel(text(602, "Selected fields"), this);
    lblSelected->setBuddy(m_selected);
    auto *lblOrder = new QLabel(text(603, "Field order"), this);
    lblOrder->setAlignment(Qt::AlignCenter);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblFields, 0, 0);
    grid->addWidget(lblSelected, 0, 2);
    grid->addWidget(lblOrder, 0, 3);
    grid->addWidget(m_fields, 1, 0);
    auto *middle = new QVBoxLayout;
    for (QPushButton *b : {add, remove, clear, defaults})
        middle->addWidget(b);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_selected, 1, 2);
    auto *side = new QVBoxLayout;
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch();
    for (QPushButton *b : {help, ok, cancel})
        side->addWidget(b);
    grid->addLayout(side, 1, 3);

    // Wide enough for the longest field name.
    const int listWidth = m_fields->fontMetrics().horizontalAdvance(QStringLiteral("52 Week High Price")) + 40;
    m_fields->setFixedWidth(listWidth);
    m_selected->setFixedWidth(listWidth);
    const double tpp = twipsPerPixel(*this);
    // The size is held in twips: at 15 twips per pixel this is 424 by 275 pixels. The size hint
    // wins when longer captions need more width.
    resize(qMax(qRound(6360 / tpp), sizeHint().width()), qRound(4125 / tpp));

    connect(add, &QPushButton::clicked, this, &frmPriceConfig::addField);
    connect(m_fields, &QListWidget::itemDoubleClicked, this, &frmPriceConfig::addField);
    connect(remove, &QPushButton::clicked, this, &frmPriceConfig::removeField);
    connect(m_selected, &QListWidget::itemDoubleClicked, this, &frmPriceConfig::removeField);
    connect(clear, &QPushButton::clicked, this, &frmPriceConfig::clearFields);
    connect(defaults, &QPushButton::clicked, this, [this]() {
        SetDefaultFields();
        UpdateButtons();
    });
    connect(up, &QPushButton::clicked, this, [this]() { moveField(-1); });
    connect(down, &QPushButton::clicked, this, [this]() { moveField(1); });
    connect(ok, &QPushButton::clicked, this, &frmPriceConfig::storeOrder);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this]() {
        if (showHelp)
            showHelp(kPriceConfigHelp);
    });
    connect(m_fields, &QListWidget::currentRowChanged, this, &frmPriceConfig::UpdateButtons);
    connect(m_selected, &QListWidget::currentRowChanged, this, &frmPriceConfig::UpdateButtons);
}

// Gives null for an unknown name. UpdateButtons uses the result unchecked, so a button renamed in
// the constructor must be renamed there too.
QPushButton *frmPriceConfig::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

qint32 frmPriceConfig::ask(const QString &text, qint32 type)
{
    if (m_message)
        return m_message(this, text, type);
    return mdlKDFMisc::ShowMessageBox(this, text, type, ProgramContext::programTitle());
}

// The order of the steps matters: LoadFieldOrder and SetDefaultFields copy entries out of the left
// list. The defaults step in only when the stored order left the right-hand list empty.
void frmPriceConfig::prepare()
{
    float left = 0, top = 0, width = 0, height = 0;
    QString widths, folder;
    m_settings.GetOpenSavePos(kPriceConfigPlacement, left, top, width, height, widths, folder);
    const double tpp = twipsPerPixel(*this);
    // Only the place is taken; the size stays as designed.
    placeWindow(*this, QRectF(left / tpp, top / tpp, 0, 0), false, size());
    FillAvailableFields();
    LoadFieldOrder();
    if (m_selected->count() == 0)
        SetDefaultFields();
    UpdateButtons();
}

void frmPriceConfig::Me_Load()
{
    prepare();
    exec();
}

void frmPriceConfig::FillAvailableFields()
{
    m_fields->clear();
    // The code is what the setting stores, while the text follows the user's language. Code 0
    // marks the filler, the one entry addField lets in more than once.
    const struct {
        int id;
        const char *text;
        int code;
    } fields[] = {{203, "Symbol", 1},
                  {206, "Price", 2},
                  {205, "Date", 3},
                  {204, "Exchange", 4},
                  {207, "52 Week High Price", 5},
                  {208, "52 Week Low Price", 6},
                  {214, "No data - filler", 0}};
    for (const auto &f : fields) {
        auto *item = new QListWidgetItem(m_localizer.LoadString(f.id, QString::fromUtf8(f.text)), m_fields);
        item->setData(Qt::UserRole, f.code);
    }
    m_fields->setCurrentRow(0);
}

// Parts that fit no entry are dropped, not refused: "2| 1|x|9" becomes Price, Symbol, since x is
// no number and no entry has code 9. A code named twice is shown twice.
void frmPriceConfig::LoadFieldOrder()
{
    m_selected->clear();
    for (const QString &item : m_settings.PriceUpdateFieldOrder().split(QLatin1Char('|'))) {
        bool ok = false;
        const int code = item.trimmed().toInt(&ok);
        if (!ok)
            continue;
        for (int i = 0; i < m_fields->count(); ++i) {
            if (m_fields->item(i)->data(Qt::UserRole).toInt() == code) {
                auto *copy = new QListWidgetItem(m_fields->item(i)->text(), m_selected);
                copy->setData(Qt::UserRole, code);
                break;
            }
        }
    }
}

// Replaces the right-hand list with symbol, price and date without asking; orderText then gives
// "1|2|3".
void frmPriceConfig::SetDefaultFields()
{
    m_selected->clear();
    for (int code : {1, 2, 3}) {
        for (int i = 0; i < m_fields->count(); ++i) {
            if (m_fields->item(i)->data(Qt::UserRole).toInt() == code) {
                auto *copy = new QListWidgetItem(m_fields->item(i)->text(), m_selected);
                copy->setData(Qt::UserRole, code);
            }
        }
    }
    m_selected->setCurrentRow(0);
}

// Works out the button states afresh from both lists, so callers need not say what changed. With
// three chosen fields, row 0 allows Down but not Up, and row 2 the reverse; an empty list turns
// off Remove, Up, Down, Clear and OK.
void frmPriceConfig::UpdateButtons()
{
    const int chosen = m_selected->currentRow();
    const bool hasChosen = chosen >= 0 && chosen < m_selected->count();
    button(QStringLiteral("cmdAdd"))->setEnabled(m_fields->currentRow() >= 0);
    button(QStringLiteral("cmdRemove"))->setEnabled(hasChosen);
    button(QStringLiteral("cmdUp"))->setEnabled(hasChosen && chosen > 0);
    button(QStringLiteral("cmdDown"))->setEnabled(hasChosen && chosen < m_selected->count() - 1);
    button(QStringLiteral("cmdClear"))->setEnabled(m_selected->count() > 0);
    button(QStringLiteral("cmdOK"))->setEnabled(m_selected->count() > 0);
    button(QStringLiteral("cmdDefault"))->setEnabled(m_fields->count() > 0);
}

void frmPriceConfig::addField()
{
    QListWidgetItem *field = m_fields->currentItem();
    if (!field)
        return;
    const QString text = field->text();
    const int code = field->data(Qt::UserRole).toInt();
    const int chosen = m_selected->currentRow();
    // The new field goes just below the current row: with row 1 current it becomes row 2. With no
    // current row it goes to the end.
    const int place = chosen >= 0 ? chosen + 1 : m_selected->count();
    // Both lists take their texts from the same entries, so a field already chosen shows up as an
    // equal text. Code 0 skips the test, because a file may have several columns to pass over.
    if (code != 0) {
        for (int i = 0; i < m_selected->count(); ++i) {
            if (m_selected->item(i)->text() == text) {
                ask(QLatin1Char('\'') + text + QStringLiteral("' ")
                        + m_localizer.LoadString(216, QStringLiteral("already is in the selected field list.")),
                    48);
                return;
            }
        }
    }
    // Created without a list, because a list given to the constructor would append the entry at
    // the end; insertItem puts it in place and takes ownership.
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, code);
    m_selected->insertItem(place, item);
    m_selected->setCurrentRow(place);
    UpdateButtons();
}

void frmPriceConfig::removeField()
{
    const int chosen = m_selected->currentRow();
    if (chosen < 0)
        return;
    delete m_selected->takeItem(chosen);
    // The entry that moves up becomes current, or else the new last one: after taking row 2 of
    // three, min(2, 1) gives row 1.
    if (m_selected->count() > 0)
        m_selected->setCurrentRow(qMin(chosen, m_selected->count() - 1));
    UpdateButtons();
}

// step is -1 for up and 1 for down. A move past either end, or with no current row, does nothing.
void frmPriceConfig::moveField(int step)
{
    const int chosen = m_selected->currentRow();
    const int target = chosen + step;
    if (chosen < 0 || target < 0 || target >= m_selected->count())
        return;
    // Taking the entry out first makes target the right index in both directions: A B C with row 0
    // moved by 1 becomes B C and then B A C. The entry itself is reused, so its code goes along.
    QListWidgetItem *item = m_selected->takeItem(chosen);
    m_selected->insertItem(target, item);
    m_selected->setCurrentRow(target);
    UpdateButtons();
}

void frmPriceConfig::clearFields()
{
    if (ask(m_localizer.LoadString(215, QStringLiteral("Clear selected fields list?")), 4 + 32 + 256) != 6)
        return;
    m_selected->clear();
    UpdateButtons();
}

QString frmPriceConfig::orderText() const
{
    QStringList codes;
    for (int i = 0; i < m_selected->count(); ++i)
        codes << QString::number(m_selected->item(i)->data(Qt::UserRole).toInt());
    return codes.join(QLatin1Char('|'));
}

// A false result leaves the window open with the list untouched, so the user can correct it. The
// setting is not written before the check has passed.
bool frmPriceConfig::storeOrder()
{
    if (m_selected->count() == 0)
        return false;
    const QString order = orderText();
    // Each of symbol, price and date exactly once: an order naming one of
    // them twice would read no date and skip every line.
    if (!PriceFile::isUsableFieldOrder(order)) {
        ask(m_localizer.LoadString(613, QStringLiteral("To effectively update from a price file, the symbol, price and "
                                                       "date fields must be specified. Please ensure these fields are "
                                                       "selected.")),
            48);
        return false;
    }
    m_settings.setPriceUpdateFieldOrder(order);
    accept();
    return true;
}

// Writes once in the life of the window; later calls return at the flag. Pixels go back to twips,
// so x = 100 at 15 twips per pixel is kept as 1500, which prepare divides again.
void frmPriceConfig::storePlace()
{
    if (m_placeStored)
        return;
    m_placeStored = true;
    const double tpp = twipsPerPixel(*this);
    const QRect box = geometry();
    m_settings.SetOpenSavePos(kPriceConfigPlacement, float(box.x() * tpp), float(box.y() * tpp), float(box.width() * tpp),
                              float(box.height() * tpp), QString(), QString());
}

void frmPriceConfig::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && showHelp) {
        showHelp(kPriceConfigHelp);
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// OK, Cancel, Esc and the close button all end here, since QDialog leads accept, reject and
// closing to done.
void frmPriceConfig::done(int result)
{
    storePlace();
    QDialog::done(result);
}
