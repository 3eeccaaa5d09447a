#pragma once

// CompanyCommands: the Options commands that rewrite the current company:
// Issue Share Split and Reset Judgment. Both take the company back from the
// view on screen first (so the view's unsaved work is not lost and its
// stale copy cannot later replace the result), change the company, mark it
// changed and hand it back to the views.

#include <QVector>

#include <memory>

class DocumentCommandHost;
class Localizer;
class ZRDCompany;

class CompanyCommands
{
public:
    CompanyCommands(std::shared_ptr<Localizer> localizer, DocumentCommandHost &host);

    // The menu command: the split window, then the split.
    void IssueShareSplit();
    // The split by a factor (old shares / new shares) dated today; nothing
    // for a factor of 0 or less, or without a company.
    void ApplyShareSplit(float factor);

    // The menu command: the reset window (at its stored place), then the
    // reset of the forms chosen there.
    void ShowResetJudgment();
    // Resets the forms of these view kinds (2, 3, 4, 5, 8, 24, 28) in that
    // order and reloads their views; the company is marked changed when
    // one of its forms was reset.
    void ApplyResetJudgment(const QVector<int> &kinds);
    // One form's judgement back to its defaults; false for a kind that
    // holds nothing in the company (8) or without a company.
    static bool ResetJudgment(ZRDCompany &company, int viewKind);

private:
    QString text(int id, const QString &fallback) const;

    std::shared_ptr<Localizer> m_localizer;
    DocumentCommandHost &m_host;
};
