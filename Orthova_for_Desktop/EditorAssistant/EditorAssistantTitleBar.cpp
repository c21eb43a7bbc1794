#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantTitleBar.h"

#include "Orthova_for_Desktop/AXMonitoring/FocusedFieldLanguage.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/LanguagePickerView.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace Orthova {

namespace {

const Platform::Logger &titleBarLog() { return appLogger(u"EditorAssistantTitleBar"); }

constexpr int titleBarPickerWidth = 32;
constexpr int titleBarOptionsSide = 32;
constexpr int titleBarOptionsIconSide = 24;
constexpr int titleBarFeedbackSide = 20;

// A flat button that draws one template image, with a rounded highlight while the pointer is
// over it when asked.
class TitleBarIconButton : public QToolButton {
public:
    TitleBarIconButton(const ImageResource &image, QString tint, QSize frame, int iconSide, bool highlights)
        : m_image(image), m_tint(std::move(tint)), m_iconSide(iconSide), m_highlights(highlights) {
        setFixedSize(frame);
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_highlights && underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Assets::color(Colors::overlayNeutralSubtle()));
            painter.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        const QSize side(m_iconSide, m_iconSide);
        const QPoint origin((width() - m_iconSide) / 2, (height() - m_iconSide) / 2);
        painter.drawPixmap(origin, Assets::templatePixmap(m_image, side, devicePixelRatioF(), Assets::color(m_tint)));
    }

private:
    ImageResource m_image;
    QString m_tint;
    int m_iconSide;
    bool m_highlights;
};

// Two rows of three dots: where the bar may be taken to move the panel.
class TitleBarGrip : public QWidget {
public:
    static constexpr int dot = 3;
    static constexpr int columnSpacing = 3;
    static constexpr int rowSpacing = 2;
    static constexpr int topPadding = 8;

    TitleBarGrip() {
        setFixedSize(3 * dot + 2 * columnSpacing, topPadding + 2 * dot + rowSpacing);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Assets::color(Colors::textDisabled()));
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                painter.drawEllipse(
                    QRectF(column * (dot + columnSpacing), topPadding + row * (dot + rowSpacing), dot, dot));
    }
};

// A 1-wide line as high as the bar, half-transparent.
class TitleBarDivider : public QWidget {
public:
    TitleBarDivider() {
        setFixedWidth(1);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        QColor line = Assets::color(Colors::textDisabled());
        line.setAlphaF(line.alphaF() * 0.5);
        painter.fillRect(rect(), line);
    }
};

// Redraws whatever follows on each change of the checker's language, its forced state and
// the detected language.
QMetaObject::Connection subscribeTitleBarLanguage(QObject *context, const std::function<void()> &changed) {
    const std::shared_ptr<Checker> checker = Checker::shared();
    checker->language.subscribe(context, [changed](const auto &) { changed(); });
    checker->isLanguageForced.subscribe(context, [changed](bool) { changed(); });
    return LanguageDetector::shared()->sourceLanguage.subscribe(context, [changed](const auto &) { changed(); });
}

}  // namespace

EditorAssistantTitleBar::EditorAssistantTitleBar(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EditorAssistantTitleBar"));
    setFixedHeight(barHeight);
    setMinimumWidth(barMinimumWidth);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The room for the window buttons; the panel has none of its own, so it holds the close
    // button. Presses on the rest of it reach the panel, which moves.
    auto *room = new QWidget;
    room->setFixedWidth(windowButtonsRoom);
    auto *roomRow = new QHBoxLayout(room);
    roomRow->setContentsMargins(12, 0, 0, 0);
    m_closeButton =
        new TitleBarIconButton(Images::iconClose(), QStringLiteral("color-icon-default"), QSize(24, 24), 16, true);
    m_closeButton->setObjectName(QStringLiteral("EditorAssistantCloseButton"));
    connect(m_closeButton, &QToolButton::clicked, this, &EditorAssistantTitleBar::closeRequested);
    roomRow->addWidget(m_closeButton);
    roomRow->addStretch(1);
    row->addWidget(room);

    row->addStretch(1);
    row->addWidget(new TitleBarGrip, 0, Qt::AlignTop);
    row->addStretch(1);

    m_feedbackButton =
        new TitleBarIconButton(Images::iconFeedback(), QStringLiteral("color-text-default"),
                               QSize(titleBarFeedbackSide, titleBarFeedbackSide), titleBarFeedbackSide, false);
    m_feedbackButton->setObjectName(QStringLiteral("EditorAssistantTitleBarFeedbackButton"));
    m_feedbackButton->setToolTip(LocalizedText::MenuBarPopoverSectionFeedbackButtonSendFeedback());
    connect(m_feedbackButton, &QToolButton::clicked, this, [] { openFeedbackSurvey(); });
    row->addWidget(m_feedbackButton);

    row->addSpacing(10);
    row->addWidget(new TitleBarDivider);
    row->addSpacing(10);

    const std::shared_ptr<Checker> checker = Checker::shared();
    Binding<SupportedLanguageVariant> selectedLanguage(
        [] { return getSelectedLanguage(); }, [](const SupportedLanguageVariant &variant) { selectLanguage(variant); },
        &subscribeTitleBarLanguage);
    m_languagePicker =
        new LanguagePickerView(std::move(selectedLanguage), Binding<bool>::to(checker->isLanguageForced), false);
    m_languagePicker->setFixedWidth(titleBarPickerWidth);
    row->addWidget(m_languagePicker);

    m_optionsButton =
        new TitleBarIconButton(Images::iconMore(), QStringLiteral("color-icon-default"),
                               QSize(titleBarOptionsSide, titleBarOptionsSide), titleBarOptionsIconSide, true);
    m_optionsButton->setObjectName(QStringLiteral("EditorAssistantOptionsDropdownButton"));
    m_optionsButton->setToolTip(LocalizedText::MenuBarPopoverMoreOptionsDropdownHint());
    m_optionsButton->setPopupMode(QToolButton::InstantPopup);
    m_optionsMenu = new QMenu(m_optionsButton);
    QAction *feedback = m_optionsMenu->addAction(LocalizedText::MenuBarPopoverSectionFeedbackButtonSendFeedback());
    feedback->setObjectName(QStringLiteral("EditorAssistantFeedbackButton"));
    connect(feedback, &QAction::triggered, this, [] { openFeedbackSurvey(); });
    QAction *settings = m_optionsMenu->addAction(LocalizedText::MenuBarPopoverOpenSettings());
    settings->setObjectName(QStringLiteral("EditorAssistantSettingsButton"));
    connect(settings, &QAction::triggered, this, [] { openSettings(); });
    connect(m_optionsMenu, &QMenu::aboutToShow, this, [this] { updateMenuIcons(); });
    updateMenuIcons();
    m_optionsButton->setMenu(m_optionsMenu);
    row->addSpacing(4);
    row->addWidget(m_optionsButton);
    row->addSpacing(8);
}

void EditorAssistantTitleBar::updateMenuIcons() {
    const QList<QAction *> entries = m_optionsMenu->actions();
    const QColor tint = Assets::color(QStringLiteral("color-icon-default"));
    const qreal ratio = devicePixelRatioF();
    entries.at(0)->setIcon(QIcon(Assets::templatePixmap(Images::iconFeedback(), QSize(16, 16), ratio, tint)));
    entries.at(1)->setIcon(QIcon(Assets::templatePixmap(Images::iconSettings(), QSize(16, 16), ratio, tint)));
}

SupportedLanguageVariant EditorAssistantTitleBar::getSelectedLanguage() {
    return selectedCheckingLanguage(titleBarLog());
}

void EditorAssistantTitleBar::selectLanguage(SupportedLanguageVariant variant) {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    changeLanguage(variant, focus ? focus->textFieldIdentifier : std::nullopt);
    Tracker::shared()->trackAmplitudeEvent(
        TrackerEvent::sidebar_interaction, TrackerContext::floating_sidebar, false, Tracker::EventType::user,
        std::nullopt, {},
        {{QStringLiteral("action"), QStringLiteral("switched-language")},
         {QStringLiteral("actionSource"), QStringLiteral("clicked-switch-language")}});
}

void EditorAssistantTitleBar::changeLanguage(SupportedLanguageVariant variant,
                                             std::optional<QString> textFieldInstanceID) {
    titleBarLog().info("🏁 changeLanguage() to %s on TextField instance %s", variant.localizedName(),
                       textFieldInstanceID.value_or(QStringLiteral("nil")));
    changeFocusedFieldLanguage(variant, std::move(textFieldInstanceID), titleBarLog());
}

void EditorAssistantTitleBar::openFeedbackSurvey() {
    if (const std::optional<QUrl> survey = URL::desktopSurvey(QStringLiteral("Floating Sidebar")))
        Platform::Workspace::shared()->openUrl(*survey);
}

void EditorAssistantTitleBar::openSettings() {
    Platform::startOnMainActor(
        []() -> QCoro::Task<void> { co_await SettingsController::shared()->showSettings(SettingsTab::general); });
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_settings, TrackerContext::floating_sidebar, false,
                                           Tracker::EventType::user);
}

}  // namespace Orthova

#include "moc_EditorAssistantTitleBar.cpp"
