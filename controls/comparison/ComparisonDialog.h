#pragma once

// The window in which the user defines one of the two user lines of the
// comparison sheet by hand: a caption for the line and a value or comment
// per company. The caller fills it (window caption, the line's name, its
// caption, the current texts, the company names), shows it modally and
// reads it back after OK.
//
// The result is "1" after OK, "2" after Cancel and empty when the window
// was closed any other way. Neither button is the default or the cancel
// button: Enter in a box moves on to the next field as Tab does, and
// Escape does not close the window.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

class ComparisonDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Rows = 5;

    explicit ComparisonDialog(QWidget *parent = nullptr);

    QLabel *lblDefine() const { return m_define; }
    QLineEdit *txtValue() const { return m_value; }
    QLabel *lblCompany(int i) const { return m_names[i]; }
    QLineEdit *txtCompany(int i) const { return m_texts[i]; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

    // Row i shows name i ("&" shown as itself, cut to 23 characters) with
    // its box enabled for a name that is not empty; the rows after the last
    // name are blanked and disabled.
    void setVntNames(const QStringList &names);
    // Box i takes text i; boxes the list does not reach keep their texts.
    void setVntDefine(const QStringList &texts);
    // The five boxes' texts, disabled boxes included.
    QStringList vntDefine() const;

    QString result() const { return m_result; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setRowEnabled(int i, bool enabled);

    QLabel *m_define = nullptr;
    QLineEdit *m_value = nullptr;
    QLabel *m_names[Rows] = {};
    QLineEdit *m_texts[Rows] = {};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_result;
};
