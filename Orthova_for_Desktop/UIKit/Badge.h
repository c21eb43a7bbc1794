#pragma once

#include "Orthova_for_Desktop/UIKit/BadgeSize.h"
#include "Orthova_for_Desktop/UIKit/BadgeType.h"

#include <QFont>
#include <QMargins>
#include <QWidget>

namespace Orthova {

// A small rounded label beside a title ("BETA", "Premium", ...).
class Badge : public QWidget {
    Q_OBJECT
public:
    // inverse: the variant on the default background colour.
    Badge(BadgeSize size, BadgeType type, bool inverse = false, QWidget *parent = nullptr);

    QString text() const { return m_type.text(); }

    static const QFont &font(BadgeSize size);
    // 4 beside the text for mini and small, 6 for regular; 2 above and below for regular only.
    static QMargins padding(BadgeSize size);
    static constexpr qreal cornerRadius = 4;
    // Colour names: "color-bgnd-default" inverse, else "color-brand-subtle".
    static QString backgroundColorName(bool inverse);
    // "color-text-default" inverse (for every type: the inverse premium badge would otherwise
    // letter in its own background colour), else "color-text-selected".
    static QString textColorName(bool inverse);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BadgeSize m_size;
    BadgeType m_type;
    bool m_inverse;
};

}  // namespace Orthova
