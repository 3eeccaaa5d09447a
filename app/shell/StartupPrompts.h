#pragma once

// StartupPrompts: the questions the start-up asks before the main window
// exists. When the database cannot be opened the user chooses another
// database file, creates a new one, or quits; when the update script
// failed, the user may read its log. The program's windows answer them in
// normal use, tests put a script in their place.

#include <QString>

class QWidget;

class StartupPrompts
{
public:
    enum class DatabaseChoice { Quit, ChooseOther, CreateNew };

    virtual ~StartupPrompts() = default;

    // The database failed to open; message names the file and the cause.
    virtual DatabaseChoice databaseFailed(const QString &message) = 0;
    // A database file to open, or empty when the user cancelled.
    virtual QString chooseDatabase(const QString &startFolder) = 0;
    // The path of a new database file, or empty when the user cancelled.
    virtual QString chooseNewDatabase(const QString &startFolder) = 0;
    // The update script failed, or ran with lines passed over; message says
    // where its log is. True when the user asks to read the log (OK), false
    // for Cancel.
    virtual bool updateFailed(const QString &message) = 0;
};

// The program's message box and file dialogs.
class QtStartupPrompts : public StartupPrompts
{
public:
    explicit QtStartupPrompts(const QString &title) : m_title(title) {}

    DatabaseChoice databaseFailed(const QString &message) override;
    QString chooseDatabase(const QString &startFolder) override;
    QString chooseNewDatabase(const QString &startFolder) override;
    bool updateFailed(const QString &message) override;

private:
    QString m_title;
};
