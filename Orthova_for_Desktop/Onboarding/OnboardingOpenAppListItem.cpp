#include "Orthova_for_Desktop/Onboarding/OnboardingOpenAppListItem.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace Orthova {

namespace {
constexpr int openAppIconSide = 28;

// The icon in a rounded square with a soft shadow to the lower right.
class OpenAppIcon final : public QWidget {
public:
    explicit OpenAppIcon(QIcon icon, QWidget *parent) : QWidget(parent), m_icon(std::move(icon)) {
        setFixedSize(openAppIconSide + 4, openAppIconSide + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF square(0, 0, openAppIconSide, openAppIconSide);
        QPainterPath shadow;
        shadow.addRoundedRect(square.translated(2, 2), 8, 8);
        painter.fillPath(shadow, QColor(0, 0, 0, 26));
        QPainterPath clip;
        clip.addRoundedRect(square, 8, 8);
        painter.setClipPath(clip);
        m_icon.paint(&painter, square.toRect());
    }

private:
    QIcon m_icon;
};

// The call to action and the arrow after it.
class OpenAppArrow final : public QWidget {
public:
    explicit OpenAppArrow(QWidget *parent) : QWidget(parent) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0,
                           Assets::templatePixmap(Images::iconArrowRight(), size(), devicePixelRatioF(),
                                                  Assets::color(QStringLiteral("color-text-default"))));
    }
};
}  // namespace

OnboardingOpenAppListItem::OnboardingOpenAppListItem(std::optional<QString> name, std::optional<QIcon> icon,
                                                     std::optional<QString> cta, std::function<void()> action,
                                                     QWidget *parent)
    : HoverButton(parent), m_action(std::move(action)) {
    // No accessibility identifier in Qt 6.4: the object name stands for it.
    setObjectName(cta.value_or(QString()));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    if (icon)
        row->addWidget(new OpenAppIcon(*icon, this));
    if (name) {
        // Names come from desktop files: never rich text.
        row->addWidget(new AssetColorLabel(*name, Font::regular14(), QStringLiteral("color-text-default"), this));
    }
    row->addStretch(1);
    if (cta) {
        row->addWidget(new AssetColorLabel(*cta, Font::regular14(), QStringLiteral("color-text-default"), this));
        row->addWidget(new OpenAppArrow(this));
    }
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
}

QSize OnboardingOpenAppListItem::sizeHint() const { return layout()->sizeHint(); }

void OnboardingOpenAppListItem::paintEvent(QPaintEvent *) {
    if (!isHovered())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Assets::color(QStringLiteral("color-bgnd-neutral-default")));
}

}  // namespace Orthova
