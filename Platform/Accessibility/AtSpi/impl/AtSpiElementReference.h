#pragma once

#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/AtSpi/AtSpiRef.h"

#include <QString>

#include <sys/types.h>

#include <cstdint>

typedef struct _AtspiAccessible AtspiAccessible;

namespace Platform {

// How the AT-SPI back end reaches an element: an application by its process (whatever its root
// object is called on the bus), any other object by bus name and object path, and the runs of
// text between embedded objects by their parent and index. Holds a reference to libatspi's
// object while it lives.
class AtSpiElementReference final : public AXElementReference {
public:
    enum class Kind {
        systemWide,
        application,
        object,
        textRun
    };

    static std::shared_ptr<const AtSpiElementReference> systemWide();
    static std::shared_ptr<const AtSpiElementReference> application(pid_t pid);
    // Takes a new reference to `accessible`.
    static std::shared_ptr<const AtSpiElementReference> object(pid_t pid, AtspiAccessible *accessible);
    // The run-th stretch of text between embedded objects of `parent` (an object reference).
    static std::shared_ptr<const AtSpiElementReference> textRun(const AtSpiElementReference &parent, int run);
    ~AtSpiElementReference() override;

    Kind kind() const { return m_kind; }
    pid_t pid() const { return m_pid; }
    const QString &busName() const { return m_busName; }
    const QString &path() const { return m_path; }
    int run() const { return m_run; }
    // libatspi's object; null for the system-wide element and applications.
    AtspiAccessible *accessible() const { return m_accessible.get(); }

    bool isEqual(const AXElementReference &other) const override;
    std::size_t hash() const override;
    QString description() const override;

private:
    AtSpiElementReference(Kind kind, pid_t pid, AtspiAccessible *accessible, int run);

    Kind m_kind;
    pid_t m_pid;
    QString m_busName;
    QString m_path;
    int m_run;
    AtSpiRef<AtspiAccessible> m_accessible;
};

}  // namespace Platform
