#pragma once

#include <QObject>

#include <memory>

namespace Platform {

// The signal behind Published<T> (a template cannot be a QObject). Each change carries a
// snapshot of the new value, a std::shared_ptr<const T> with its type erased.
class PublishedNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void changed(const std::shared_ptr<const void> &value);
};

}  // namespace Platform
