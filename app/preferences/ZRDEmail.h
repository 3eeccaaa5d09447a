#pragma once

// ZRDEmail: hands one new message (subject, text and one attached file) to
// the user's mail program, which shows it with no recipient for the user
// to address and send, and reports how far it got:
//   status 0 nothing sent yet, 1 starting the mail program, 2 handing the
//   message over, 3 handed over, 4 done ("Successful"), 5 failed:
//   "Error result of logging on" (no mail program: the command xdg-email is
//   missing) or "Error Result of Send Mail" (it could not be started, or
//   the attachment is no readable file).
// result holds the code that decided: 0 on success, 3 no mail program, 2 a
// failed start, 11 an attachment that is no regular file.
//
// The mail program is started with an argument list, never a shell, and
// only an existing regular file is attached.

#include <QString>

class DocumentPrompts;

class ZRDEmail
{
public:
    explicit ZRDEmail(DocumentPrompts &prompts);

    void setBodyText(const QString &strBodyText) { m_body = strBodyText; }
    void setSubject(const QString &strSubject) { m_subject = strSubject; }
    void setAttachment(const QString &strAttachment) { m_attachment = strAttachment; }
    qint16 result() const { return m_result; }
    qint32 status() const { return m_status; }
    QString StatusText() const { return m_statusText; }

    void SendEmail();

private:
    void fail(qint16 code, const char *text);

    DocumentPrompts &m_prompts;
    QString m_subject;
    QString m_body;
    QString m_attachment;
    qint16 m_result = 0;
    qint32 m_status = 0;
    QString m_statusText;
};
