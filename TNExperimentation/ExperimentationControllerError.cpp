#include "TNExperimentation/ExperimentationControllerError.h"

namespace TNExperimentation {

ExperimentationControllerError::ExperimentationControllerError(Category category, std::optional<QString> message)
    : m_category(category), m_message(std::move(message)), m_what(description().toStdString()) {}

QString ExperimentationControllerError::description() const {
    return QStringLiteral("ExperimentationControllerError(emptyCacheAfterFetch, message: %1)")
        .arg(m_message.value_or(QStringLiteral("nil")));
}

}  // namespace TNExperimentation
