#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionActionButton.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QPainter>

namespace Orthova {

namespace {
// The icon as a template in the tint, read when drawn.
class CorrectionActionIcon : public QWidget {
public:
    CorrectionActionIcon(ImageResource icon, QString tint) : m_icon(std::move(icon)), m_tint(std::move(tint)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(CorrectionActionButton::iconSide, CorrectionActionButton::iconSide);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.drawPixmap(rect(), Assets::templatePixmap(m_icon, size(), devicePixelRatioF(), Assets::color(m_tint)));
    }

private:
    ImageResource m_icon;
    QString m_tint;
};
}  // namespace

CorrectionActionButton::CorrectionActionButton(const QString &label, const ImageResource &icon,
                                               std::function<void()> action, const QString &iconTint, QWidget *parent)
    : CardRowButton(parent), m_label(label), m_icon(icon), m_iconTint(iconTint) {
    setAccessibleName(label);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(padding);
    line->setSpacing(spacing);
    line->addWidget(new CorrectionActionIcon(icon, iconTint), 0, Qt::AlignVCenter);
    line->addWidget(new CardText(label, {Font::semiBold14(), QStringLiteral("color-text-subtle")}), 1,
                    Qt::AlignVCenter);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

}  // namespace Orthova

#include "moc_CorrectionActionButton.cpp"
