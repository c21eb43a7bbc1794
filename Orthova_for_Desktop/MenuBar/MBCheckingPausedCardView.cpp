#include "Orthova_for_Desktop/MenuBar/MBCheckingPausedCardView.h"

#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/MenuBar/PauseCheckingViewModel.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/TemplateSymbol.h"
#include "Orthova_for_Desktop/Utilities/CalendarExtensions.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int pausedCardSpacing = 12;
constexpr int pausedCardSymbolSide = 15;

// A rest-of-day pause ends one second after midnight: that end still reads "rest of the day".
bool pausedCardEndsAtDayStart(const QDateTime &until, const QTimeZone &zone) {
    return isMidnight(until, zone) || isMidnight(until.addSecs(-1), zone);
}
}  // namespace

MBCheckingPausedCardView::MBCheckingPausedCardView(PauseCheckingViewModel &viewModel, QWidget *parent)
    : QWidget(parent), m_viewModel(viewModel) {
    setObjectName(QStringLiteral("MBCheckingPausedCardView"));
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(pausedCardSpacing);
    row->addWidget(new TemplateSymbol(Images::systemSymbol(QStringLiteral("pause.circle")),
                                      QSize(pausedCardSymbolSide, pausedCardSymbolSide),
                                      QStringLiteral("color-text-default")));
    auto *texts = new QVBoxLayout;
    QFont bold = Font::regular14();
    bold.setBold(true);
    texts->addWidget(new AssetColorLabel(LocalizedText::MenuBarPopoverPauseCheckingPaused(), bold,
                                         QStringLiteral("color-text-default")));
    m_untilLabel = new AssetColorLabel(QString(), Font::regular14(), QStringLiteral("color-text-subtle"));
    m_untilLabel->setWordWrap(true);
    texts->addWidget(m_untilLabel);
    row->addLayout(texts);
    row->addStretch();
    m_resumeButton = new KitButton(PlainButton{});
    // Subtle text rather than the plain style's brand colour.
    auto *resumeLabel = new AssetColorLabel(LocalizedText::MenuBarPopoverResumeChecking(), Font::regular14(),
                                            QStringLiteral("color-text-subtle"));
    resumeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a button a label would draw in the button-text role.
    resumeLabel->setForegroundRole(QPalette::WindowText);
    m_resumeButton->setLabelWidget(resumeLabel);
    connect(m_resumeButton, &QAbstractButton::clicked, this, [this] { resumeChecking(); });
    row->addWidget(m_resumeButton);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(menuBarCardBackground(content));
    Checker::shared()->checkingPauseState.subscribe(
        this, [this](const CheckingPauseState &) { m_untilLabel->setText(pausedUntilText()); });
    m_untilLabel->setText(pausedUntilText());
}

const QString &MBCheckingPausedCardView::defaultUntilText() {
    return LocalizedText::MenuBarPopoverPauseCheckingUntil();
}

QString MBCheckingPausedCardView::pausedUntilText(const std::optional<QDateTime> &until, const QTimeZone &zone,
                                                  const QString &untilText) {
    if (!until)
        return LocalizedText::MenuBarPopoverPauseCheckingUntilRestart();
    if (pausedCardEndsAtDayStart(*until, zone))
        return LocalizedText::MenuBarPopoverPauseForRestOfDay();
    return replacingPlaceholder(untilText, QLocale().toString(until->toTimeZone(zone).time(), QLocale::ShortFormat));
}

QString MBCheckingPausedCardView::pausedUntilText() const {
    const CheckingPauseState state = Checker::shared()->checkingPauseState.value();
    return pausedUntilText(
        state.value == CheckingPauseState::Case::pausedUntil ? std::optional(state.until) : std::nullopt,
        QTimeZone::systemTimeZone());
}

void MBCheckingPausedCardView::resumeChecking() {
    m_viewModel.taskScheduler.cancel();
    Checker::shared()->checkingPauseState.set(CheckingPauseState::notPaused());
}

}  // namespace Orthova
