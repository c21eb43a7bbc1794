#pragma once

#include <QObject>
#include <QSizeF>

namespace Orthova {

// A measured size passed up to whoever follows it: a report of zero width and height never
// replaces an earlier size; any other report does, and is told when it differs.
class PillSizeKey : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    QSizeF value() const { return m_value; }
    void report(QSizeF size);

Q_SIGNALS:
    void changed(QSizeF size);

private:
    QSizeF m_value{0, 0};
};

}  // namespace Orthova
