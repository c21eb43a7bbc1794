#pragma once

#include <concepts>
#include <optional>

namespace Orthova {

// A value that is being loaded: nothing yet, loading, or loaded. Starts empty.
template <typename T>
class ResourceState {
public:
    enum class Case {
        empty,
        loading,
        loaded
    };

    ResourceState() = default;
    static ResourceState empty() { return {}; }
    static ResourceState loading() { return ResourceState(Case::loading, std::nullopt); }
    static ResourceState loaded(T data) { return ResourceState(Case::loaded, std::move(data)); }

    Case state() const { return m_case; }
    // The loaded value; null in the other cases.
    const T *data() const { return m_data ? &*m_data : nullptr; }

    // Same case, and for loaded states equal values.
    // clang-format off
    friend bool operator==(const ResourceState &a, const ResourceState &b)
        requires std::equality_comparable<T>
    {
        return a.m_case == b.m_case && a.m_data == b.m_data;
    }
    // clang-format on

private:
    ResourceState(Case state, std::optional<T> data) : m_case(state), m_data(std::move(data)) {}

    Case m_case = Case::empty;
    std::optional<T> m_data;
};

}  // namespace Orthova
