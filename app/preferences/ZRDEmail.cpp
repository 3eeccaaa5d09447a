/*
 * Carries one message from the setters to the mail program and records how far it got. SendEmail
 * moves the status on as it goes, and each failure leaves through fail, which sets code, status 5
 * and text together. Set the message before the call and read the outcome after it.
 */
#include "ZRDEmail.h"

#include "MailHandOver.h"

#include <QFileInfo>

namespace {

constexpr qint16 failureCode = 2;
constexpr qint16 logonFailureCode = 3;
constexpr qint16 attachmentNotFoundCode = 11;

} // namespace

ZRDEmail::ZRDEmail(DocumentPrompts &prompts)
    : m_prompts(prompts)
{
}

void ZRDEmail::fail(qint16 code, const char *text)
{
    m_result = code;
    m_status = 5;
    m_statusText = QString::fromLatin1(text);
}

void ZRDEmail::SendEmail()
{
    m_status = 1;
    // Only a file that is there and is a plain file goes with the message.
    if (!m_attachment.isEmpty()) {
        const QFileInfo file(m_attachment);
        // isFile follows a link to its target, so links are tested apart: one to a readable plain
        // file still ends with 11.
        if (!file.exists() || !file.isFile() || file.isSymLink() || !file.isReadable()) {
            fail(attachmentNotFoundCode, "Error Result of Send Mail");
            return;
        }
    }
    m_status = 2;
    // An absolute path holds whatever working directory the mail program has.
    const DocumentPrompts::StartResult started =
        MailHandOver::start(m_prompts, m_subject, m_body, m_attachment.isEmpty() ? QString()
                                                                                 : QFileInfo(m_attachment).absoluteFilePath());
    switch (started) {
    case DocumentPrompts::StartResult::Missing:
        fail(logonFailureCode, "Error result of logging on");
        return;
    case DocumentPrompts::StartResult::Failed:
        m_status = 3;
        fail(failureCode, "Error Result of Send Mail");
        return;
    case DocumentPrompts::StartResult::Started:
        break;
    }
    m_status = 3;
    m_result = 0;
    m_status = 4;
    m_statusText = QStringLiteral("Successful");
}
