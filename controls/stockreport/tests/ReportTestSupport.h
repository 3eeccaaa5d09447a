#pragma once

// A scripted prompter and a small string table for the report's command
// and prompt tests.

#include "Localizer.h"
#include "ReportPrompts.h"
#include "ZRDClock.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <optional>

// Fixes "today" at 17 Dec 2026 for the life of the object.
struct FixedToday
{
    explicit FixedToday(QTime time = QTime(10, 30)) { ZRDClock::setFixed(QDateTime(QDate(2026, 12, 17), time)); }
    ~FixedToday() { ZRDClock::reset(); }
};

// Answers the dialogs from a queue: a text is typed and confirmed, nullopt
// is Cancel. Running out of answers counts as Cancel (a prompt that keeps
// asking then ends instead of hanging the test).
class ScriptedPrompter : public IReportPrompter
{
public:
    struct Call
    {
        QString caption;
        QString shown;
        bool numeric = false;
        bool allowNull = false;
        int maxLength = 0;
    };

    // (confirmed, text): confirmed false is Cancel.
    std::deque<std::pair<bool, QString>> answers;
    QVector<Call> calls;
    int beeps = 0;

    void answer(const std::optional<QString> &text) { answers.emplace_back(text.has_value(), text.value_or(QString())); }

    std::optional<QString> strJudgment(const QString &strCaption, const QString &strValue, bool blnNum,
                                       bool blnAllowNull, int nMaxLength) override
    {
        calls.append({strCaption, strValue, blnNum, blnAllowNull, nMaxLength});
        return next();
    }
    std::optional<QString> strExplanation(const QString &strOldValue, const QString &strCaption) override
    {
        calls.append({strCaption, strOldValue, false, true, 0});
        return next();
    }
    void beep() override { ++beeps; }

private:
    std::optional<QString> next()
    {
        if (answers.empty())
            return std::nullopt;
        const auto [confirmed, text] = answers.front();
        answers.pop_front();
        if (!confirmed)
            return std::nullopt;
        return text;
    }
};

// The menu texts under their numbers, and choice lists for items 1a (A|B|C),
// 5a (Yes|No), 7a (One) and, to show they are never used, 2h and 3d.
class TestStrings
{
public:
    TestStrings()
    {
        const QString path = m_dir.filePath(QStringLiteral("strings.tsv"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("2001\tExplain 0a\n2002\tExplain 1j\n2003\tEnter 7b\n2004\tEnter 8b\n2005\tEnter 8c\n"
                       "2006\tEnter 8d\n2007\tEnter 8h\n2100\tHighlight\n2101\tFractions\n2102\tChoices\n"
                       "2103\tClear\n2104\tType\n2105\tClear row\n2106\tAssistant\n2107\tWhat's This?\n"
                       "10540\tEnter 8g\n"
                       "1101\tA|B|C\n1501\tYes|No\n1701\tOne\n1208\tX|Y\n1304\tP|Q\n");
            file.close();
        }
        m_strings = std::make_unique<Localizer>(path);
    }
    const Localizer *get() const { return m_strings.get(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Localizer> m_strings;
};
