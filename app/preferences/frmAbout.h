#pragma once

// The about window: the program's title and version, its makers, links to
// the publisher's support page and web site (opened in the browser as http
// or https only), and "System Info...", which shows what the system says
// of itself (no outside program is run). The link under the pointer is
// shown bold.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class ZRDRegistry;

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    // Opens a web address (checked by the caller's opener).
    using OpenAddress = std::function<void(const QString &address)>;
    // Shows the system facts, or a message when there are none.
    using ShowText = std::function<void(const QString &title, const QString &text)>;

    frmAbout(ZRDRegistry &settings, OpenAddress openAddress, ShowText showText = {}, QWidget *parent = nullptr);

    // The facts "System Info..." shows; empty when the system gives none.
    static QString SystemFacts();

    QLabel *titleLabel() const { return m_title; }
    QLabel *versionLabel() const { return m_version; }
    QLabel *supportLink() const { return m_email; }
    QLabel *webLink() const { return m_web; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *sysInfoButton() const { return m_sysInfo; }
    void StartSysInfo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setBold(QLabel *label, bool bold);

    ZRDRegistry &m_settings;
    OpenAddress m_open;
    ShowText m_show;
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_email = nullptr;
    QLabel *m_web = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_sysInfo = nullptr;
};
