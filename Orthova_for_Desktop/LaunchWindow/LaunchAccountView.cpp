#include "Orthova_for_Desktop/LaunchWindow/LaunchAccountView.h"

#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchAccountViewShortcut.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchViewModel.h"
#include "Orthova_for_Desktop/LaunchWindow/impl/LaunchDivider.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/Badge.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/TemplateSymbol.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/QuitApplicationAlert.h"
#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Orthova {

namespace {

constexpr int accountSymbolSize = 32;
constexpr int accountBenefitIconSize = 20;

// Opens in a second task, so the click returns at once and the event is recorded without
// waiting for the window.
void openFromAccountShortcut(std::function<QCoro::Task<void>()> open, TrackerEvent event) {
    Platform::startOnMainActor([open = std::move(open), event]() -> QCoro::Task<void> {
        Platform::startOnMainActor(open);
        Tracker::shared()->trackAmplitudeEvent(event, TrackerContext::launch_window);
        co_return;
    });
}

QCoro::Task<void> openAccountEditorSettings(QString section) {
    co_await EditorController::shared()->openEditorSettings(std::move(section));
}

std::function<void()> editorSettingsShortcut(const QString &section, TrackerEvent event) {
    return
        [section, event] { openFromAccountShortcut([section] { return openAccountEditorSettings(section); }, event); };
}

QLabel *accountText(const QString &text, const QFont &font, const QString &colorName) {
    auto *label = new AssetColorLabel(text, font, colorName);
    label->setWordWrap(true);
    return label;
}

}  // namespace

LaunchAccountView::LaunchAccountView(MarkdownParser parseMarkdown, QWidget *parent)
    : LaunchRoundedPanel({QStringLiteral("color-bgnd-default"), QStringLiteral("color-border-default"), 1, 8}, parent),
      m_parseMarkdown(std::move(parseMarkdown)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    const std::shared_ptr<AccountController> account = AccountController::shared();
    account->isLoggedIn.subscribe(this, [this](bool) { scheduleRebuild(); });
    account->isPremium.subscribe(this, [this](bool) { scheduleRebuild(); });
    account->username.subscribe(this, [this](const std::optional<QString> &) { scheduleRebuild(); });
    rebuild();
}

QString LaunchAccountView::shownName(const std::optional<QString> &username) {
    const QString name = username.value_or(QString());
    const QStringList pieces = name.split(QLatin1Char('@'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? name : pieces.first();
}

// One refresh publishes all three values, and a click in this view may be what changed them:
// the content is rebuilt once, after the event that changed it.
void LaunchAccountView::scheduleRebuild() {
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    Platform::queueOn(this, [this] {
        if (m_rebuildPending)
            rebuild();
    });
}

void LaunchAccountView::rebuild() {
    m_rebuildPending = false;
    delete m_content;
    m_badge = nullptr;
    m_showsSignedIn = AccountController::shared()->isLoggedIn.value();
    m_content = m_showsSignedIn ? signedInContent() : signedOutContent();
    layout()->addWidget(m_content);
}

QWidget *LaunchAccountView::signedInContent() {
    const std::shared_ptr<AccountController> account = AccountController::shared();
    auto *content = new QWidget;
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);

    auto *header = new QVBoxLayout;
    header->setContentsMargins(0, 12, 0, 12);
    header->setSpacing(8);
    header->addWidget(
        new TemplateSymbol(Images::systemSymbol(QStringLiteral("person.crop.circle.fill")),
                           QSize(accountSymbolSize, accountSymbolSize), QStringLiteral("color-icon-selected")),
        0, Qt::AlignHCenter);
    // The name comes from the account: never markup.
    auto *name = new AssetColorLabel(shownName(account->username.value()), Font::regular14(),
                                     QStringLiteral("color-text-default"));
    name->setAlignment(Qt::AlignHCenter);
    header->addWidget(name);
    m_badge = new Badge(BadgeSize::small, account->isPremium.value() ? BadgeType::premium : BadgeType::basic);
    header->addWidget(m_badge, 0, Qt::AlignHCenter);
    stack->addLayout(header);
    stack->addWidget(new LaunchDivider);

    auto *upper = new QVBoxLayout;
    upper->setSpacing(4);
    upper->addWidget(
        new LaunchAccountViewShortcut(Images::iconSettings(), LocalizedText::LaunchWindowAccountAppSettings(), [] {
            openFromAccountShortcut([] { return SettingsController::shared()->showSettings(SettingsTab::general); },
                                    TrackerEvent::opened_settings);
        }));
    upper->addWidget(new LaunchAccountViewShortcut(
        Images::iconDictionary(), LocalizedText::LaunchWindowAccountDictionary(),
        editorSettingsShortcut(QStringLiteral("dictionary"), TrackerEvent::opened_personal_dictionary)));
    upper->addWidget(new LaunchAccountViewShortcut(
        Images::iconStyleguide(), LocalizedText::LaunchWindowAccountStyleGuide(),
        editorSettingsShortcut(QStringLiteral("style-guide"), TrackerEvent::opened_styleguide)));
    upper->addWidget(
        new LaunchAccountViewShortcut(Images::iconAccount(), LocalizedText::LaunchWindowAccountDetails(),
                                      editorSettingsShortcut(QStringLiteral("account"), TrackerEvent::opened_account)));
    stack->addLayout(upper);
    stack->addStretch();

    auto *lower = new QVBoxLayout;
    lower->setSpacing(4);
    lower->addWidget(new LaunchAccountViewShortcut(Images::iconLogout(), LocalizedText::GeneralLogout(),
                                                   [] { AccountController::shared()->logout(); }));
    lower->addWidget(new LaunchAccountViewShortcut(
        Images::iconQuit(), replacingPlaceholder(LocalizedText::MenuBarPopoverQuit(), productName),
        [] { showQuitApplicationAlert(TrackerContext::launch_window); }));
    stack->addLayout(lower);
    return content;
}

QWidget *LaunchAccountView::signedOutContent() {
    auto *content = new QWidget;
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);

    const LaunchMarkdownText title =
        LaunchMarkdownText::from(LocalizedText::LaunchWindowCreateAccountTitle(), m_parseMarkdown);
    QLabel *titleLabel = accountText(title.text, Font::regular16(), QStringLiteral("color-text-default"));
    titleLabel->setTextFormat(title.format);
    stack->addWidget(titleLabel);
    QLabel *subtitle = accountText(LocalizedText::LaunchWindowCreateAccountSubtitle(), Font::regular14(),
                                   QStringLiteral("color-text-subtle"));
    subtitle->setContentsMargins(0, 0, 0, 8);
    stack->addWidget(subtitle);

    auto *benefits = new QVBoxLayout;
    benefits->setSpacing(10);
    for (const QString &text : {LocalizedText::LaunchWindowCreateAccountDistractionFree(),
                                LocalizedText::LaunchWindowCreateAccountDictionary(),
                                LocalizedText::LaunchWindowCreateAccountSecurelyStored()}) {
        auto *row = new QHBoxLayout;
        row->addWidget(
            new TemplateSymbol(Images::iconCheckCircle(), QSize(accountBenefitIconSize, accountBenefitIconSize),
                               QStringLiteral("color-icon-selected")),
            0, Qt::AlignTop);
        row->addWidget(accountText(text, Font::regular14(), QStringLiteral("color-text-default")), 1, Qt::AlignTop);
        benefits->addLayout(row);
    }
    stack->addLayout(benefits);
    stack->addStretch();

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(16);
    auto *signUp = new KitButton(PlainButton{}, LocalizedText::LaunchWindowCreateAccountSignUp());
    signUp->setObjectName(QStringLiteral("signUp"));
    connect(signUp, &QAbstractButton::clicked, this, [] { openRegisterPage(TrackerContext::launch_window); });
    buttons->addWidget(signUp, 0, Qt::AlignHCenter);
    // The label spans the column and wraps within it, centred.
    auto *logIn = new KitButton(SecondaryButton{});
    auto *logInLabel = new AssetColorLabel(LocalizedText::LaunchWindowCreateAccountLogin(), logIn->modifier().font(),
                                           logIn->modifier().textColor(false).name);
    logInLabel->setForegroundRole(QPalette::WindowText);
    logInLabel->setWordWrap(true);
    logInLabel->setAlignment(Qt::AlignCenter);
    logIn->setLabelWidget(logInLabel);
    logIn->layout()->setAlignment(logInLabel, Qt::Alignment());
    logIn->setObjectName(QStringLiteral("logIn"));
    logIn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(logIn, &QAbstractButton::clicked, this, [] { openLoginPage(TrackerContext::launch_window); });
    buttons->addWidget(logIn);
    stack->addLayout(buttons);
    return content;
}

}  // namespace Orthova
