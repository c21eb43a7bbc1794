#include "support/XvfbSession.h"

#include "support/ChildProcess.h"
#include "support/TimeBudget.h"
#include "support/XvfbStart.h"

#include <QDeadlineTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace TestSupport {

namespace {
// Windows mapped while the manager starts up may stay unmanaged, so the children start once
// it has announced itself on the root window.
bool waitForWindowManager(const QString &display) {
    xcb_connection_t *connection = xcb_connect(display.toLatin1().constData(), nullptr);
    const auto free = [](void *pointer) { std::free(pointer); };
    bool announced = false;
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(free)> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 24, "_NET_SUPPORTING_WM_CHECK"), nullptr),
            free);
        const QDeadlineTimer deadline(timeBudget(30000));
        while (atom && !announced && !deadline.hasExpired()) {
            const std::unique_ptr<xcb_get_property_reply_t, decltype(free)> property(
                xcb_get_property_reply(
                    connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
                free);
            announced = property && xcb_get_property_value_length(property.get()) == 4;
            if (!announced)
                QThread::msleep(50);
        }
    }
    xcb_disconnect(connection);
    return announced;
}
}  // namespace

XvfbSession::~XvfbSession() {
    stopProcess(m_windowManager);
    stopProcess(m_server);
}

QString XvfbSession::start(const QProcessEnvironment &sessionEnvironment) {
    // What the programs say is dropped: a pipe nobody reads would stall them once full.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    const QString display = startXvfbAboveCompositorDisplays(
        m_server, {QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (display.isEmpty())
        return {};
    QProcessEnvironment environment = sessionEnvironment;
    environment.insert(QStringLiteral("DISPLAY"), display);
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.setStandardErrorFile(QProcess::nullDevice());
    if (m_windowManagerKind == WindowManager::kwin) {
        // Its configuration and caches stay out of the user's home.
        environment.insert(QStringLiteral("HOME"), m_windowManagerHome.path());
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.remove(QString::fromLatin1(name));
        m_windowManager.setProcessEnvironment(environment);
        m_windowManager.start(QStringLiteral("kwin_x11"), {QStringLiteral("--replace")});
    } else {
        m_windowManager.setProcessEnvironment(environment);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    }
    return m_windowManager.waitForStarted(timeBudget(5000)) && waitForWindowManager(display) ? display : QString();
}

}  // namespace TestSupport
