#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include <compare>
#include <optional>

namespace Orthova {

// Major, minor and patch of a version text, ordered field by field. A pre-release or build
// suffix is not kept: "1.2.3-beta" reads as 1.2.0, because its last piece is not a number.
struct SemanticVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;

    constexpr SemanticVersion() = default;
    constexpr SemanticVersion(qint64 major, qint64 minor, qint64 patch) : major{major}, minor{minor}, patch{patch} {}
    // Reads the numeric pieces between the dots, skipping pieces that are not numbers;
    // missing minor and patch are 0. Throws DecodingError (data corrupted) when no piece is a number.
    explicit SemanticVersion(const QString &text);

    friend constexpr auto operator<=>(const SemanticVersion &, const SemanticVersion &) = default;

    // Always three parts: "2.1.0".
    QString description() const;
};

// Decodes from a single text value of a document; throws DecodingError otherwise.
void from_json(const nlohmann::json &json, SemanticVersion &version);

// A base-10 signed 64-bit integer: one optional "+" or "-", then ASCII digits only.
// Nothing when the text has anything else (spaces included) or does not fit.
std::optional<qint64> parseSignedInteger(QStringView text);

}  // namespace Orthova
