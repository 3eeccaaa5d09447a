#include "frmCalendar.h"

#include "VB.h"

#include <QCalendarWidget>
#include <QPushButton>

frmCalendar::frmCalendar(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
    , m_selectedDate(vb::zeroDate())
{
    setObjectName(QStringLiteral("frmCalendar"));
    setModal(true);
    // Light orange behind the calendar; sizes from the 4335 x 3345 twips
    // window at 15 twips a pixel.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
    setPalette(background);
    setFixedSize(289, 223);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("Calendar1"));
    m_calendar->setGeometry(0, 0, 289, 193);

    m_ok = new QPushButton(tr("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(48, 196, 77, 21);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);

    // The one Cancel that keeps its letter: Escape does not end the choice
    // here, and nothing typed is lost.
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(164, 196, 77, 21);
    m_cancel->setAutoDefault(false);

    connect(m_ok, &QPushButton::clicked, this, &frmCalendar::acceptPick);
    connect(m_cancel, &QPushButton::clicked, this, &frmCalendar::cancel);
    // A double click (or Enter) on a day picks it, as OK does.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate day) {
        if (day.isValid())
            m_calendar->setSelectedDate(day);
        acceptPick();
    });
}

void frmCalendar::setSelectedDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    // The same date again leaves the month the user browsed to in view.
    if (vb::dateDiff(QStringLiteral("s"), m_selectedDate, date) == 0)
        return;
    m_selectedDate = date;
    m_calendar->setSelectedDate(date.date());
    m_calendar->setCurrentPage(date.date().year(), date.date().month());
}

void frmCalendar::reject()
{
    // Esc and the window manager's close do not end the choice: only OK,
    // Cancel or a pick do.
}

void frmCalendar::acceptPick()
{
    const QDate picked = m_calendar->selectedDate();
    if (!picked.isValid())
        return; // no day chosen: the window stays open
    m_tag = QStringLiteral("True");
    m_selectedDate = QDateTime(picked, QTime(0, 0));
    QDialog::done(QDialog::Accepted);
}

void frmCalendar::cancel()
{
    m_tag.clear();
    QDialog::done(QDialog::Rejected);
}
