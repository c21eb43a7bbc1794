#include "Platform/Published/Published.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <gmock/gmock.h>

#include <memory>
#include <numeric>
#include <thread>
#include <vector>

using namespace Platform;

using testing::ElementsAre;

TEST(Published, DirectSubscriberGetsTheCurrentValueThenEachDistinctChange) {
    Published<int> published(1);
    QObject subscriber;
    std::vector<int> received;
    published.subscribe(&subscriber, [&](const int &value) { received.push_back(value); });
    EXPECT_THAT(received, ElementsAre(1));

    for (int value : {1, 2, 2, 3, 2})
        published.set(value);

    EXPECT_THAT(received, ElementsAre(1, 2, 3, 2));
    EXPECT_EQ(published.value(), 2);
}

TEST(Published, AChangesSubscriberGetsOnlyTheValuesSetAfterwards) {
    Published<int> published(1);
    QObject subscriber;
    std::vector<int> received;
    published.subscribeToChanges(&subscriber, [&](const int &value) { received.push_back(value); });
    EXPECT_TRUE(received.empty());

    for (int value : {1, 2, 2, 3})
        published.set(value);

    EXPECT_THAT(received, ElementsAre(2, 3));
}

TEST(Published, EveryAssignmentPublishesEqualValuesToo) {
    Published<int> published(1, Publication::everyAssignment);
    QObject subscriber;
    std::vector<int> received;
    published.subscribe(&subscriber, [&](const int &value) { received.push_back(value); });

    for (int value : {1, 2, 2})
        published.set(value);

    EXPECT_THAT(received, ElementsAre(1, 1, 2, 2));
}

TEST(Published, QueuedSubscriberGetsEachValueAsItWasSetAfterTheLoopTurns) {
    Published<QString> published(QStringLiteral("a"));
    QObject subscriber;
    QStringList received;
    published.subscribe(
        &subscriber, [&](const QString &value) { received << value; }, Delivery::Queued);
    published.set(QStringLiteral("b"));
    published.set(QStringLiteral("c"));
    EXPECT_TRUE(received.isEmpty());

    QCoreApplication::sendPostedEvents();

    EXPECT_THAT(received, ElementsAre("a", "b", "c"));
}

TEST(Published, SubscriptionEndsWithTheSubscriber) {
    Published<int> published(0);
    std::vector<int> direct;
    std::vector<int> queued;
    auto directSubscriber = std::make_unique<QObject>();
    auto queuedSubscriber = std::make_unique<QObject>();
    published.subscribe(directSubscriber.get(), [&](const int &value) { direct.push_back(value); });
    published.subscribe(
        queuedSubscriber.get(), [&](const int &value) { queued.push_back(value); }, Delivery::Queued);
    published.set(1);

    directSubscriber.reset();
    queuedSubscriber.reset();
    published.set(2);
    QCoreApplication::sendPostedEvents();

    EXPECT_THAT(direct, ElementsAre(0, 1));
    EXPECT_TRUE(queued.empty());
}

TEST(Published, ChangesFromAnotherThreadArriveInOrderOnTheSubscribersThread) {
    Published<int> published(0);
    QObject subscriber;
    std::vector<int> received;
    bool allOnSubscriberThread = true;
    published.subscribe(
        &subscriber,
        [&](const int &value) {
            received.push_back(value);
            allOnSubscriberThread &= QThread::currentThread() == subscriber.thread();
        },
        Delivery::Queued);

    std::thread([&] {
        for (int value = 1; value <= 100; ++value)
            published.set(value);
    }).join();

    ASSERT_TRUE(TestSupport::waitUntil([&] { return received.size() == 101; }));
    std::vector<int> expected(101);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(allOnSubscriberThread);
}
