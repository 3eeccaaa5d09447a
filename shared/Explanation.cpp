#include "Explanation.h"

#include <QPlainTextEdit>
#include <QPushButton>

Explanation::Explanation(QWidget *parent)
    : QDialog(parent), m_txtValue(new QPlainTextEdit(this)), m_cmdReset(new QPushButton(tr("Clea&r"), this)),
      m_cmdOK(new QPushButton(tr("&OK"), this)), m_cmdCancel(new QPushButton(tr("&Cancel"), this))
{
}
std::optional<QString> Explanation::askExplanation(const QString &, const QString &) { return std::nullopt; }
QString Explanation::strExplanation(const QString &strOldValue, const QString &strCaption)
{
    return askExplanation(strOldValue, strCaption).value_or(strOldValue);
}
bool Explanation::eventFilter(QObject *watched, QEvent *event) { return QDialog::eventFilter(watched, event); }
void applyAnswerDialogLook(QWidget *) {}
