#pragma once

#include "Platform/Published/Published.h"

#include <QObject>

#include <functional>

namespace Orthova {

// A two-way link to a value that a view's creator owns: read it, write it, and hear of changes
// for as long as the subscriber (the context) lives.
template <typename T>
class Binding {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T &)>;
    using Subscriber = std::function<QMetaObject::Connection(QObject *context, std::function<void()> changed)>;

    Binding(Getter get, Setter set, Subscriber subscribe)
        : m_get(std::move(get)), m_set(std::move(set)), m_subscribe(std::move(subscribe)) {}

    // A binding to a published value; the value must outlive the binding and its subscribers.
    static Binding to(Platform::Published<T> &published) {
        return Binding([&published] { return published.value(); },
                       [&published](const T &value) { published.set(value); },
                       [&published](QObject *context, std::function<void()> changed) {
                           return published.subscribe(context, [changed](const T &) { changed(); });
                       });
    }

    T get() const { return m_get(); }
    void set(const T &value) const { m_set(value); }
    // changed runs on each change, and may run once at once with the current value.
    QMetaObject::Connection onChange(QObject *context, std::function<void()> changed) const {
        return m_subscribe(context, std::move(changed));
    }

private:
    Getter m_get;
    Setter m_set;
    Subscriber m_subscribe;
};

}  // namespace Orthova
