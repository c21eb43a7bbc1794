#pragma once

namespace Orthova {

enum class Appearance {
    light,
    dark
};

// Dark when the application palette's window colour is dark. Re-read when the application
// palette changes; a ScopedAppearance holds over both. Main thread.
Appearance currentAppearance();

// Forces an appearance while it lives (tests and renders); restores the one before.
class ScopedAppearance {
public:
    explicit ScopedAppearance(Appearance appearance);
    ~ScopedAppearance();
    ScopedAppearance(const ScopedAppearance &) = delete;
    ScopedAppearance &operator=(const ScopedAppearance &) = delete;

private:
    int m_previous;
};

}  // namespace Orthova
