#include "Platform/Accessibility/AtSpi/impl/AtSpiElementReference.h"

#include <atspi/atspi.h>

#include <QHashFunctions>

namespace Platform {

AtSpiElementReference::AtSpiElementReference(Kind kind, pid_t pid, AtspiAccessible *accessible, int run)
    : m_kind(kind), m_pid(pid), m_run(run), m_accessible(AtSpiRef<AtspiAccessible>::share(accessible)) {
    if (m_accessible) {
        const AtspiObject *object = ATSPI_OBJECT(m_accessible.get());
        m_busName = QString::fromUtf8(object->app ? object->app->bus_name : nullptr);
        m_path = QString::fromUtf8(object->path);
    }
}

AtSpiElementReference::~AtSpiElementReference() = default;

std::shared_ptr<const AtSpiElementReference> AtSpiElementReference::systemWide() {
    return std::shared_ptr<const AtSpiElementReference>(new AtSpiElementReference(Kind::systemWide, 0, nullptr, -1));
}

std::shared_ptr<const AtSpiElementReference> AtSpiElementReference::application(pid_t pid) {
    return std::shared_ptr<const AtSpiElementReference>(new AtSpiElementReference(Kind::application, pid, nullptr, -1));
}

std::shared_ptr<const AtSpiElementReference> AtSpiElementReference::object(pid_t pid, AtspiAccessible *accessible) {
    return std::shared_ptr<const AtSpiElementReference>(new AtSpiElementReference(Kind::object, pid, accessible, -1));
}

std::shared_ptr<const AtSpiElementReference> AtSpiElementReference::textRun(const AtSpiElementReference &parent,
                                                                            int run) {
    return std::shared_ptr<const AtSpiElementReference>(
        new AtSpiElementReference(Kind::textRun, parent.m_pid, parent.m_accessible.get(), run));
}

bool AtSpiElementReference::isEqual(const AXElementReference &other) const {
    const auto *same = dynamic_cast<const AtSpiElementReference *>(&other);
    if (!same || same->m_kind != m_kind)
        return false;
    switch (m_kind) {
    case Kind::systemWide:
        return true;
    case Kind::application:
        return same->m_pid == m_pid;
    case Kind::object:
        return same->m_busName == m_busName && same->m_path == m_path;
    case Kind::textRun:
        return same->m_busName == m_busName && same->m_path == m_path && same->m_run == m_run;
    }
    return false;
}

std::size_t AtSpiElementReference::hash() const {
    switch (m_kind) {
    case Kind::systemWide:
        return 0x5157;
    case Kind::application:
        return ::qHash(int(m_pid));
    case Kind::object:
        return ::qHashMulti(0, m_busName, m_path);
    case Kind::textRun:
        return ::qHashMulti(0, m_busName, m_path, m_run);
    }
    return 0;
}

QString AtSpiElementReference::description() const {
    switch (m_kind) {
    case Kind::systemWide:
        return QStringLiteral("system-wide");
    case Kind::application:
        return QStringLiteral("application pid %1").arg(m_pid);
    case Kind::object:
        return QStringLiteral("%1%2 (pid %3)").arg(m_busName, m_path).arg(m_pid);
    case Kind::textRun:
        return QStringLiteral("%1%2 run %3 (pid %4)").arg(m_busName, m_path).arg(m_run).arg(m_pid);
    }
    return {};
}

}  // namespace Platform
