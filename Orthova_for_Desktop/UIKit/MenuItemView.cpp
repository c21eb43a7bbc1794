#include "Orthova_for_Desktop/UIKit/MenuItemView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Texts/TextSource.h"
#include "Orthova_for_Desktop/UIKit/Badge.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/Utilities/WidgetAnimator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace Orthova {

namespace {
constexpr int menuItemHoverMs = 150;

// The icon as a template in the icon colour; its tint is read when drawn.
class MenuItemIcon : public QWidget {
public:
    explicit MenuItemIcon(ImageResource icon) : m_icon(std::move(icon)) {
        setFixedSize(MenuItemView::iconSide, MenuItemView::iconSide);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.drawPixmap(
            rect(), Assets::templatePixmap(m_icon, size(), devicePixelRatioF(), Assets::color(Colors::iconDefault())));
    }

private:
    ImageResource m_icon;
};

class MenuItemTitle : public QLabel {
public:
    // Labels are Markdown ("**Humanize**").
    explicit MenuItemTitle(const QString &text) : QLabel(text) {
        setTextFormat(Qt::MarkdownText);
        setFont(Font::regular14());
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        // A style sheet, not the palette: the palette's colour does not reach the bold runs.
        const QColor colour = Assets::color(Colors::textBold());
        if (colour != m_colour) {
            m_colour = colour;
            setStyleSheet(QStringLiteral("color: %1").arg(colour.name(QColor::HexArgb)));
        }
        QLabel::paintEvent(event);
    }

private:
    QColor m_colour;
};
}  // namespace

MenuItemView::MenuItemView(const ImageResource &icon, const QString &labelKey, bool isBeta, QWidget *accessory,
                           QWidget *parent)
    : HoverButton(parent) {
    setAttribute(Qt::WA_Hover);
    setFixedHeight(rowHeight + padding.top() + padding.bottom());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    row->setSpacing(spacing);
    row->addWidget(new MenuItemIcon(icon), 0, Qt::AlignVCenter);
    row->addWidget(new MenuItemTitle(TextSource::shared()->localizedString(labelKey)), 0, Qt::AlignVCenter);
    if (isBeta)
        row->addWidget(new Badge(BadgeSize::small, BadgeType::beta), 0, Qt::AlignVCenter);
    row->addStretch(1);
    if (accessory)
        row->addWidget(accessory, 0, Qt::AlignVCenter);
}

void MenuItemView::paintEvent(QPaintEvent *) {
    if (m_hoverFraction <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Assets::color(Colors::brandSubtle());
    fill.setAlphaF(fill.alphaF() * m_hoverFraction);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, fill);
}

void MenuItemView::hoverChanged(bool hovered) {
    auto *fade = new QVariantAnimation;
    fade->setStartValue(m_hoverFraction);
    fade->setEndValue(hovered ? 1.0 : 0.0);
    fade->setDuration(menuItemHoverMs);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_hoverFraction = value.toReal();
        update();
    });
    WidgetAnimator::of(this).add(QStringLiteral("hover"), fade);
}

}  // namespace Orthova

#include "moc_MenuItemView.cpp"
