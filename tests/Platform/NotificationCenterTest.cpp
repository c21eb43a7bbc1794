#include "Platform/Notifications/NotificationCenter.h"
#include "support/RunTask.h"

#include <QThread>

#include <gmock/gmock.h>

#include <memory>
#include <thread>
#include <vector>

using namespace Platform;

TEST(NotificationCenter, ObserversGetOnlyTheirNoticesUntilTheirContextEnds) {
    NotificationCenter center;
    auto context = std::make_unique<QObject>();
    std::vector<QVariantMap> received;
    center.observe(QStringLiteral("Changed"), context.get(),
                   [&](const QVariantMap &info) { received.push_back(info); });

    center.post(QStringLiteral("Other"), {{QStringLiteral("n"), 1}});
    center.post(QStringLiteral("Changed"), {{QStringLiteral("n"), 2}});
    context.reset();
    center.post(QStringLiteral("Changed"), {{QStringLiteral("n"), 3}});

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].value(QStringLiteral("n")).toInt(), 2);
}

TEST(NotificationCenter, NoticePostedOnAnotherThreadArrivesOnTheObserversThread) {
    QObject context;
    QVariantMap received;
    bool onObserverThread = false;
    NotificationCenter::defaultCenter().observe(QStringLiteral("Posted"), &context, [&](const QVariantMap &info) {
        received = info;
        onObserverThread = QThread::currentThread() == context.thread();
    });

    std::thread([] {
        NotificationCenter::defaultCenter().post(QStringLiteral("Posted"),
                                                 {{QStringLiteral("from"), QStringLiteral("worker")}});
    }).join();

    ASSERT_TRUE(TestSupport::waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received.value(QStringLiteral("from")).toString(), QStringLiteral("worker"));
    EXPECT_TRUE(onObserverThread);
}
