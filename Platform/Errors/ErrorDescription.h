#pragma once

#include <QString>

#include <exception>

namespace Platform {

// The text form of any thrown error: what() of a std::exception (the project's errors give
// their description there), otherwise a placeholder. Empty for a null pointer.
QString describeError(const std::exception_ptr &error);

}  // namespace Platform
