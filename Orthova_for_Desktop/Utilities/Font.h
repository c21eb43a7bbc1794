#pragma once

#include <QFont>
#include <QString>

namespace Orthova {

// The program's shared fonts: the bundled Source Sans Pro at weight 400 (regular) or 600
// (semibold). Sizes are logical pixels, the unit the design's point sizes stand for.
// Each font is made once, on first use, after the application object exists.
struct Font {
    static const QFont &semiBold26();
    static const QFont &semiBold18();
    static const QFont &regular16();
    static const QFont &semiBold16();
    static const QFont &regular14();
    static const QFont &semiBold14();
    static const QFont &regular13();
    static const QFont &semiBold13();
    static const QFont &regular12();
    static const QFont &semiBold12();
    static const QFont &regular11();
    static const QFont &semiBold11();
    // The mail smart-reply views' own member, equal to semiBold12().
    static const QFont &semiBold12Alt();

    // The font, with emoji drawn in colour from the system's colour emoji font
    // (fonts-noto-color-emoji) rather than from whichever font has their outlines.
    static QFont withColorEmoji(const QFont &font);

    // The family that the bundled files report; registers them on first use. Empty when they
    // could not be registered, so the fonts fall back to the default family.
    static const QString &family();
};

}  // namespace Orthova
