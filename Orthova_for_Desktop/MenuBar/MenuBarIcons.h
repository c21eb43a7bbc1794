#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QColor>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>

namespace Orthova {

// The menu-bar item's template images, looked up once, and the count images by name.
class MenuBarIcons {
public:
    static inline const QString logoName = QStringLiteral("menubar_icon_logo");
    static inline const QString logoFilledName = QStringLiteral("menubar_icon_logo_fill");
    static inline const QString pauseName = QStringLiteral("menubar_icon_pause");
    static inline const QString checkName = QStringLiteral("icon_check");
    static inline const QString errorName = QStringLiteral("menubar_icon_error");
    static inline const QString backgroundName = QStringLiteral("menubar_icon_background");
    static inline const QString loadingName = QStringLiteral("menubar_icon_loading");
    // The side of the image that stands in for a missing one.
    static constexpr int missingImageSide = 16;
    // From this side on an image is drawn from its "<name>_large" drawing where there is one: the
    // fallback button's 28 points, whose finer lines would blur at a tray's 16 to 24.
    static constexpr int largeSide = 26;
    static inline const QString largeSuffix = QStringLiteral("_large");

    // "errorCount-7".
    static QString countName(int total);

    // Looks the seven images up in bundle, logging each that is missing at error level
    // ("Logo icon not found", …).
    static MenuBarIcons load(const QString &bundle);

    // The named image at size and pixel ratio, in tint (its large drawing from largeSide on). A
    // missing image of the seven is an empty 16 × 16 one; a missing count image, or no name, is a
    // null image.
    QImage image(const QString &name, QSize size, qreal devicePixelRatio, const QColor &tint) const;

private:
    QString m_bundle;
    QSet<QString> m_missing;
};

}  // namespace Orthova
