#include "Orthova_for_Desktop/RatingPrompt/RatingButton.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Seams/BackgroundBlurView.h"
#include "Orthova_for_Desktop/UIKit/CardShadow.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int ratingButtonSpacing = 6;
constexpr qreal plainOutlineWidth = 0.5;

QLabel *ratingButtonLabel(const QString &text, const QFont &font, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a button a label would take the button text's colour.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}
}  // namespace

RatingButton::RatingButton(bool menuBarStyle, Rating rating, bool hovered, std::function<void()> action,
                           qreal cornerRadius, int hPadding, int vPadding, QWidget *parent)
    : HoverButton(parent),
      m_menuBarStyle(menuBarStyle),
      m_rating(rating),
      m_cornerRadius(cornerRadius),
      m_emoji(ratingButtonLabel(ratingEmoji(rating), Font::withColorEmoji(Font::regular14()), this)),
      m_label(ratingButtonLabel(ratingLabel(rating), Font::regular12(), this)) {
    setText(ratingLabel(rating));
    setHovered(hovered);
    setAttribute(Qt::WA_Hover);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(hPadding, vPadding, hPadding, vPadding);
    stack->setSpacing(ratingButtonSpacing);
    stack->addStretch();
    stack->addWidget(m_emoji);
    stack->addWidget(m_label);
    stack->addStretch();
    // The buttons share the row's width, and each fills its height.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    if (m_menuBarStyle) {
        m_material = std::make_unique<BackgroundBlurView>(BackgroundBlurView::Material::popover,
                                                          BackgroundBlurView::BlendingMode::withinWindow);
        setGraphicsEffect(new CardShadowEffect(m_cornerRadius, this));
    }
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    applyTextColor();
}

RatingButton::~RatingButton() = default;

QString RatingButton::fillColorName(bool menuBarStyle, bool hovered) {
    if (hovered)
        return QStringLiteral("color-text-selected");
    return menuBarStyle ? QString() : QStringLiteral("color-text-inverse-bold");
}

QString RatingButton::textColorName(bool hovered) {
    return hovered ? QStringLiteral("color-text-inverse-bold") : QStringLiteral("color-text-default");
}

QSize RatingButton::sizeHint() const { return layout()->sizeHint(); }

QSize RatingButton::minimumSizeHint() const { return layout()->minimumSize(); }

int RatingButton::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

void RatingButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(card, m_cornerRadius, m_cornerRadius);
    if (const QString fill = fillColorName(m_menuBarStyle, isHovered()); !fill.isEmpty()) {
        painter.fillPath(shape, Assets::color(fill));
    } else {
        // The material tints with the window colour of the catalogue's appearance.
        m_material->paintInto(painter, shape, size(), Assets::color(Colors::bgndDefault()));
    }
    if (!m_menuBarStyle) {
        // Inside the edge, so the whole line shows.
        const qreal inset = plainOutlineWidth / 2;
        painter.setPen(QPen(Assets::color(QStringLiteral("color-border-bold")), plainOutlineWidth));
        painter.drawRoundedRect(card.adjusted(inset, inset, -inset, -inset), m_cornerRadius, m_cornerRadius);
    }
}

void RatingButton::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange)
        applyTextColor();
    QAbstractButton::changeEvent(event);
}

void RatingButton::hoverChanged(bool) { applyTextColor(); }

void RatingButton::applyTextColor() {
    for (QLabel *label : {m_emoji, m_label}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Assets::color(textColorName(isHovered())));
        label->setPalette(colours);
    }
}

}  // namespace Orthova

#include "moc_RatingButton.cpp"
