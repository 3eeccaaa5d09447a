#pragma once

// The preferred-procedure calculator: projects a company's EPS five years
// ahead from a start revenue, its growth, the pre-tax margin, the tax rate,
// the preferred dividends and the number of shares, each taken by default
// from the company's history and judgements; shows the yearly figures behind
// the field that has the focus, where the latest five tax rates and margins
// can be struck out; and, when the user accepts, writes the projection into
// the company's growth rates and graph lines. The host shows it in a modal
// window, hands it the company (its own object, not a copy) and answers its
// requests to close (UnloadRequest: -1 Cancel, 0 OK, 1 Apply) and for help.
//
// The layout is the calculator's fixed design, scaled up as a whole when
// the desktop's type would not fit its captions.

#include "PrefProcModel.h"
#include "clsToolTip.h"
#include "FieldMenu.h"

#include <QVariantMap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class ZRDPrefProcedure : public QWidget
{
    Q_OBJECT

public:
    explicit ZRDPrefProcedure(QWidget *parent = nullptr);
    ~ZRDPrefProcedure() override;

    PrefProcModel &model() { return m_model; }

    // --- Published members ---------------------------------------------------------
    // Lets go of the company (as setting none): the yearly panel empties,
    // the inputs keep their values.
    void Clear() { setObjCompanyData(nullptr); }
    QString Caption() const { return m_model.Caption; }
    void setCaption(const QString &caption);
    // The calculator's copy of the company with its judgement written in
    // (the object handed over is never written); null without one.
    ZRDCompanyPtr objCompanyData() { return m_model.objCompanyData(); }
    void setObjCompanyData(const ZRDCompanyPtr &company);
    // The default sales growth: 0 mid point, otherwise least squares. Set
    // after the company.
    void setEnumDefaultMethod(int method);
    int ProgramPlatform() const { return m_model.ProgramPlatform; }
    // 1 the sibling edition (its texts, no currency symbol, five years in
    // the panel); any other value the main edition's texts.
    void setProgramPlatform(int edition);
    // Captions and values shown again.
    void Refresh() { showRoutine(); }

    // The stored properties the host keeps with its form, by name.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- For the host and the tests -----------------------------------------------------
    QLineEdit *field(int id) const;
    QLabel *fieldLabel(int id) const;
    QPushButton *resetButton(int id) const;
    QPushButton *cmdCalculate() const { return m_calculate; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdApply() const { return m_apply; }
    QPushButton *cmdCancel() const { return m_cancel; }
    QPushButton *cmdHelp() const { return m_help; }
    QLabel *lblYearlyValues() const { return m_yearlyCaption; }
    QLabel *lblYear(int i) const { return m_years[i]; }
    QLabel *lblValue(int i) const { return m_values[i]; }
    QGroupBox *fraValues() const { return m_fraValues; }
    bool toolTipVisible() const;
    QString toolTipText() const;
    QLabel *moreHelpLink() const { return m_tipParts.link; }
    // The menus run through this (a test picks an entry); the desktop's
    // pop-up by default.
    using MenuRunner = std::function<QAction *(QMenu &, const QPoint &)>;
    void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    // How the calculator shows its messages (text, title).
    using MessageBoxHook = std::function<void(const QString &text, const QString &title)>;
    void setMessageBox(MessageBoxHook hook) { m_messageBox = std::move(hook); }

    // Commands as the buttons and menus run them.
    void Calculate();
    void ClickOK();
    void ResetField(int id);
    void ToggleValueStrikeOut(int row);
    // The edit menu of a field and the pop-up of a label or button, as a
    // right click opens them.
    void ShowEditPopupMenu(int id);
    void ShowLabelPopupMenu(int id);

signals:
    void UnloadRequest(int nUnloadMode);
    void AssistantRequest(int ID, const QString &sAssistantMsg);
    void MoreHelp(int idMoreHelp);
    void propertyChanged(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Row
    {
        int id;
        QLabel *label = nullptr;
        QLineEdit *box = nullptr;
        QPushButton *reset = nullptr;
    };

    void buildControls();
    void layoutControls();
    void applyLocalizer();
    void showRoutine();
    void DisplayValues();
    void EnableCommitButtons();
    void ShowYearlyValues();
    void showSeriesRow(int row);
    int idOfBox(const QObject *box) const;
    // The field's leave step: a changed text cleaned and stored; a text that
    // is no number, or a figure too large, is refused: the stored value
    // shows again, the user is told why and the focus comes back to the
    // field (as in every data-entry window). False when refused.
    bool leaveField(int id);
    bool leaveFocusedField();
    // Whether a refusal is still to be told: the commands wait for it.
    bool refusalPending() const { return !m_refusedBox.isNull(); }
    void putFieldText(int id, double value, const QString &format);
    void showMessage(const QString &text);

    // Menus.
    QAction *runMenu(QMenu &menu);
    void showFieldPopup(QWidget *source, int fieldId, int actionCaption, bool actionVisible, int action,
                        int helpId, bool checked, std::function<void()> onAction);
    void showStartValueMenu(int id);
    void ShowToolTip(int helpId);
    void HideToolTip();

    PrefProcModel m_model;
    std::array<Row, 9> m_rows;
    QGroupBox *m_fraValues = nullptr;
    QGroupBox *m_fraResult = nullptr;
    QGroupBox *m_fraYrValues = nullptr;
    QLabel *m_yearlyCaption = nullptr;
    std::array<QLabel *, 10> m_years{};
    std::array<QLabel *, 10> m_values{};
    QPushButton *m_calculate = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;

    clsToolTip m_tip;
    clsToolTipBox m_tipParts;

    MenuRunner m_menuRunner;
    MessageBoxHook m_messageBox;
    double m_scale = 1; // the design's twips times this
    float PointerX = 0; // twips in the control
    float PointerY = 0;
    int m_resetTarget = idStartRevenue;
    bool m_filling = false;
    // The field whose entry was refused, until the user has been told why.
    QPointer<QLineEdit> m_refusedBox;
};
