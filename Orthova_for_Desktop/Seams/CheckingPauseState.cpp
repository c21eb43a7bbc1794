#include "Orthova_for_Desktop/Seams/CheckingPauseState.h"

#include <QLocale>

namespace Orthova {

QString CheckingPauseState::description() const {
    switch (value) {
    case Case::notPaused:
        return QStringLiteral("Not Paused");
    case Case::pausedUntil:
        return QStringLiteral("Paused until ") + QLocale().toString(until.toLocalTime(), QLocale::ShortFormat);
    case Case::pausedIndefinitely:
        return QStringLiteral("Paused indefinitely");
    }
    return {};
}

}  // namespace Orthova
