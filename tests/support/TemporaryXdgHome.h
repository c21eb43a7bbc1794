#pragma once

#include "support/ScopedEnvironmentVariable.h"

#include <QTemporaryDir>

// Points an XDG folder variable ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", ...) at a fresh
// temporary folder while it lives.
class TemporaryXdgHome {
public:
    explicit TemporaryXdgHome(const char *variable) : m_variable(variable, m_folder.path().toUtf8()) {}

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    ScopedEnvironmentVariable m_variable;
};
