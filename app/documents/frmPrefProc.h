#pragma once

// frmPrefProc: the modal window around the preferred-procedure calculator.
// It keeps whether the user accepted the calculation: OK accepts and closes
// the window, Apply accepts and keeps it open, Cancel (also Esc and the
// window's close box) does not accept and closes it. Help requests go to
// the help handler.

#include <QDialog>

#include <functional>

class ZRDPrefProcedure;

class frmPrefProc : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrefProc(QWidget *parent = nullptr);
    ~frmPrefProc() override;

    ZRDPrefProcedure *zrdPrefProc() const { return m_control; }
    // The last answer: true after OK or Apply, false before any and after
    // Cancel.
    bool isAccepted() const { return m_accepted; }
    void setHelpHandler(std::function<void(int topic)> handler) { m_help = std::move(handler); }

protected:
    void reject() override;

private:
    void unloadRequest(int mode);

    ZRDPrefProcedure *m_control = nullptr;
    std::function<void(int)> m_help;
    bool m_accepted = false;
};
