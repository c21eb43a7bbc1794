#pragma once

#include <utility>

namespace Platform {

void retainAtSpiObject(void *object);
void releaseAtSpiObject(void *object);

// An owned reference to one of libatspi's objects (an accessible, one of its interfaces, a state
// set): the one way this back end holds them. Like unique_ptr, it takes over the reference it is
// made from; copies take another one.
template <typename T>
class AtSpiRef {
public:
    AtSpiRef() = default;
    explicit AtSpiRef(T *adopted) : m_object(adopted) {}
    // A reference of its own to an object borrowed from elsewhere.
    static AtSpiRef share(T *borrowed) {
        if (borrowed)
            retainAtSpiObject(borrowed);
        return AtSpiRef(borrowed);
    }
    AtSpiRef(const AtSpiRef &other) : m_object(other.m_object) {
        if (m_object)
            retainAtSpiObject(m_object);
    }
    AtSpiRef(AtSpiRef &&other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    AtSpiRef &operator=(AtSpiRef other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~AtSpiRef() {
        if (m_object)
            releaseAtSpiObject(m_object);
    }

    T *get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset(T *adopted = nullptr) { *this = AtSpiRef(adopted); }

private:
    T *m_object = nullptr;
};

}  // namespace Platform
