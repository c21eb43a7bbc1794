#pragma once

// An xdg-open for a program's PATH that writes down each address the program hands to the
// desktop's opener, one a line, and opens nothing: a test takes a page from there as the user's
// browser would get it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class RecordingOpener {
public:
    RecordingOpener() {
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.opened\"\n");
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
    }

    // That PATH with this opener first.
    QByteArray pathBefore(const QByteArray &path) const { return m_folder.path().toLocal8Bit() + ':' + path; }

    // The addresses handed over so far, oldest first.
    QStringList opened() const {
        QFile record(m_folder.filePath(QStringLiteral("xdg-open.opened")));
        if (!record.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_folder;
};
