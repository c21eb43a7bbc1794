#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QThread>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace Orthova {

// The identity of an item: item.id(), or item->id() for a pointer to one.
template <typename T>
decltype(auto) identityOf(const T &item) {
    if constexpr (requires { item->id(); })
        return item->id();
    else
        return item.id();
}

// Keeps the most recently added items, newest first, up to a capacity; adding beyond it drops
// the oldest. Confined to the thread that created it, like an actor: use it there only. The
// operations that await onRemove may let other calls run meanwhile, so they read positions
// only after their awaits. It must outlive the operations it has started.
template <typename T>
class CappedCollection {
public:
    using ID = std::remove_cvref_t<decltype(identityOf(std::declval<const T &>()))>;
    using OnRemove = std::function<QCoro::Task<void>(T)>;

    explicit CappedCollection(qsizetype capacity, OnRemove onRemove = {})
        : m_capacity(capacity), m_onRemove(std::move(onRemove)), m_thread(QThread::currentThread()) {}

    const QList<T> &items() const {
        assertConfined();
        return m_items;
    }
    qsizetype capacity() const { return m_capacity; }

    // Inserts item as the newest; past the capacity the oldest goes through removeAt.
    QCoro::Task<void> add(T item) {
        assertConfined();
        m_items.prepend(std::move(item));
        if (m_items.size() > m_capacity)
            co_await removeAt(m_items.size() - 1);
    }

    // The newest item with this id.
    std::optional<T> firstWithID(const ID &id) const {
        assertConfined();
        const qsizetype position = positionOf(id);
        return position < 0 ? std::nullopt : std::optional<T>(m_items.at(position));
    }

    // Removes the item at position, then awaits onRemove with it; a position outside the
    // collection does nothing.
    QCoro::Task<void> removeAt(qsizetype position) {
        assertConfined();
        if (position < 0 || position >= m_items.size())
            co_return;
        T item = m_items.takeAt(position);
        if (m_onRemove)
            co_await m_onRemove(std::move(item));
    }

    // Removes the newest item with this id, if any, through removeAt.
    QCoro::Task<void> removeWithID(ID id) {
        assertConfined();
        const qsizetype position = positionOf(id);
        if (position >= 0)
            co_await removeAt(position);
    }

private:
    qsizetype positionOf(const ID &id) const {
        for (qsizetype position = 0; position < m_items.size(); ++position) {
            if (identityOf(m_items.at(position)) == id)
                return position;
        }
        return -1;
    }

    void assertConfined() const { Q_ASSERT(QThread::currentThread() == m_thread); }

    QList<T> m_items;
    const qsizetype m_capacity;
    const OnRemove m_onRemove;
    QThread *const m_thread;
};

}  // namespace Orthova
