#include "Orthova_for_Desktop/Utilities/CappedCollection.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/RunTask.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;
using namespace Orthova;

namespace {

using namespace std::chrono_literals;
using TestSupport::runToCompletion;

struct Item {
    QString key;
    int number = 0;
    QString id() const { return key; }
    bool operator==(const Item &) const = default;
};

QList<int> numbers(const QList<Item> &items) {
    QList<int> result;
    for (const Item &item : items)
        result << item.number;
    return result;
}

TEST(CappedCollection, KeepsTheNewestUpToItsCapacityAndAwaitsOnRemoveForTheOldest) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    QList<Item> removed;
    CappedCollection<Item> collection(10, [&](Item item) -> QCoro::Task<void> {
        co_await sleepFor(10ms);
        removed << item;
    });
    for (int number = 1; number <= 10; ++number)
        EXPECT_TRUE(collection.add({QString::number(number), number}).isReady());

    auto eleventh = collection.add({"11", 11});
    EXPECT_FALSE(eleventh.isReady());  // waits for onRemove
    clock->advance(10ms);
    EXPECT_TRUE(eleventh.isReady());

    EXPECT_EQ(numbers(collection.items()), QList<int>({11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(numbers(removed), QList<int>{1});
}

TEST(CappedCollection, SharedIDFindsAndRemovesTheNewerItem) {
    CappedCollection<std::shared_ptr<Item>> collection(10);
    runToCompletion(collection.add(std::make_shared<Item>(Item{"x", 1})));
    runToCompletion(collection.add(std::make_shared<Item>(Item{"y", 2})));
    runToCompletion(collection.add(std::make_shared<Item>(Item{"x", 3})));

    EXPECT_EQ(collection.firstWithID("x").value()->number, 3);
    EXPECT_FALSE(collection.firstWithID("z"));

    runToCompletion(collection.removeWithID("x"));
    EXPECT_EQ(collection.firstWithID("x").value()->number, 1);
    EXPECT_EQ(collection.items().size(), 2);
}

TEST(CappedCollection, RemovingNothingLeavesItemsAndSkipsOnRemove) {
    int calls = 0;
    CappedCollection<Item> collection(10, [&](Item) -> QCoro::Task<void> {
        ++calls;
        co_return;
    });
    runToCompletion(collection.add({"a", 1}));
    runToCompletion(collection.add({"b", 2}));

    runToCompletion(collection.removeAt(2));
    runToCompletion(collection.removeAt(-1));
    runToCompletion(collection.removeWithID("c"));
    EXPECT_EQ(numbers(collection.items()), QList<int>({2, 1}));
    EXPECT_EQ(calls, 0);

    runToCompletion(collection.removeAt(1));
    EXPECT_EQ(numbers(collection.items()), QList<int>{2});
    EXPECT_EQ(calls, 1);
}

}  // namespace
