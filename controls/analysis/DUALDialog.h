#pragma once

// The two-value judgement dialog of the analysis page: the average high and
// low price-earnings ratios together, each with its own Reset button. A box
// the user did not edit gives back the very value it was filled with, so
// OK without editing reports no change; Cancel, Esc and the close box give
// back the values handed in and report no change.

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

class DUALDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DUALDialog(QWidget *parent = nullptr);
    ~DUALDialog() override;

    void sngJudgment(const QString &strCaption, float sngHigh, float sngResetHigh, float sngLow, float sngResetLow,
                     const QString &strPrefix, const QString &strFormat, bool blnNegative, bool &blnChanged,
                     float &sngNewHigh, float &sngNewLow, int intItem);

    // Fills the dialog without showing it (tests and callers that show it
    // themselves); then exec() and read the results.
    void prepare(const QString &strCaption, float sngHigh, float sngResetHigh, float sngLow, float sngResetLow,
                 const QString &strPrefix, const QString &strFormat, bool blnNegative, int intItem);
    float newHigh() const { return m_new[0]; }
    float newLow() const { return m_new[1]; }
    bool changed() const { return m_new[0] != m_old[0] || m_new[1] != m_old[1]; }
    QLineEdit *valueBox(int index) const { return m_box[size_t(index)]; }
    QPushButton *resetButton(int index) const { return m_reset[size_t(index)]; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    int firstBox() const { return m_firstBox; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fill(int index, float value);
    void confirm();

    std::array<QLineEdit *, 2> m_box{};
    std::array<QPushButton *, 2> m_reset{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    std::array<float, 2> m_old{};
    std::array<float, 2> m_resetValue{};
    std::array<float, 2> m_new{};
    std::array<float, 2> m_filledValue{};
    std::array<QString, 2> m_filledText;
    QString m_prefix;
    QString m_format;
    bool m_negative = false;
    int m_firstBox = 1;
};
