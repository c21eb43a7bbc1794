#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

// Points XDG_CACHE_HOME at a fresh temporary folder while it lives.
class TemporaryCacheHome {
public:
    TemporaryCacheHome() : m_previous(qgetenv("XDG_CACHE_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("XDG_CACHE_HOME")) {
        qputenv("XDG_CACHE_HOME", m_folder.path().toUtf8());
    }
    ~TemporaryCacheHome() {
        if (m_hadPrevious)
            qputenv("XDG_CACHE_HOME", m_previous);
        else
            qunsetenv("XDG_CACHE_HOME");
    }
    TemporaryCacheHome(const TemporaryCacheHome &) = delete;
    TemporaryCacheHome &operator=(const TemporaryCacheHome &) = delete;

    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
    bool m_hadPrevious;
};
