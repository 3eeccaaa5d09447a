#pragma once

// The month calendar picker: a small modal window without caption or close
// box with a month calendar, OK and Cancel. The caller writes SelectedDate,
// runs exec(), and takes SelectedDate when Tag() is "True" (OK, Enter or a
// double click on a day); after Cancel Tag() is empty and SelectedDate is
// what was written. Esc does not close it.

#include <QDateTime>
#include <QDialog>
#include <QString>

class QCalendarWidget;
class QPushButton;

class frmCalendar : public QDialog
{
    Q_OBJECT

public:
    explicit frmCalendar(QWidget *parent = nullptr);

    // The chosen date (midnight); the zero date on a new window.
    QDateTime SelectedDate() const { return m_selectedDate; }
    // Shows and selects the date. A date within a second of the selected
    // one changes nothing, so the month the user browsed to stays in view.
    // A null date changes nothing.
    void setSelectedDate(const QDateTime &date);

    // "True" after OK or a pick, "" after Cancel.
    QString Tag() const { return m_tag; }

    QCalendarWidget *Calendar1() const { return m_calendar; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

public slots:
    // Esc lands here: the window stays open.
    void reject() override;

private:
    void acceptPick();
    void cancel();

    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QDateTime m_selectedDate;
    QString m_tag;
};
