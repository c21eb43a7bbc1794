#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusServiceWatcher;

namespace Platform {

// Loads our KWin script into the KWin on the bus (org.kde.kwin.Scripting: loadScript, then
// start) and unloads it again when it goes. A KWin that comes again (a restart) gets it once
// more; a KWin that refuses it is not asked again, so nothing loops. The script leaves KWin when
// the application's event loop ends or the loader goes, whichever comes first. Main thread.
class KWinScriptLoader : public QObject {
    Q_OBJECT
public:
    static constexpr char kwinService[] = "org.kde.KWin";
    // The script's text goes to `scriptPath` (the user's data folder) when it is loaded, under
    // the name `pluginName` in KWin.
    KWinScriptLoader(QDBusConnection bus, QString scriptPath, QString pluginName, QByteArray script,
                     QObject *parent = nullptr);
    // Unloads the script from the KWin that has it.
    ~KWinScriptLoader() override;

    // Loads it into the KWin that owns its name now.
    void load();
    // Takes it out of KWin again (waiting for KWin's answer) and loads it into no later KWin.
    void unload();
    // The unique name of the connection that owns KWin's name, or empty.
    QString kwinOwner() const { return m_owner; }

Q_SIGNALS:
    // KWin's name has another owner (empty: none): what it knew of windows is gone.
    void kwinChanged(const QString &owner);
    void loaded();
    void failed(const QString &why);

private:
    void ownerChanged(const QString &owner);
    void fail(const QString &why);
    void start();

    QDBusConnection m_bus;
    QString m_scriptPath;
    QString m_pluginName;
    QByteArray m_script;
    QDBusServiceWatcher *m_watcher = nullptr;
    QString m_owner;
    // load() was called: a KWin that comes gets the script.
    bool m_wanted = false;
    bool m_loaded = false;
    bool m_refused = false;
};

}  // namespace Platform
