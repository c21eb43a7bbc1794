#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantFixAllButton.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Tasks/MainActor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace Orthova {

EditorAssistantFixAllButtonViewModel::EditorAssistantFixAllButtonViewModel(QObject *parent) : QObject(parent) {
    // Tied to this object: no delivery once the model is gone.
    Checker::shared()->status.subscribe(
        this,
        [this](const Checker::Status &status) { regularErrorCount.set(countAfter(status, regularErrorCount.value())); },
        Platform::Delivery::Queued);
}

int EditorAssistantFixAllButtonViewModel::countAfter(const Checker::Status &status, int current) {
    using Case = Checker::Status::Case;
    switch (status.value) {
    case Case::proposals: {
        const Checker::ProposalCounts &available = status.available;
        return available.style + available.punctuation + available.grammar + available.other;
    }
    case Case::checking:
    case Case::sentenceSplittingDone:
        return current;
    case Case::error:
    case Case::blocked:
    case Case::appDisabled:
    case Case::done:
        return 0;
    }
    return 0;
}

EditorAssistantFixAllButton::EditorAssistantFixAllButton(EditorAssistantFixAllButtonViewModel &viewModel,
                                                         QWidget *parent)
    : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, padding, padding, padding);
    row->setSpacing(0);
    // The label is painted by the bar into this area.
    m_labelArea = new QWidget;
    m_labelArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_labelArea->setMinimumHeight(QFontMetrics(Font::semiBold14()).height());
    row->addSpacing(dotSide / 2 + padding);
    row->addWidget(m_labelArea, 1);
    m_button = new KitButton(PrimaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand},
                             LocalizedText::EditorAssistantAcceptAllButton());
    m_button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    connect(m_button, &QAbstractButton::clicked, this, [] { Platform::startOnMainActor(&acceptAll); });
    viewModel.regularErrorCount.subscribe(this, [this](int count) { refresh(count); });
}

QString EditorAssistantFixAllButton::countText(int count) {
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

EditorAssistantFixAllButton::Label EditorAssistantFixAllButton::labelText(int count) {
    return labelText(LocalizedText::EditorAssistantAcceptAllGrammarLabel(),
                     LocalizedText::EditorAssistantAcceptAllGrammarLabelHighlight(), count);
}

EditorAssistantFixAllButton::Label EditorAssistantFixAllButton::labelText(const QString &label,
                                                                          const QString &highlight, int count) {
    const QString shown = countText(count);
    Label result{replacingPlaceholder(label, shown), std::nullopt};
    const QString marked = replacingPlaceholder(highlight, shown);
    const qsizetype start = marked.isEmpty() ? -1 : result.text.indexOf(marked);
    if (start >= 0)
        result.highlight = std::pair(start, marked.size());
    return result;
}

QCoro::Task<void> EditorAssistantFixAllButton::acceptAll() {
    co_await CorrectionHelper::shared()->applyAllFixes(std::nullopt);
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::card_interaction, TrackerContext::suggestion_card, false,
                                           Tracker::EventType::user,
                                           focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt, {},
                                           {{QStringLiteral("action"), QStringLiteral("accepted")},
                                            {QStringLiteral("actionSource"), QStringLiteral("accept_all_quick_fix")}});
}

void EditorAssistantFixAllButton::refresh(int count) {
    setVisible(count > 0);
    m_shownLabel = labelText(count);
    fitLabel();
    update();
}

void EditorAssistantFixAllButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.setClipPath(shape);
    painter.fillPath(shape, Assets::color(QStringLiteral("color-bgnd-default")));
    // Half of the dot lies beyond the bar's leading edge.
    const qreal centreY = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Assets::color(QStringLiteral("color-semantic-error-default")));
    painter.drawEllipse(QRectF(-dotSide / 2.0, centreY - dotSide / 2.0, dotSide, dotSide));
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Assets::color(QStringLiteral("color-border-subtle")), 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    paintLabel(painter);
}

QRect EditorAssistantFixAllButton::labelGeometry() const { return m_labelArea->geometry(); }

int EditorAssistantFixAllButton::labelLineCount(const QString &text, int width) {
    const QFontMetrics metrics(Font::semiBold14());
    if (width <= 0 || metrics.horizontalAdvance(text) <= width)
        return 1;
    QTextLayout layout(text, Font::semiBold14());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid() && lines < maximumLabelLines;
         line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

void EditorAssistantFixAllButton::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    fitLabel();
}

void EditorAssistantFixAllButton::fitLabel() {
    // A label too long for one line at the sidebar's width wraps onto a second, so the bar grows.
    const int lines = labelLineCount(m_shownLabel.text, m_labelArea->width());
    const int height = lines * QFontMetrics(Font::semiBold14()).height();
    if (m_labelArea->minimumHeight() != height)
        m_labelArea->setMinimumHeight(height);
}

void EditorAssistantFixAllButton::paintLabel(QPainter &painter) const {
    const QRect area = m_labelArea->geometry();
    const QFontMetrics metrics(Font::semiBold14());
    QTextLayout layout(m_shownLabel.text, Font::semiBold14());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    if (m_shownLabel.highlight) {
        QTextLayout::FormatRange range;
        range.start = int(m_shownLabel.highlight->first);
        range.length = int(m_shownLabel.highlight->second);
        range.format.setForeground(Assets::color(QStringLiteral("color-semantic-error-default")));
        layout.setFormats({range});
    }
    layout.beginLayout();
    qreal height = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        ++lines;
    }
    layout.endLayout();
    painter.setPen(Assets::color(QStringLiteral("color-text-default")));
    const QPointF origin(area.left(), area.top() + (area.height() - std::min(height, qreal(area.height()))) / 2.0);
    if (lines <= maximumLabelLines) {
        layout.draw(&painter, origin);
        return;
    }
    // Past the lines the bar has room for, the last one shown ends in an ellipsis.
    for (int index = 0; index < maximumLabelLines - 1; ++index)
        layout.lineAt(index).draw(&painter, origin);
    const QTextLine last = layout.lineAt(maximumLabelLines - 1);
    const QString rest = m_shownLabel.text.mid(last.textStart());
    painter.setFont(Font::semiBold14());
    painter.drawText(QPointF(origin.x(), origin.y() + last.y() + last.ascent()),
                     metrics.elidedText(rest, Qt::ElideRight, area.width()));
}

}  // namespace Orthova

#include "moc_EditorAssistantFixAllButton.cpp"
