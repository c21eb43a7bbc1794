#include "Orthova_for_Desktop/UIKit/LocalResultLabel.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QFontMetrics>
#include <QPainter>

namespace Orthova {

namespace {
constexpr int localResultTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

LocalResultLabel::LocalResultLabel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LocalResultLabel"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text());
    setFont(Font::regular11());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const QString &LocalResultLabel::text() { return LocalizedText::GeneralLocalResult(); }

QSize LocalResultLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    return {metrics.horizontalAdvance(text()) + 1 + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

QSize LocalResultLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), QFontMetrics(font()).height() + margins.top() + margins.bottom()};
}

int LocalResultLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const QRect available(0, 0, std::max(width - margins.left() - margins.right(), 1), QWIDGETSIZE_MAX);
    return QFontMetrics(font()).boundingRect(available, localResultTextFlags, text()).height() + margins.top() +
           margins.bottom();
}

void LocalResultLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(Assets::color(QStringLiteral("color-text-subtle")));
    painter.drawText(contentsRect(), localResultTextFlags, text());
}

}  // namespace Orthova

#include "moc_LocalResultLabel.cpp"
