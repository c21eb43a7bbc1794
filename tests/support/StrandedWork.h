#pragma once

// For a test that strands work on purpose (a task left suspended for good, as at exit): what
// this thread allocates while an instance lives is not reported by LeakSanitizer. Other builds
// have nothing to ignore.
#if defined(__SANITIZE_ADDRESS__)
#define ORTHOVA_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORTHOVA_LEAK_CHECKS 1
#endif
#endif

#ifdef ORTHOVA_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace TestSupport {

class [[maybe_unused]] StrandedWork {
public:
    StrandedWork() = default;
    StrandedWork(const StrandedWork &) = delete;
    StrandedWork &operator=(const StrandedWork &) = delete;

private:
#ifdef ORTHOVA_LEAK_CHECKS
    __lsan::ScopedDisabler m_disabler;
#endif
};

}  // namespace TestSupport
