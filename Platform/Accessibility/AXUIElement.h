#pragma once

#include <QHashFunctions>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

namespace Platform {

// What a backend keeps to reach one element; defined by each backend.
class AXElementReference {
public:
    virtual ~AXElementReference() = default;
    // True when both denote the same element of the same application.
    virtual bool isEqual(const AXElementReference &other) const = 0;
    // Equal references have equal hashes.
    virtual std::size_t hash() const = 0;
    // Names the element and its process, for logs.
    virtual QString description() const = 0;
};

// A handle to one element of another application, to an application as a whole, or to the
// system-wide element. Copies share the reference; equal handles denote the same element.
class AXUIElement {
public:
    explicit AXUIElement(std::shared_ptr<const AXElementReference> reference);

    // The backend's own reference, or null when the handle came from another backend.
    template <typename Reference>
    const Reference *referenceAs() const {
        return dynamic_cast<const Reference *>(m_reference.get());
    }

    std::size_t hash() const { return m_reference->hash(); }
    QString description() const { return m_reference->description(); }

    bool operator==(const AXUIElement &other) const {
        return m_reference == other.m_reference || m_reference->isEqual(*other.m_reference);
    }

private:
    std::shared_ptr<const AXElementReference> m_reference;
};

inline std::size_t qHash(const AXUIElement &element, std::size_t seed = 0) noexcept {
    return ::qHash(element.hash(), seed);
}

}  // namespace Platform

template <>
struct std::hash<Platform::AXUIElement> {
    std::size_t operator()(const Platform::AXUIElement &element) const noexcept { return element.hash(); }
};
