#pragma once

#include "Orthova_for_Desktop/Assets/Appearance.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>

#include <optional>

namespace Orthova {

// The catalogue's colours: each name with its light and its dark value.
class ColorTable {
public:
    struct Entry {
        QColor light;
        QColor dark;
    };

    // Reads colors.json: an object of name -> {"light": "#rrggbbaa", "dark": "#rrggbbaa"}.
    // Throws Platform::DecodingError at the first entry that is not so.
    static ColorTable parse(const QByteArray &json);

    // The colour for the appearance; nothing when the name is unknown.
    std::optional<QColor> color(const QString &name, Appearance appearance) const;
    const QHash<QString, Entry> &entries() const { return m_entries; }

private:
    QHash<QString, Entry> m_entries;
};

}  // namespace Orthova
