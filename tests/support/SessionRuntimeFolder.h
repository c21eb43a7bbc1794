#pragma once

#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A private desktop's runtime folder (XDG_RUNTIME_DIR), gone with the object together with what
// its programs made there: a program that runs with it in its environment and outlived the
// session (what the session bus started on demand, the document portal with its mount in the
// folder) is waited for, ended when it stays, and its mount detached.
class SessionRuntimeFolder {
public:
    SessionRuntimeFolder();
    ~SessionRuntimeFolder();
    SessionRuntimeFolder(const SessionRuntimeFolder &) = delete;
    SessionRuntimeFolder &operator=(const SessionRuntimeFolder &) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

}  // namespace TestSupport
