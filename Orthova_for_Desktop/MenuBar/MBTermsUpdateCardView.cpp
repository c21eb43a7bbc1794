#include "Orthova_for_Desktop/MenuBar/MBTermsUpdateCardView.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLinkLabel.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Workspace/Workspace.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QShowEvent>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int termsCardSpacing = 12;
constexpr int termsCardTextSpacing = 4;

void recordTermsInteraction(const QString &action, const std::optional<QString> &actionSource) {
    QVariantMap properties{{QStringLiteral("action"), action},
                           {QStringLiteral("version"), QStringLiteral("july_2026")}};
    if (actionSource)
        properties.insert(QStringLiteral("action_source"), *actionSource);
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::menu_bar_interaction, TrackerContext::menu_bar_popover, false,
                                           Tracker::EventType::user, std::nullopt, {}, properties);
}
}  // namespace

MBTermsUpdateCardView::MBTermsUpdateCardView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MBTermsUpdateCardView"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(termsCardSpacing);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(termsCardTextSpacing);
    auto *headline = new AssetColorLabel(LocalizedText::MenuBarPopoverSectionTermsJuly2026UpdateHeadlineOV(),
                                         Font::semiBold14(), QStringLiteral("color-text-default"));
    headline->setWordWrap(true);
    texts->addWidget(headline);
    // Markdown only from our own text and addresses. Qt's reader accepts any text, so the
    // plain-text fallback for a text that does not parse is never needed.
    m_description = new AssetColorLinkLabel(
        [markdown = descriptionMarkdown()](const QColor &link) {
            return AssetColorLinkLabel::markdownWithLinks(markdown, link);
        },
        Font::regular14(), QStringLiteral("color-text-subtle"), QStringLiteral("color-text-link-default"));
    m_description->setWordWrap(true);
    connect(m_description, &QLabel::linkActivated, this,
            [](const QString &link) { Platform::Workspace::shared()->openUrl(QUrl(link)); });
    texts->addWidget(m_description);
    column->addLayout(texts);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(termsCardSpacing);
    m_later = new KitButton(SecondaryButton{.size = ButtonSize::small},
                            LocalizedText::MenuBarPopoverSectionTermsJuly2026UpdateLater());
    connect(m_later, &QAbstractButton::clicked, this, [this] { later(); });
    m_accept = new KitButton(PrimaryButton{.size = ButtonSize::small},
                             LocalizedText::MenuBarPopoverSectionTermsJuly2026UpdateAccept());
    connect(m_accept, &QAbstractButton::clicked, this, [this] { accept(); });
    buttons->addWidget(m_later);
    buttons->addWidget(m_accept);
    buttons->addStretch();
    column->addLayout(buttons);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(menuBarCardBackground(content));
}

const QString &MBTermsUpdateCardView::defaultDescription() {
    return LocalizedText::MenuBarPopoverSectionTermsJuly2026UpdateDescription();
}

QString MBTermsUpdateCardView::descriptionMarkdown(const QString &description) {
    const QString terms = URL::termsOfService().toString();
    return replacingPlaceholders(
        description,
        {{QStringLiteral("tosLink"), terms},
         {QStringLiteral("ppLink"), URL::privacyPolicy().toString()},
         {QStringLiteral("stLink"), terms},
         {QStringLiteral("date"),
          QLocale().toString(TermsUpdateJuly2026::shared()->noticeEndDateForDisplay().date(), QLocale::ShortFormat)}});
}

void MBTermsUpdateCardView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        appeared();
}

void MBTermsUpdateCardView::appeared() {
    recordTermsInteraction(QStringLiteral("see_terms_notice"), std::nullopt);
    const std::shared_ptr<TermsUpdateJuly2026> terms = TermsUpdateJuly2026::shared();
    if (!terms->isPastNoticeEnd())
        return;
    terms->acceptTerms(false);
    recordTermsInteraction(QStringLiteral("accept_terms_notice"), QStringLiteral("past_notice_end"));
}

void MBTermsUpdateCardView::later() {
    TermsUpdateJuly2026::shared()->dismissNotice();
    recordTermsInteraction(QStringLiteral("dismiss_terms_notice"), QStringLiteral("within_notice"));
}

void MBTermsUpdateCardView::accept() {
    TermsUpdateJuly2026::shared()->acceptTerms(true);
    recordTermsInteraction(QStringLiteral("accept_terms_notice"), QStringLiteral("within_notice"));
}

}  // namespace Orthova
