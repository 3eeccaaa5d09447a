#include "ReportPrompts.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IReportPrompter::~IReportPrompter() = default;

std::optional<QString> DialogPrompter::strJudgment(const QString &, const QString &, bool, bool, int) { return std::nullopt; }
std::optional<QString> DialogPrompter::strExplanation(const QString &, const QString &) { return std::nullopt; }
void DialogPrompter::beep() { QApplication::beep(); }

std::optional<float> PromptPercent(IReportPrompter &, const QString &, float, const QString &) { return std::nullopt; }
std::optional<QDateTime> PromptDate(IReportPrompter &, const QString &, const QVariant &, const QString &) { return std::nullopt; }
std::optional<QVariant> PromptNumber(IReportPrompter &, const QString &, const QVariant &, const QString &) { return std::nullopt; }
std::optional<QString> PromptText(IReportPrompter &, const QString &, const QString &, int) { return std::nullopt; }

Dialog::Dialog(QWidget *parent)
    : QDialog(parent), m_txtValue(new QLineEdit(this)), m_cmdOK(new QPushButton(tr("&OK"), this)),
      m_cmdCancel(new QPushButton(tr("&Cancel"), this)), m_label(new QLabel(tr("New Value"), this))
{
}
std::optional<QString> Dialog::strJudgment(const QString &, const QString &, bool, bool, int) { return std::nullopt; }
bool Dialog::eventFilter(QObject *watched, QEvent *event) { return QDialog::eventFilter(watched, event); }
void Dialog::updateOk() {}
