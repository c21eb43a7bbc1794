#pragma once

#include "Platform/Errors/StructuredError.h"

#include <string>

namespace TNExperimentation {

enum class ExperimentationControllerErrorCategory {
    emptyCacheAfterFetch
};

// A fetch that succeeded but left no experiments to read.
class ExperimentationControllerError final : public Platform::StructuredError<ExperimentationControllerErrorCategory> {
public:
    ExperimentationControllerError(Category category, std::optional<QString> message);

    Category category() const override { return m_category; }
    std::exception_ptr underlyingError() const override { return {}; }
    std::optional<std::int64_t> code() const override { return std::nullopt; }
    std::optional<QString> message() const override { return m_message; }
    std::optional<QString> traceID() const override { return std::nullopt; }
    // "ExperimentationControllerError(emptyCacheAfterFetch, message: <message or nil>)"
    QString description() const override;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Category m_category;
    std::optional<QString> m_message;
    std::string m_what;
};

}  // namespace TNExperimentation
