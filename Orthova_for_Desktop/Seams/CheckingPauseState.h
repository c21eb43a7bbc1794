#pragma once

#include <QDateTime>
#include <QString>

namespace Orthova {

// Whether checking is paused: not paused, paused until a date, or paused until the user
// resumes. Held in memory only, so every pause ends with the process.
struct CheckingPauseState {
    enum class Case {
        notPaused,
        pausedUntil,
        pausedIndefinitely,
    };

    Case value = Case::notPaused;
    // For pausedUntil: when checking resumes.
    QDateTime until;

    static CheckingPauseState notPaused() { return {}; }
    static CheckingPauseState pausedUntil(QDateTime until) { return {Case::pausedUntil, std::move(until)}; }
    static CheckingPauseState pausedIndefinitely() { return {Case::pausedIndefinitely, {}}; }

    bool operator==(const CheckingPauseState &) const = default;

    // "Not Paused", "Paused until " and the date and time as the user's locale writes them,
    // "Paused indefinitely".
    QString description() const;
};

}  // namespace Orthova
