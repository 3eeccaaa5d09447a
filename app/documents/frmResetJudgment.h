#pragma once

// frmResetJudgment: the window of Options > Reset Judgment. Check boxes
// name the forms whose judgements start again from their defaults; in the
// comparison view only the comparison's selections and the two portfolio
// graphs can be chosen, in any other view everything but the comparison's
// selections. Reset asks first; the chosen view kinds are then read from
// chosenKinds() in the order check list, graph, analysis, stock report,
// comparison, portfolio guide graph, review graph.

#include <QDialog>
#include <QVector>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class frmResetJudgment : public QDialog
{
    Q_OBJECT

public:
    static constexpr int helpTopic = 16170;
    // The view kind of each box, by box index 0 to 6.
    static constexpr int boxKinds[7] = {2, 3, 4, 5, 8, 24, 28};

    explicit frmResetJudgment(QWidget *owner = nullptr);

    void setTexts(const QString &caption, const QString &companyLabel, const QString &comparisonLabel,
                  const QString &resetCaption, const QString &cancelCaption, const QString &question);
    void setAsk(std::function<int(const QString &text)> ask) { m_ask = std::move(ask); }
    void setHelpHandler(std::function<void(int)> handler) { m_help = std::move(handler); }

    // Enables the boxes for the view on screen (8: the comparison).
    void prepare(int currentView);
    // Shows the window modally; true when Reset was confirmed.
    bool ResetJudgment(int currentView);
    // The view kinds of the checked boxes, box 0 first.
    QVector<int> chosenKinds() const;

    QCheckBox *box(int index) const { return m_boxes[index]; }
    QPushButton *resetButton() const { return m_reset; }

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void confirm();

    QCheckBox *m_boxes[7] = {};
    QLabel *m_companyLabel = nullptr;
    QLabel *m_comparisonLabel = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_question;
    bool m_confirmed = false;
    std::function<int(const QString &)> m_ask;
    std::function<void(int)> m_help;
};
