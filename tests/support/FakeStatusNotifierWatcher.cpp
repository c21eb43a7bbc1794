#include "support/FakeStatusNotifierWatcher.h"

#include "support/ChildProcess.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <cstdio>

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");

void reportWatcherLine(const QByteArray &line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// Answers the watcher's methods and properties by hand, so that it needs no generated code.
class WatcherObject final : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override {
        return QStringLiteral(
            "<interface name=\"org.kde.StatusNotifierWatcher\">"
            "<method name=\"RegisterStatusNotifierItem\"><arg type=\"s\" direction=\"in\"/></method>"
            "<method name=\"RegisterStatusNotifierHost\"><arg type=\"s\" direction=\"in\"/></method>"
            "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
            "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
            "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        const QString member = message.member();
        if (member == QLatin1String("RegisterStatusNotifierItem")) {
            QString item = message.arguments().value(0).toString();
            // An item may register by its path alone: then its service is the sender.
            if (item.startsWith(u'/'))
                item = message.service();
            m_items << item;
            reportWatcherLine("item " + item.toUtf8());
            connection.send(message.createReply());
            connection.send(QDBusMessage::createSignal(QStringLiteral("/StatusNotifierWatcher"), watcherInterface,
                                                       QStringLiteral("StatusNotifierItemRegistered"))
                            << item);
            return true;
        }
        if (member == QLatin1String("RegisterStatusNotifierHost")) {
            connection.send(message.createReply());
            return true;
        }
        if (member == QLatin1String("Get")) {
            connection.send(message.createReply(
                QVariant::fromValue(QDBusVariant(property(message.arguments().value(1).toString())))));
            return true;
        }
        if (member == QLatin1String("GetAll")) {
            QVariantMap all;
            for (const char *name :
                 {"RegisteredStatusNotifierItems", "IsStatusNotifierHostRegistered", "ProtocolVersion"})
                all.insert(QString::fromLatin1(name), property(QString::fromLatin1(name)));
            connection.send(message.createReply(all));
            return true;
        }
        return false;
    }

private:
    QVariant property(const QString &name) const {
        if (name == QLatin1String("IsStatusNotifierHostRegistered"))
            return true;
        if (name == QLatin1String("ProtocolVersion"))
            return 0;
        return m_items;
    }

    QStringList m_items;
};

const bool watcherRegistered =
    TestSupport::registerChildMode(QStringLiteral("status-notifier-watcher"), [](const QStringList &) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        WatcherObject watcher;
        if (!bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher) ||
            !bus.registerService(watcherService))
            return 1;
        reportWatcherLine("ready");
        return QCoreApplication::exec();
    });

}  // namespace

namespace TestSupport {

FakeStatusNotifierWatcher::~FakeStatusNotifierWatcher() { stopProcess(m_process); }

bool FakeStatusNotifierWatcher::start(int timeoutMs) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("status-notifier-watcher")});
    return waitFor(
        [this] {
            readReports();
            return m_ready;
        },
        timeoutMs);
}

QString FakeStatusNotifierWatcher::waitForItem(int timeoutMs) {
    waitFor(
        [this] {
            readReports();
            return !m_item.isEmpty();
        },
        timeoutMs);
    return m_item;
}

void FakeStatusNotifierWatcher::readReports() {
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line == "ready")
            m_ready = true;
        else if (line.startsWith("item ") && m_item.isEmpty())
            m_item = QString::fromUtf8(line.mid(5));
    }
}

}  // namespace TestSupport
