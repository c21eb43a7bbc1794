#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ParaphraserCore {

// What the paraphrasing core answers for one text.
struct ParaphraseResult {
    std::optional<QString> beam;
    // A second variant the core may return.
    std::optional<QString> flippedBeam;

    bool operator==(const ParaphraseResult &) const = default;

    // From a JSON object: a missing or null key gives nothing, unknown keys are ignored; any
    // other kind fails with DecodingError.
    static ParaphraseResult decoded(const QByteArray &json);
    // Only the fields that hold a value.
    QByteArray encoded() const;
};

}  // namespace ParaphraserCore
