#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantProposalCard.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardIcon.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Proposals/RuleType.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QVBoxLayout>

namespace Orthova {

using namespace std::chrono_literals;

namespace {

const Platform::Logger &proposalCardLog() { return appLogger(u"EditorAssistantProposalCard"); }

// The message, drawn from the card's document, which the card refills before each paint.
class ProposalCardMessageView final : public QWidget {
public:
    ProposalCardMessageView(QTextDocument &document, std::function<void()> refill)
        : m_document(document), m_refill(std::move(refill)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        m_document.setTextWidth(width);
        return int(std::ceil(m_document.size().height()));
    }
    QSize sizeHint() const override { return {200, heightForWidth(width() > 0 ? width() : 200)}; }

protected:
    void paintEvent(QPaintEvent *) override {
        m_refill();
        m_document.setTextWidth(width());
        QPainter painter(this);
        m_document.drawContents(&painter);
    }

private:
    QTextDocument &m_document;
    std::function<void()> m_refill;
};

// One alternative fix as a pill.
class ProposalCardFixOption final : public QAbstractButton {
public:
    ProposalCardFixOption(const QString &fix, bool isSelected) : m_selected(isSelected) {
        setText(fix);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 8};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = std::min<qreal>(20, shape.height() / 2);
        if (m_selected) {
            QPainterPath path;
            path.addRoundedRect(shape, radius, radius);
            painter.fillPath(path, Assets::color(QStringLiteral("color-brand-subtle")));
        }
        painter.setPen(QPen(
            Assets::color(m_selected ? QStringLiteral("color-border-selected") : QStringLiteral("color-border-bold")),
            1));
        painter.drawRoundedRect(shape, radius, radius);
        painter.setPen(
            Assets::color(m_selected ? QStringLiteral("color-text-selected") : QStringLiteral("color-text-default")));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_selected;
};

// The quick actions over a hovered collapsed card, fading in from its leading edge.
class ProposalCardHoverBar final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        QLinearGradient gradient(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
        QColor clear = Assets::color(QStringLiteral("color-bgnd-default"));
        clear.setAlpha(0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(0.2, Assets::color(QStringLiteral("color-bgnd-default")));
        gradient.setColorAt(1, Assets::color(QStringLiteral("color-bgnd-default")));
        painter.fillRect(rect(), gradient);
    }
};

KitButton *proposalCardButton(ButtonStyle style, QWidget *label, QObject *context, std::function<void()> action) {
    auto *button = new KitButton(std::move(style));
    button->setFocusPolicy(Qt::NoFocus);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setLabelWidget(label);
    QObject::connect(button, &QAbstractButton::clicked, context, std::move(action));
    return button;
}

// An icon and a text side by side, as one button label.
QWidget *proposalCardIconLabel(const ImageResource &icon, const QString &tint, int side, const QString &text,
                               const ButtonStyle &style) {
    auto *label = new QWidget;
    auto *line = new QHBoxLayout(label);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addWidget(new CardIcon(icon, tint, side), 0, Qt::AlignVCenter);
    if (!text.isEmpty()) {
        const ButtonModifier modifier = modifierOf(style);
        line->addWidget(new CardText(text, {.font = modifier.font(), .colorName = modifier.textColor(false).name}), 0,
                        Qt::AlignVCenter);
    }
    return label;
}

// A press's task, started later on the main actor: nothing when the card has gone meanwhile.
QCoro::Task<void> startedApply(QPointer<EditorAssistantProposalCard> card) {
    if (card)
        co_await card->applyFix();
}
QCoro::Task<void> startedIgnore(QPointer<EditorAssistantProposalCard> card) {
    if (card)
        co_await card->ignore();
}

}  // namespace

EditorAssistantProposalCard::EditorAssistantProposalCard(EditorAssistantState &state, OVCore::TextError match,
                                                         QWidget *parent)
    : QWidget(parent), m_state(&state), m_match(std::move(match)) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 12, 12, 8);
    m_title = new CardText({}, {.font = Font::semiBold12(), .colorName = QStringLiteral("color-text-default")});
    header->addWidget(m_title, 1);
    column->addLayout(header);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 8, 20, 12);
    body->setSpacing(0);
    auto *block = new QVBoxLayout;
    block->setSpacing(0);
    m_messageView = new ProposalCardMessageView(
        m_message, [this] { fillMessage(m_message, m_match, shownFix(m_match, m_selectedFix)); });
    m_messageView->setObjectName(QStringLiteral("ProposalCardMessage"));
    m_messageView->setMinimumHeight(32);
    block->addWidget(m_messageView);
    m_optionsRow = new QWidget;
    auto *options = new QHBoxLayout(m_optionsRow);
    options->setContentsMargins(0, 8, 0, 0);
    options->setSpacing(8);
    block->addWidget(m_optionsRow);
    body->addLayout(block);

    m_body = body;
    column->addLayout(body);

    state.selectedProposal.subscribe(this, [this](const std::optional<OVCore::TextError> &) { refresh(); });
}

void EditorAssistantProposalCard::setMatch(OVCore::TextError match) {
    m_match = std::move(match);
    refresh();
}

bool EditorAssistantProposalCard::isSelected() const { return m_state && m_state->isSelected(m_match); }

void EditorAssistantProposalCard::setHovered(bool hovered) {
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    refresh();
}

void EditorAssistantProposalCard::selectFix(const QString &fix) {
    m_selectedFix = fix;
    refresh();
}

QStringList EditorAssistantProposalCard::fixTexts(const OVCore::TextError &match) {
    QStringList texts;
    for (const OVCore::CoreReplacementProposal &fix : match.fixes) {
        if (fix.value)
            texts.append(*fix.value);
    }
    return texts;
}

std::optional<QString> EditorAssistantProposalCard::shownFix(const OVCore::TextError &match,
                                                             const std::optional<QString> &selectedFix) {
    if (selectedFix)
        return selectedFix;
    if (!match.fixes.isEmpty())
        return match.fixes.first().value;
    return std::nullopt;
}

void EditorAssistantProposalCard::fillMessage(QTextDocument &document, const OVCore::TextError &match,
                                              const std::optional<QString> &shownFix) {
    document.clear();
    document.setDocumentMargin(0);
    document.setDefaultFont(Font::regular14());
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setForeground(Assets::color(QStringLiteral("color-text-default")));
    // Inserted as plain text, never read as markup: user text shows as it is.
    const QString marker = QLatin1Char('|') + match.originalPhrase + QLatin1Char('|');
    const qsizetype at = match.contextPhrase.indexOf(marker);
    if (at < 0) {
        cursor.insertText(match.contextPhrase, plain);
        return;
    }
    cursor.insertText(match.contextPhrase.left(at), plain);
    QTextCharFormat struck = plain;
    struck.setFontStrikeOut(true);
    cursor.insertText(match.originalPhrase, struck);
    // A deletion shows the struck text alone: a bold space after it would read as a replacement.
    if (!shownFix || !shownFix->isEmpty() || match.originalPhrase.isEmpty()) {
        QTextCharFormat change = plain;
        change.setForeground(Assets::color(QStringLiteral("color-text-success-bold")));
        change.setFontWeight(QFont::Bold);
        const QString fix = shownFix.value_or(QString());
        cursor.insertText(match.originalPhrase.isEmpty() ? fix : QLatin1Char(' ') + fix, change);
    }
    cursor.insertText(match.contextPhrase.mid(at + marker.size()), plain);
}

QVariantMap EditorAssistantProposalCard::eventProperties(Action action, const OVCore::TextError &match, bool selected) {
    const QString cardType = selected ? QStringLiteral("expanded-card") : QStringLiteral("collapsed-card");
    if (action == Action::addToDictionary)
        return {{QStringLiteral("action"), QStringLiteral("add-to-dictionary")},
                {QStringLiteral("actionSource"), QStringLiteral("clicked-add-to-dictionary")},
                {QStringLiteral("cardType"), cardType}};
    const bool accept = action == Action::accept;
    const QString source = accept ? (selected ? QStringLiteral("accept_individual_expanded")
                                              : QStringLiteral("accept_individual_collapsed"))
                                  : (selected ? QStringLiteral("ignored_individual_expanded")
                                              : QStringLiteral("ignored_individual_collapsed"));
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    const std::optional<QString> editorID = focus ? focus->id : std::nullopt;
    return {{QStringLiteral("action"), accept ? QStringLiteral("accepted") : QStringLiteral("ignored")},
            {QStringLiteral("actionSource"), source},
            {QStringLiteral("cardType"), cardType},
            {QStringLiteral("gcLanguage"), match.language.code},
            {QStringLiteral("errorCategory"), match.shortDescription},
            {QStringLiteral("suggestionId"), match.id},
            {QStringLiteral("editorId"), editorID ? QVariant(*editorID) : QVariant()}};
}

void EditorAssistantProposalCard::track(Action action, const OVCore::TextError &match, bool selected) {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::card_interaction, TrackerContext::suggestion_card, false,
                                           Tracker::EventType::user,
                                           focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt, {},
                                           eventProperties(action, match, selected));
}

void EditorAssistantProposalCard::toggleSelection() {
    if (!m_state)
        return;
    if (isSelected()) {
        m_state->selectedProposal.set(std::nullopt);
        return;
    }
    const QStringList fixes = fixTexts(m_match);
    m_selectedFix = fixes.isEmpty() ? std::nullopt : std::optional(fixes.first());
    m_state->selectedProposal.set(m_match);
}

QCoro::Task<std::optional<CorrectionProposal>> EditorAssistantProposalCard::getCorrectionProposal() const {
    return correctionProposalFor(m_match);
}

QCoro::Task<std::optional<CorrectionProposal>> EditorAssistantProposalCard::correctionProposalFor(
    OVCore::TextError match) {
    if (std::optional<CorrectionProposal> proposal = Checker::shared()->correctionProposal(match.id))
        co_return proposal;
    co_await MatchNavigationHelper::shared()->scrollToMatch(match, false);
    co_await Platform::pauseFor(500ms);
    co_return Checker::shared()->correctionProposal(match.id);
}

QCoro::Task<void> EditorAssistantProposalCard::applyFix() { return runApplyFix(m_match, m_selectedFix, m_state); }

QCoro::Task<void> EditorAssistantProposalCard::runApplyFix(OVCore::TextError match, std::optional<QString> selectedFix,
                                                           QPointer<EditorAssistantState> state) {
    std::optional<QString> replacement = selectedFix;
    if (!replacement && !match.fixes.isEmpty())
        replacement = match.fixes.first().value;
    if (!replacement) {
        proposalCardLog().error("%{public}s > no fixes in proposal", "applyFix()");
        co_return;
    }
    const std::optional<CorrectionProposal> proposal = co_await correctionProposalFor(match);
    if (!proposal) {
        proposalCardLog().error("%{public}s > could not get correction proposal", "applyFix()");
        co_return;
    }
    co_await CorrectionHelper::shared()->apply(*proposal, *replacement);
    track(Action::accept, match, state && state->isSelected(match));
    // The host window under the pointer hears of it again after the write.
    const QPoint pointer = QCursor::pos();
    co_await Platform::pauseFor(16ms);
    Platform::KeyEventPoster::shared()->postMouseMoved(pointer);
}

QCoro::Task<void> EditorAssistantProposalCard::ignore() { return runIgnore(m_match, m_state); }

QCoro::Task<void> EditorAssistantProposalCard::runIgnore(OVCore::TextError match,
                                                         QPointer<EditorAssistantState> state) {
    const std::optional<CorrectionProposal> proposal = co_await correctionProposalFor(match);
    if (!proposal) {
        proposalCardLog().error("%{public}s > could not get correction proposal", "ignore()");
        co_return;
    }
    CorrectionHelper::shared()->ignoreRule(*proposal);
    track(Action::ignore, match, state && state->isSelected(match));
}

void EditorAssistantProposalCard::addToDictionary() {
    CorrectionHelper::shared()->addToDictionary(m_match.originalPhrase);
    track(Action::addToDictionary, m_match, isSelected());
}

// The expanded card's buttons, made when the card is first expanded (a long list makes many
// cards that are never expanded).
void EditorAssistantProposalCard::ensureActionRow() {
    if (m_actionRow)
        return;
    m_actionRow = new QWidget;
    auto *actions = new QHBoxLayout(m_actionRow);
    actions->setContentsMargins(0, 8, 0, 0);
    actions->setSpacing(0);
    const ButtonStyle accept = PrimaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand};
    const ButtonStyle plain = PlainButton{.size = ButtonSize::small, .theme = ButtonTheme::text};
    actions->addWidget(proposalCardButton(
        accept,
        proposalCardIconLabel(Images::iconCheck(), QStringLiteral("color-icon-inverse-default"), 16,
                              LocalizedText::EditorAssistantAccept(), accept),
        this, [this] { Platform::startOnMainActor([card = QPointer(this)] { return startedApply(card); }); }));
    actions->addSpacing(8);
    actions->addWidget(proposalCardButton(
        plain,
        proposalCardIconLabel(Images::iconBin(), QStringLiteral("color-icon-default"), 16,
                              LocalizedText::EditorAssistantIgnore(), plain),
        this, [this] { Platform::startOnMainActor([card = QPointer(this)] { return startedIgnore(card); }); }));
    actions->addStretch(1);
    m_dictionaryButton = proposalCardButton(
        plain, proposalCardIconLabel(Images::iconDictionary(), QStringLiteral("color-icon-default"), 24, {}, plain),
        this, [this] { addToDictionary(); });
    m_dictionaryButton->setToolTip(LocalizedText::EditorAssistantAddToDictionary());
    actions->addWidget(m_dictionaryButton);
    m_body->addWidget(m_actionRow);
}

// The quick actions, made on the first hover.
void EditorAssistantProposalCard::ensureHoverBar() {
    if (m_hoverBar)
        return;
    m_hoverBar = new ProposalCardHoverBar;
    m_hoverBar->setParent(this);
    auto *quick = new QHBoxLayout(m_hoverBar);
    quick->setContentsMargins(32, 0, 0, 0);
    quick->setSpacing(8);
    const ButtonStyle icon = PlainButton{.size = ButtonSize::small, .theme = ButtonTheme::text};
    quick->addWidget(proposalCardButton(
        icon, new CardIcon(Images::iconTickOutline(), QStringLiteral("color-semantic-success-default"), 24), this,
        [this] { Platform::startOnMainActor([card = QPointer(this)] { return startedApply(card); }); }));
    quick->addWidget(proposalCardButton(
        icon, new CardIcon(Images::iconBin(), QStringLiteral("color-icon-subtle"), 24), this,
        [this] { Platform::startOnMainActor([card = QPointer(this)] { return startedIgnore(card); }); }));
}

void EditorAssistantProposalCard::refresh() {
    const bool selected = isSelected();
    m_title->setText(m_match.title().value_or(LocalizedText::ErrorCardMatchTitleFallback()));
    const QStringList fixes = fixTexts(m_match);
    const bool showsOptions = selected && fixes.size() > 1;
    if (showsOptions)
        rebuildOptions();
    m_optionsRow->setVisible(showsOptions);
    if (selected)
        ensureActionRow();
    if (m_actionRow) {
        m_actionRow->setVisible(selected);
        m_dictionaryButton->setVisible(canAddToDictionary(m_match));
    }
    const bool showsHoverBar = m_hovered && !selected;
    if (showsHoverBar)
        ensureHoverBar();
    if (m_hoverBar) {
        m_hoverBar->setVisible(showsHoverBar);
        placeHoverBar();
    }
    // Filled before the layout measures it, not only at the next paint: an empty message measures
    // as one line, and the layout would cut the text through its second.
    fillMessage(m_message, m_match, shownFix(m_match, m_selectedFix));
    m_messageView->updateGeometry();
    update();
    m_messageView->update();
}

void EditorAssistantProposalCard::rebuildOptions() {
    auto *row = static_cast<QHBoxLayout *>(m_optionsRow->layout());
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const QString &fix : fixTexts(m_match)) {
        auto *option = new ProposalCardFixOption(fix, m_selectedFix == fix);
        connect(option, &QAbstractButton::clicked, this, [this, fix] { selectFix(fix); });
        row->addWidget(option);
    }
    row->addStretch(1);
}

void EditorAssistantProposalCard::placeHoverBar() {
    if (!m_hoverBar)
        return;
    // Over the message, at the card's trailing edge.
    const QRect message = m_messageView->geometry();
    const int width = m_hoverBar->sizeHint().width();
    m_hoverBar->setGeometry(this->width() - 20 - width, message.top(), width, std::max(message.height(), 32));
    m_hoverBar->raise();
}

void EditorAssistantProposalCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isSelected();
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, selected ? -3.5 : -0.5);
    if (selected) {
        // The soft shadow below an expanded card.
        QPainterPath shadow;
        shadow.addRoundedRect(card.translated(0, 2), cornerRadius, cornerRadius);
        painter.fillPath(shadow, QColor(0, 0, 0, 40));
    }
    QPainterPath shape;
    shape.addRoundedRect(card, cornerRadius, cornerRadius);
    painter.fillPath(shape, Assets::color(QStringLiteral("color-bgnd-default")));
    painter.save();
    painter.setClipPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(RuleType(m_match).color());
    const qreal centreY = m_title->geometry().center().y() + 0.5;
    painter.drawEllipse(QRectF(-dotSide / 2.0, centreY - dotSide / 2.0, dotSide, dotSide));
    painter.restore();
    painter.setPen(QPen(Assets::color(m_hovered || selected ? QStringLiteral("color-border-default")
                                                            : QStringLiteral("color-border-subtle")),
                        1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

void EditorAssistantProposalCard::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggleSelection();
}

void EditorAssistantProposalCard::enterEvent(QEnterEvent *) { setHovered(true); }
void EditorAssistantProposalCard::leaveEvent(QEvent *) { setHovered(false); }

void EditorAssistantProposalCard::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeHoverBar();
}

}  // namespace Orthova

#include "moc_EditorAssistantProposalCard.cpp"
