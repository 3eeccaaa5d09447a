#pragma once

// Runs a piece of a test as an ordinary user, whom file modes bind: in a
// forked child that drops to the user "nobody" when the tests run as the
// super-user (as CI does), or as the user running them otherwise. Files the
// work needs are handed over with giveTo() first.

#include "ChildWork.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0) {
            m_uid = ::geteuid();
            m_gid = ::getegid();
            m_ready = true;
            return;
        }
        if (const passwd *nobody = ::getpwnam("nobody")) {
            m_uid = nobody->pw_uid;
            m_gid = nobody->pw_gid;
            m_ready = m_uid != 0;
        }
    }
    // False when there is no ordinary user to be (the test then skips).
    bool ready() const { return m_ready; }

    // Makes the user the owner of path and of everything under it.
    bool giveTo(const QString &path) const
    {
        if (!own(path))
            return false;
        QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            if (!own(it.next()))
                return false;
        }
        return true;
    }

    // The text the work returns, run as the user; nothing when the child
    // could not become the user or did not end cleanly.
    std::optional<std::string> run(const std::function<std::string()> &work) const
    {
        if (!m_ready)
            return std::nullopt;
        const uid_t uid = m_uid;
        const gid_t gid = m_gid;
        return runInChild(
            [uid, gid] {
                return ::geteuid() != 0
                       || (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && ::getuid() != 0);
            },
            work);
    }

private:
    bool own(const QString &path) const
    {
        if (::geteuid() != 0)
            return true; // already the user's own
        return ::lchown(QFile::encodeName(path).constData(), m_uid, m_gid) == 0;
    }

    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_ready = false;
};
