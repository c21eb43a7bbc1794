// The window origin of a check on GNOME Shell's Wayland session, through the program's extension:
// while no window changed (the answer kept), and after a window moved (the service's signal,
// then one call), against a stand-in for the service with ten windows on a private bus.
//   build/bench/ShellExtensionWindowsBench
#include "Platform/Accessibility/GnomeShell/ShellExtensionWindows.h"
#include "Platform/Workspace/GnomeShell/ShellExtension.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Platform;

namespace {

using ServiceWindow = ShellExtensionWindows::Window;

const QString path = QLatin1String(ShellExtension::servicePath);
const QString interface = QLatin1String(ShellExtension::serviceInterface);

class StandInService final : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        if (message.interface() != interface || message.member() != u"GetWindows")
            return false;
        return connection.send(message.createReply(QVariant::fromValue(windows)));
    }
    QList<ServiceWindow> windows;
};

struct Session {
    QProcess daemon;
    QString address;
    QThread serving;
    StandInService service;
    QDBusConnection shell{QString()};
};
Session *session = nullptr;

void moved() {
    QDBusMessage message = QDBusMessage::createSignal(path, interface, QStringLiteral("WindowChanged"));
    message.setArguments({quint64(3), QStringLiteral("position")});
    session->shell.send(message);
}

void BM_WindowOriginKept(benchmark::State &state) {
    ShellExtensionWindows windows(QDBusConnection::connectToBus(session->address, QStringLiteral("program")));
    const AccessibleToplevel toplevel{.title = QStringLiteral("Window 3"), .toolkit = ToolkitFamily::gtk3};
    for (auto _ : state)
        benchmark::DoNotOptimize(windows.windowOrigin(1003, toplevel));
}
BENCHMARK(BM_WindowOriginKept)->Unit(benchmark::kMicrosecond);

void BM_WindowOriginAfterAMove(benchmark::State &state) {
    ShellExtensionWindows windows(QDBusConnection::connectToBus(session->address, QStringLiteral("program")));
    const AccessibleToplevel toplevel{.title = QStringLiteral("Window 3"), .toolkit = ToolkitFamily::gtk3};
    int changes = 0;
    QObject::connect(&windows, &ShellExtensionWindows::windowChanged, [&] { ++changes; });
    for (auto _ : state) {
        state.PauseTiming();
        const int before = changes;
        moved();
        while (changes == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        state.ResumeTiming();
        benchmark::DoNotOptimize(windows.windowOrigin(1003, toplevel));
    }
}
BENCHMARK(BM_WindowOriginAfterAMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    qDBusRegisterMetaType<ServiceWindow>();
    qDBusRegisterMetaType<QList<ServiceWindow>>();
    Session bus;
    session = &bus;
    bus.daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                      QStringLiteral("--print-address=1")});
    if (!bus.daemon.waitForReadyRead(10000)) {
        std::fprintf(stderr, "dbus-daemon did not start\n");
        return 1;
    }
    bus.address = QString::fromLatin1(bus.daemon.readLine().trimmed());
    bus.shell = QDBusConnection::connectToBus(bus.address, QStringLiteral("shell"));
    for (int index = 0; index < 10; ++index)
        bus.service.windows.append({quint64(index), pid_t(1000 + index), QStringLiteral("Window %1").arg(index),
                                    index == 3, true, QRect(100 + index, 80, 600, 400), QRect(74 + index, 54, 652, 452),
                                    QRect(100 + index, 80, 600, 400)});
    bus.serving.start();
    bus.service.moveToThread(&bus.serving);
    bus.shell.registerVirtualObject(path, &bus.service);
    // The shell's own connection holds the service's name, as in a session.
    bus.shell.registerService(QStringLiteral("org.gnome.Shell"));
    bus.shell.registerService(QLatin1String(ShellExtension::serviceName));
    const int result = runBenchmarks(argc, argv);
    bus.shell.unregisterObject(path);
    QDBusConnection::disconnectFromBus(QStringLiteral("shell"));
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    bus.serving.quit();
    bus.serving.wait();
    bus.daemon.terminate();
    bus.daemon.waitForFinished(5000);
    return result;
}
