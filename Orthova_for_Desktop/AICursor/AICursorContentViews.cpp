#include "Orthova_for_Desktop/AICursor/AICursorContentViews.h"

#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorPillButton.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace Orthova {

using Platform::TextRange;

bool runAICursorOfferAction(DesktopAICursor &cursor, bool secondary) {
    const std::shared_ptr<AICursorContentProvider> provider = cursor.content().activeProvider();
    if (!provider)
        return false;
    if (!(secondary ? provider->open() : provider->onTap()))
        return false;
    if (cursor.content().setRoleFulfilled(cursor.content().activeProvider() != nullptr))
        Q_EMIT cursor.willChange();
    return true;
}

AICursorCounterView::AICursorCounterView(QWidget *parent) : QWidget(parent) { setFixedSize(16, 16); }

void AICursorCounterView::setCount(int count) {
    if (count == m_count)
        return;
    m_count = count;
    update();
}

void AICursorCounterView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pillIssueBackground());
    painter.drawEllipse(QRectF(rect()));
    painter.setFont(pillLabelFont());
    painter.setPen(Assets::color(QStringLiteral("color-semantic-error-default")));
    painter.drawText(rect(), Qt::AlignCenter, QString::number(m_count));
}

namespace {

QLabel *contentViewsTextLabel(const QString &text, Qt::TextFormat format) {
    auto *label = new QLabel;
    label->setTextFormat(format);
    label->setText(text);
    label->setFont(pillLabelFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Assets::color(QStringLiteral("color-text-default")));
    label->setPalette(palette);
    // Inside a button the label would draw in the button's text colour, dark on the dark pill.
    label->setForegroundRole(QPalette::WindowText);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

QPixmap contentViewsSymbol(const ImageResource &resource, QSize size, const QString &tint) {
    return Assets::templatePixmap(resource, size, 2.0, Assets::color(tint));
}

// The primary labels' row: spacing 2, padded 2 / 8 / 2.
void contentViewsPadPrimary(QHBoxLayout &row) {
    row.setSpacing(2);
    row.setContentsMargins(2, 2, 8, 2);
    row.setAlignment(Qt::AlignVCenter);
}

}  // namespace

AICursorContentView::AICursorContentView(DesktopAICursor &cursor, QColor primaryHover, bool hasSecondary,
                                         QWidget *parent)
    : AICursorPillContainer(parent), m_cursor(cursor) {
    auto hoverBackground = [](AICursorPillButton *&button, QColor color) {
        return [&button, color](bool hovered) { button->setBackground(hovered ? color : QColor(Qt::transparent)); };
    };
    const QColor pressed(0, 0, 0, int(0.08 * 255));
    m_primary = new AICursorPillButton({Qt::transparent, pressed, hoverBackground(m_primary, primaryHover)}, 16);
    contentViewsPadPrimary(m_primary->row());
    row().addWidget(m_primary);
    connect(m_primary, &QAbstractButton::clicked, this, [this] { runAICursorOfferAction(m_cursor, false); });
    if (hasSecondary) {
        m_secondary =
            new AICursorPillButton({Qt::transparent, pressed, hoverBackground(m_secondary, pillHoverBackground())}, 12);
        m_secondary->setFixedSize(20, 20);
        auto *chevron = iconLabel(contentViewsSymbol(Images::systemSymbol(QStringLiteral("chevron.down")), QSize(9, 9),
                                                     QStringLiteral("color-text-default")));
        chevron->setFixedSize(20, 20);
        m_secondary->row().addWidget(chevron);
        row().addWidget(m_secondary);
        connect(m_secondary, &QAbstractButton::clicked, this, [this] { runAICursorOfferAction(m_cursor, true); });
    }
    connect(&cursor, &AICursorCore::willChange, this,
            [this] { Platform::queueOn(this, [this] { setExpanded(m_cursor.isOfferShowing()); }); });
    setExpanded(cursor.isOfferShowing());
}

QLabel *AICursorContentView::iconLabel(const QPixmap &pixmap) {
    auto *label = new QLabel;
    label->setPixmap(pixmap);
    label->setFixedSize(16, 16);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

UseAICursorContentView::UseAICursorContentView(DesktopAICursor &cursor, QWidget *parent)
    : AICursorContentView(cursor, pillHoverBackground(), false, parent) {
    primary().row().addWidget(
        iconLabel(contentViewsSymbol(Images::iconAiSparkles(), QSize(16, 16), QStringLiteral("color-brand-default"))));
    primary().row().addWidget(contentViewsTextLabel(LocalizedText::AICursorTriggerTitle(), Qt::PlainText));
    remeasure();
}

ProactiveHumanizerAICursorContentView::ProactiveHumanizerAICursorContentView(DesktopAICursor &cursor, QWidget *parent)
    : AICursorContentView(cursor, pillHoverBackground(), true, parent) {
    primary().row().addWidget(
        iconLabel(contentViewsSymbol(Images::iconAiSparkles(), QSize(12, 12), QStringLiteral("color-icon-selected"))));
    primary().row().addWidget(contentViewsTextLabel(LocalizedText::CoreToolsHumanize(), Qt::MarkdownText));
    remeasure();
}

ProactiveGrammarCheckAICursorContentView::ProactiveGrammarCheckAICursorContentView(DesktopAICursor &cursor,
                                                                                   ViewModel::IssueCounter counter,
                                                                                   QWidget *parent)
    : AICursorContentView(cursor, pillIssueBackground(), true, parent),
      m_counterView(new AICursorCounterView),
      m_model(
          cursor,
          [this](int count) {
              m_counterView->setCount(count);
              m_counterView->setVisible(count >= 1);
              remeasure();
          },
          std::move(counter)) {
    primary().row().addWidget(m_counterView);
    primary().row().addWidget(contentViewsTextLabel(LocalizedText::AiToolsTitleFixGrammar(), Qt::PlainText));
    m_counterView->setCount(m_model.issueCount());
    m_counterView->setVisible(m_model.issueCount() >= 1);
    remeasure();
}

ProactiveGrammarCheckAICursorContentView::ViewModel::ViewModel(DesktopAICursor &cursor,
                                                               std::function<void(int)> published, IssueCounter counter)
    : m_cursor(cursor),
      m_published(std::move(published)),
      m_counter(counter ? std::move(counter) : IssueCounter(&lockedSelectionIssueCount)) {
    m_issueCount = m_counter(cursor);
    m_paintedRange = lockedSelection(cursor);
    auto refreshLater = [this] { Platform::queueOn(&m_subscriptions, [this] { refresh(); }); };
    QObject::connect(&cursor, &AICursorCore::willChange, &m_subscriptions, refreshLater);
    QObject::connect(SelectionMonitor::shared().get(), &SelectionMonitor::changed, &m_subscriptions, refreshLater);
    // The sentences deliver their current list first; that is no change.
    bool delivered = false;
    Checker::shared()->sentenceRanges().subscribe(&m_subscriptions,
                                                  [this, delivered](const SentenceRangeList &) mutable {
                                                      if (std::exchange(delivered, true))
                                                          refresh();
                                                  });
}

void ProactiveGrammarCheckAICursorContentView::ViewModel::refresh() {
    const std::optional<TextRange> painted = lockedSelection(m_cursor);
    const int count = m_counter(m_cursor);
    if (!(painted == m_paintedRange && count <= 0))
        m_issueCount = count;
    if (m_published)
        m_published(m_issueCount);
    m_paintedRange = painted;
}

std::optional<TextRange> ProactiveGrammarCheckAICursorContentView::ViewModel::lockedSelection(DesktopAICursor &cursor) {
    const std::optional<TextRange> locked = cursor.lockedRange();
    const std::optional<TextRange> selected = SelectionMonitor::shared()->range();
    if (!locked || !selected || *locked != *selected)
        return std::nullopt;
    return locked;
}

int ProactiveGrammarCheckAICursorContentView::ViewModel::lockedSelectionIssueCount(DesktopAICursor &cursor) {
    const std::optional<TextRange> locked = lockedSelection(cursor);
    if (!locked)
        return 0;
    const std::optional<TextRange> parsed = UserSelectionHelper::parsedRange(*locked);
    if (!parsed)
        return 0;
    const std::shared_ptr<Checker> checker = Checker::shared();
    const std::optional<TextRange> combined =
        combinedRange(sentenceRanges(*parsed, checker->sentenceRanges().value(), 4));
    if (!combined)
        return 0;
    const Checker::ProposalCounts counts = checker->proposalCounts(SentenceRange(*combined)).first;
    return counts.style + counts.punctuation + counts.grammar + counts.other;
}

AICursorContentView *makeAICursorContentView(DesktopAICursor &cursor, std::optional<AICursorProviderKind> kind,
                                             QWidget *parent) {
    if (kind == AICursorProviderKind::proactiveFixGrammar)
        return new ProactiveGrammarCheckAICursorContentView(cursor, {}, parent);
    if (kind == AICursorProviderKind::proactiveHumanize)
        return new ProactiveHumanizerAICursorContentView(cursor, parent);
    return new UseAICursorContentView(cursor, parent);
}

}  // namespace Orthova

#include "moc_AICursorContentViews.cpp"
