#pragma once

// QtDocumentPrompts: the program's answers to the current-company
// document's questions (DocumentPrompts): message boxes, file choices and
// the printer dialog owned by the main window, the company open, save and
// delete windows, and QProcess for the mail program.

#include "DocumentPrompts.h"

#include <functional>
#include <memory>

class ZRDRegistry;
class QWidget;
class zrdLoader;

// The program's prompts: windows owned by the given main window (which may
// be null). The company list of the database roads reads the loader.
class QtDocumentPrompts : public DocumentPrompts
{
public:
    QtDocumentPrompts(QWidget *owner, std::shared_ptr<zrdLoader> loader);

    void setOwner(QWidget *owner) { m_owner = owner; }
    // Where windows keep their position (the notes window); none: centred.
    void setSettings(std::function<ZRDRegistry *()> settings) { m_settings = std::move(settings); }

    int messageBox(const QString &text, int type, const QString &caption) override;
    bool companyDialog(CompanyDialogMode mode, bool severalAtOnce, const QString &currentFile,
                       int maxChoices, ZRDCompany *company, QStringList &ids, QStringList &files,
                       bool startPageChoice) override;
    bool editNotes(const QString &title, QString &notes, bool &changed) override;
    bool selectPrinter(QPrinter &printer, int &copies) override;
    StartResult startProgram(const QString &program, const QStringList &arguments) override;
    bool askText(const QString &prompt, const QString &caption, QString &text) override;

private:
    QWidget *m_owner = nullptr;
    std::shared_ptr<zrdLoader> m_loader;
    std::function<ZRDRegistry *()> m_settings;
};
