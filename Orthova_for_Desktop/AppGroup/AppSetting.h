#pragma once

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"

#include <memory>
#include <type_traits>

namespace Orthova {

// A preference as a page shows it: the value read from the store when the page is made, and a
// write that goes through the store's setter (with its side effects) and then into this copy.
// It never re-reads: a change made elsewhere reaches a page when the page is made again.
// Main thread.
template <typename T>
class AppSetting {
public:
    using Argument = std::conditional_t<std::is_scalar_v<T>, T, const T &>;
    using Getter = T (AppGroupDefaults::*)() const;
    using Setter = void (AppGroupDefaults::*)(Argument);

    AppSetting(Getter getter, Setter setter, std::shared_ptr<AppGroupDefaults> store = AppGroupDefaults::shared())
        : m_store(std::move(store)), m_setter(setter), m_value(((*m_store).*getter)()) {}

    const T &value() const { return m_value; }
    void set(Argument value) {
        ((*m_store).*m_setter)(value);
        m_value = value;
    }

private:
    std::shared_ptr<AppGroupDefaults> m_store;
    Setter m_setter;
    T m_value;
};

}  // namespace Orthova
