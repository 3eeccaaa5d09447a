#pragma once

// The price file field-order window: the seven field codes on the left,
// the order being edited on the right (first column first), with Add,
// Remove, Clear, Defaults, Up and Down. OK stores the order in the setting
// "PriceConfigOrder" only when it holds symbol, price and date once each;
// a field other than the filler can be chosen once. Cancel and Esc store
// nothing. The window's place is kept under window kind 17.

#include <QDialog>

#include <functional>

class Localizer;
class ZRDRegistry;
class QListWidget;
class QPushButton;

class frmPriceConfig : public QDialog
{
    Q_OBJECT

public:
    // Message boxes go through message (text, type flags) -> button code;
    // unset: the program's message box.
    using MessageFunction = std::function<qint32(QWidget *owner, const QString &text, qint32 type)>;

    frmPriceConfig(Localizer &localizer, ZRDRegistry &settings, QWidget *parent = nullptr,
                   MessageFunction message = {});

    // Fills the window from the settings and shows it modally.
    void Me_Load();
    // Fills the window without showing it (tests, Me_Load).
    void prepare();

    // The codes of the selected list, top first ("1|2|3").
    QString orderText() const;

    QListWidget *lstFields() const { return m_fields; }
    QListWidget *lstSelected() const { return m_selected; }
    QPushButton *button(const QString &objectName) const;

    void FillAvailableFields();
    void LoadFieldOrder();
    void SetDefaultFields();
    void UpdateButtons();

    void addField();
    void removeField();
    void moveField(int step);
    void clearFields();
    // True when the order was stored and the window closes.
    bool storeOrder();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    qint32 ask(const QString &text, qint32 type);
    void storePlace();

    Localizer &m_localizer;
    ZRDRegistry &m_settings;
    MessageFunction m_message;
    QListWidget *m_fields = nullptr;
    QListWidget *m_selected = nullptr;
    bool m_placeStored = false;

public:
    std::function<void(qint32 topic)> showHelp;
};
