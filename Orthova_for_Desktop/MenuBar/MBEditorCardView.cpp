#include "Orthova_for_Desktop/MenuBar/MBEditorCardView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int editorCardSpacingWithPermission = 8;
constexpr int editorCardTitleIndent = 8;
constexpr int editorCardDefaultSpacing = 6;
}  // namespace

MBEditorCardView::MBEditorCardView(std::shared_ptr<AXMonitor> axMonitor,
                                   std::shared_ptr<SettingsController> settingsController,
                                   std::function<void()> closeMenubarPopover, QWidget *parent)
    : QWidget(parent),
      m_axMonitor(std::move(axMonitor)),
      m_settingsController(std::move(settingsController)),
      m_closeMenubarPopover(std::move(closeMenubarPopover)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_axMonitor->axPermissions.subscribe(this, [this](bool granted) { build(granted); });
}

const QString &MBEditorCardView::defaultDescription() {
    return LocalizedText::MenuBarPopoverSectionEditorDescription();
}

QString MBEditorCardView::shortcutDescription(const std::optional<QString> &combination, const QColor &ctaColor,
                                              const QString &description) {
    const QString line = combination ? replacingPlaceholder(description, *combination)
                                     : LocalizedText::MenuBarPopoverSectionEditorNoShortcutDescription();
    return line.toHtmlEscaped() +
           QStringLiteral(" <span style=\"color:%1\">%2</span>")
               .arg(ctaColor.name(QColor::HexRgb), LocalizedText::MenuBarPopoverSectionEditorCta().toHtmlEscaped());
}

void MBEditorCardView::build(bool axPermissions) {
    if (m_builtFor == axPermissions)
        return;
    m_builtFor = axPermissions;
    delete m_body;
    m_descriptionLine = nullptr;

    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(axPermissions ? editorCardSpacingWithPermission : editorCardDefaultSpacing);
    auto *title = new AssetColorLabel(LocalizedText::MenuBarPopoverSectionEditorHeadline(),
                                      axPermissions ? Font::semiBold14() : Font::semiBold16(),
                                      QStringLiteral("color-text-default"));
    if (axPermissions)
        title->setContentsMargins(editorCardTitleIndent, 0, 0, 0);
    column->addWidget(title);

    auto *card = new QWidget;
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(editorCardDefaultSpacing);
    if (axPermissions) {
        m_descriptionLine = new AssetColorLabel(QString(), Font::regular14(), QStringLiteral("color-text-subtle"));
        m_descriptionLine->setTextFormat(Qt::RichText);
        m_descriptionLine->setWordWrap(true);
        m_descriptionLine->setCursor(Qt::PointingHandCursor);
        m_descriptionLine->installEventFilter(this);
        cardColumn->addWidget(m_descriptionLine);
        refreshDescription();
        m_button = new KitButton(PrimaryButton{}, LocalizedText::MenuBarPopoverSectionOpenEditorButton());
        connect(m_button, &QAbstractButton::clicked, this, [this] { openEditorFromShortcut(); });
    } else {
        auto *description = new AssetColorLabel(LocalizedText::MenuBarPopoverSectionNewEditorDescription(),
                                                Font::regular16(), QStringLiteral("color-text-subtle"));
        description->setWordWrap(true);
        cardColumn->addWidget(description);
        m_button = new KitButton(PrimaryButton{}, LocalizedText::MenuBarPopoverSectionOpenNewEditorButton());
        connect(m_button, &QAbstractButton::clicked, this, [this] { openNewEditor(); });
    }
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cardColumn->addWidget(m_button);
    column->addWidget(menuBarCardBackground(card));
    layout()->addWidget(m_body);
    // Rebuilt while shown: Qt would show the new body only once the event loop turns, after the
    // popover had fitted itself to the card without it.
    m_body->show();
}

void MBEditorCardView::refreshDescription() {
    if (!m_descriptionLine)
        return;
    m_descriptionLine->setText(
        shortcutDescription(KeyboardShortcuts::shared()->shortcutDescription(ShortcutName::openInEditorShortcut()),
                            Assets::color(Colors::textSelected())));
}

void MBEditorCardView::openSettings() {
    Platform::startOnMainActor([settings = m_settingsController]() -> QCoro::Task<void> {
        co_await settings->showSettings(SettingsTab::general);
    });
}

void MBEditorCardView::openEditorFromShortcut() {
    m_closeMenubarPopover();
    EditorController::shared()->executeEditorShortcut(TrackerContext::menu_bar);
}

void MBEditorCardView::openNewEditor() {
    m_closeMenubarPopover();
    EditorController::shared()->openEditor(QString(), false, std::nullopt);
    const std::optional<Platform::RunningApplication> front = Platform::Workspace::shared()->frontmostApplication();
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_editor, TrackerContext::menu_bar, false,
                                           Tracker::EventType::user,
                                           front ? front->bundleIdentifier() : std::optional<QString>());
}

void MBEditorCardView::showEvent(QShowEvent *event) {
    refreshDescription();
    QWidget::showEvent(event);
}

void MBEditorCardView::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange)
        refreshDescription();
    QWidget::changeEvent(event);
}

bool MBEditorCardView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_descriptionLine && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openSettings();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace Orthova
