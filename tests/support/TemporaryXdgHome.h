#pragma once

#include "support/ScopedEnvironmentVariable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// The same for a whole test program, for code that keeps shared state across tests:
//   const auto *const home = testing::AddGlobalTestEnvironment(new TemporaryXdgHomeForRun("XDG_CONFIG_HOME"));
// The variable keeps pointing at the folder to the end, so that nothing written while the
// program closes reaches the real one.
class TemporaryXdgHomeForRun : public testing::Environment {
public:
    explicit TemporaryXdgHomeForRun(const char *variable) : m_variable(variable) {}
    void SetUp() override { qputenv(m_variable, m_folder.path().toUtf8()); }

private:
    const char *m_variable;
    QTemporaryDir m_folder;
};
