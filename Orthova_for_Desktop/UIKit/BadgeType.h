#pragma once

#include <QString>

namespace Orthova {

// What a Badge says: a plan, a release stage, or a word of the caller's.
class BadgeType {
public:
    enum Kind {
        custom,
        beta,
        internalBeta,
        basic,
        premium
    };

    BadgeType(Kind kind) : m_kind(kind) {}
    static BadgeType customText(QString text) { return BadgeType(custom, std::move(text)); }

    Kind kind() const { return m_kind; }
    // Shown verbatim, never localized: "BETA", "Internal BETA", "Basic", "Premium", or the
    // custom text unchanged (empty included).
    QString text() const;

private:
    BadgeType(Kind kind, QString text) : m_kind(kind), m_customText(std::move(text)) {}

    Kind m_kind;
    QString m_customText;
};

}  // namespace Orthova
