#include "support/TextFit.h"

#include "support/ChildSuite.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProcessEnvironment>
#include <QStyle>
#include <QToolButton>

namespace TestSupport {

namespace {

QString describe(const QWidget &widget, const QString &text, QSize needs) {
    const QString name = widget.objectName().isEmpty() ? QString() : widget.objectName() + QLatin1Char(' ');
    return QStringLiteral("%1(%2) '%3': needs %4x%5, has %6x%7")
        .arg(name, QString::fromLatin1(widget.metaObject()->className()), text)
        .arg(needs.width())
        .arg(needs.height())
        .arg(widget.width())
        .arg(widget.height());
}

// What a button's text needs. A tool button's menu arrow is drawn at its trailing edge inside
// the button: centred text keeps clear of it with as much room on either side.
QSize buttonNeeds(const QAbstractButton &button) {
    const auto *tool = qobject_cast<const QToolButton *>(&button);
    if (!tool || !tool->menu() || tool->popupMode() != QToolButton::InstantPopup)
        return button.sizeHint();
    const QStyle &style = *button.style();
    const int arrow = style.pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &button) +
                      style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    return {button.fontMetrics().horizontalAdvance(button.text()) + 2 * arrow, button.sizeHint().height()};
}

// What the label's text needs; nothing for a label that shows no text.
std::optional<QSize> labelNeeds(const QLabel &label) {
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return std::nullopt;
    if (label.wordWrap())
        return QSize(0, label.heightForWidth(label.width()));
    return label.sizeHint();
}

}  // namespace

std::string clippedTexts(const QWidget &root) {
    QStringList clipped;
    QList<const QWidget *> widgets{&root};
    for (const QWidget *child : root.findChildren<QWidget *>())
        widgets.append(child);
    for (const QWidget *widget : std::as_const(widgets)) {
        if (widget != &root && !widget->isVisibleTo(&root))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            const std::optional<QSize> needs = labelNeeds(*label);
            if (needs && (needs->width() > label->width() || needs->height() > label->height()))
                clipped.append(describe(*label, label->text(), *needs));
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            const QSize needs = buttonNeeds(*button);
            if (!button->text().isEmpty() && (needs.width() > button->width() || needs.height() > button->height()))
                clipped.append(describe(*button, button->text(), needs));
        }
    }
    return clipped.join(QLatin1Char('\n')).toStdString();
}

ScopedLargerFont::ScopedLargerFont(qreal factor) : m_previous(QApplication::font()) {
    QFont larger = m_previous;
    if (larger.pointSizeF() > 0)
        larger.setPointSizeF(larger.pointSizeF() * factor);
    else
        larger.setPixelSize(qRound(larger.pixelSize() * factor));
    QApplication::setFont(larger);
}

ScopedLargerFont::~ScopedLargerFont() { QApplication::setFont(m_previous); }

int runSuiteAtScale(const QString &suite, qreal scale, int timeoutMs) {
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    extra.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    return runSuiteInChild(suite, extra, timeoutMs);
}

}  // namespace TestSupport
