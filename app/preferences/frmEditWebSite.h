#pragma once

// The link editor: a link's group (one of the stored groups), its name (at
// most 50 characters) and its address (at most 255). OK is enabled only
// when a group is chosen and the name and the address, blanks around them
// removed, are not empty. F1 and Help open the editor's help.

#include <QDialog>

#include <functional>

class Localizer;
class QComboBox;
class QLineEdit;
class QPushButton;
class zrdLoader;

class frmEditWebSite : public QDialog
{
    Q_OBJECT

public:
    explicit frmEditWebSite(QWidget *parent = nullptr);

    void setHelp(std::function<void()> help) { m_help = std::move(help); }

    // Shows the editor modally (captions for adding or editing); after OK
    // the group, name and address receive the choices (texts trimmed) and
    // the result is true. After Cancel nothing changes.
    bool EditWebSite(bool adding, const Localizer *strings, zrdLoader &loader, qint32 &groupId, QString &name,
                     QString &address);

    QComboBox *cmbGroup() const { return m_group; }
    QLineEdit *txtName() const { return m_name; }
    QLineEdit *txtURL() const { return m_url; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateOKButton();

    std::function<void()> m_help;
    QComboBox *m_group = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_url = nullptr;
    QPushButton *m_helpButton = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
