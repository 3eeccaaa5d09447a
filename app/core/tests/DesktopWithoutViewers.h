#pragma once

// A computer with no program for documents and web pages: the desktop's
// opener is there and finds none, as xdg-open does without a PDF viewer, a
// text viewer or a browser (it says so on its standard error and ends with
// 3). While alive, the program's documents, links and listings go to it.

#include "DesktopOpener.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class DesktopWithoutViewers
{
public:
    DesktopWithoutViewers()
    {
        QFile opener(m_bin.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_path);
        m_before = mdlKDFMisc::SetDesktopOpener(nullptr);
    }
    ~DesktopWithoutViewers()
    {
        qputenv("PATH", m_path);
        mdlKDFMisc::SetDesktopOpener(m_before);
    }
    DesktopWithoutViewers(const DesktopWithoutViewers &) = delete;
    DesktopWithoutViewers &operator=(const DesktopWithoutViewers &) = delete;

private:
    QTemporaryDir m_bin;
    QByteArray m_path = qgetenv("PATH");
    mdlKDFMisc::DesktopOpener m_before;
};
