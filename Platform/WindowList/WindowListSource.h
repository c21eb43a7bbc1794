#pragma once

#include <QList>
#include <QVariantMap>

#include <memory>

// Where the descriptions of the windows on screen come from (keys: WindowInfoKey).
class WindowListSource {
public:
    virtual ~WindowListSource() = default;

    // The windows on screen, front to back, desktop windows left out; read anew on each call.
    virtual QList<QVariantMap> copyWindowInfo() = 0;

    // The installed source; X11 until another is installed. Any thread.
    static std::shared_ptr<WindowListSource> shared();
    // Installs source and returns the one it replaces.
    static std::shared_ptr<WindowListSource> exchangeShared(std::shared_ptr<WindowListSource> source);
};
