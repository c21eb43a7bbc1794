#pragma once

#include <QString>
#include <QWebEngineProfile>

namespace Platform {

// A web engine profile of its own for one kind of web window: its own user agent, cookies and
// storage under $XDG_DATA_HOME/Orthova/WebViews/<name> (folder 0700). Its requests to the user's
// own LocalBackend carry that one's secret (impl/OwnBackendKeyInterceptor). The first profile
// made in a process starts the web engine. Main thread.
class WebProfile : public QWebEngineProfile {
    Q_OBJECT
public:
    WebProfile(const QString &name, const QString &userAgent, QObject *parent = nullptr);

    // Before the first profile: the engine's pages composite in Qt Quick's software renderer, as
    // they must where Qt has no OpenGL.
    static void compositeInSoftware();

    // Where the profile named `name` keeps its storage.
    static QString storageFolder(const QString &name);
};

}  // namespace Platform
