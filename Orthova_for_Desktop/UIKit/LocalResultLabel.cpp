#include "Orthova_for_Desktop/UIKit/LocalResultLabel.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QFontMetrics>
#include <QPainter>

namespace Orthova {

namespace {
constexpr int localResultTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QFont localResultFont() {
    QFont font = Font::regular12();
    font.setPixelSize(LocalResultLabel::fontPixelSize);
    return font;
}
}  // namespace

LocalResultLabel::LocalResultLabel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LocalResultLabel"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text());
    setFont(localResultFont());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const QString &LocalResultLabel::text() { return LocalizedText::GeneralLocalResult(); }

QSize LocalResultLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 1, metrics.height()};
}

QSize LocalResultLabel::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

int LocalResultLabel::heightForWidth(int width) const {
    return QFontMetrics(font())
        .boundingRect(QRect(0, 0, std::max(width, 1), QWIDGETSIZE_MAX), localResultTextFlags, text())
        .height();
}

void LocalResultLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(Assets::color(QStringLiteral("color-text-subtle")));
    painter.drawText(rect(), localResultTextFlags, text());
}

}  // namespace Orthova

#include "moc_LocalResultLabel.cpp"
