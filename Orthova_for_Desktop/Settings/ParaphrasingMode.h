#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace Orthova {

// One way of rewriting a sentence, named by its identifier. Two modes are the same mode when
// their identifiers are equal.
struct ParaphrasingMode {
    QString id;

    // The modes a user can pick, in this order: all, general, formality, simplicity.
    static const QList<ParaphrasingMode> &allCases() {
        static const QList<ParaphrasingMode> modes{{QStringLiteral("all")},
                                                   {QStringLiteral("general")},
                                                   {QStringLiteral("formality")},
                                                   {QStringLiteral("simplicity")}};
        return modes;
    }

    // The first of allCases with this identifier; nothing for any other text.
    static std::optional<ParaphrasingMode> fromRawValue(const QString &rawValue) {
        for (const ParaphrasingMode &mode : allCases())
            if (mode.id == rawValue)
                return mode;
        return std::nullopt;
    }

    friend bool operator==(const ParaphrasingMode &a, const ParaphrasingMode &b) { return a.id == b.id; }
};

inline std::size_t qHash(const ParaphrasingMode &mode, std::size_t seed = 0) noexcept { return qHash(mode.id, seed); }

}  // namespace Orthova

template <>
struct std::hash<Orthova::ParaphrasingMode> {
    std::size_t operator()(const Orthova::ParaphrasingMode &mode) const noexcept { return qHash(mode); }
};
