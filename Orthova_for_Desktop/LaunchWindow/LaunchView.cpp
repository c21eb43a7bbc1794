#include "Orthova_for_Desktop/LaunchWindow/LaunchView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchAccountView.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchEnabledAppsGrid.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchRoundedPanel.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupStatusView.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchViewModel.h"
#include "Orthova_for_Desktop/LaunchWindow/impl/LaunchDivider.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Orthova {

namespace {

constexpr int statusDotSize = 10;
// The platform's green for a finished set-up.
const QColor statusSystemGreen(52, 199, 89);

// The status line's dot: green once set up, the accent colour before.
class StatusDot : public QWidget {
public:
    explicit StatusDot(bool complete) : m_complete(complete) { setFixedSize(statusDotSize, statusDotSize); }

protected:
    void paintEvent(QPaintEvent *) override {
        const QColor tint = m_complete ? statusSystemGreen : Assets::color(QStringLiteral("color-accent1-default"));
        QPainter(this).drawPixmap(rect(), Assets::templatePixmap(Images::systemSymbol(QStringLiteral("circle.fill")),
                                                                 size(), devicePixelRatioF(), tint));
    }

private:
    bool m_complete;
};

}  // namespace

LaunchView::LaunchView(AppSetting<bool> hideLaunchWindow, LaunchViewModel &viewModel, MarkdownParser parseMarkdown,
                       QWidget *parent)
    : QWidget(parent),
      m_hideLaunchWindow(std::move(hideLaunchWindow)),
      m_viewModel(viewModel),
      m_parseMarkdown(std::move(parseMarkdown)),
      m_upperRow(new QHBoxLayout),
      m_buttonRow(new QHBoxLayout),
      m_checkBox(new QCheckBox(LocalizedText::LaunchWindowDontShowCheckbox())) {
    auto *column = new QWidget;
    column->setFixedWidth(contentWidth);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    m_upperRow->setContentsMargins(0, 0, 0, 0);
    m_upperRow->setSpacing(10);
    stack->addLayout(m_upperRow, 1);

    auto *lowerRow = new QHBoxLayout;
    m_checkBox->setFont(Font::regular14());
    m_checkBox->setChecked(m_hideLaunchWindow.value());
    connect(m_checkBox, &QCheckBox::toggled, this, [this](bool hide) { toggleHideLaunchWindow(hide); });
    lowerRow->addWidget(m_checkBox);
    lowerRow->addStretch();
    m_buttonRow->setSpacing(8);
    lowerRow->addLayout(m_buttonRow);
    stack->addLayout(lowerRow);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 8, 12, 12);
    outer->addWidget(column);

    m_viewModel.setupState.subscribe(this, [this](LaunchSetupState) { refresh(); });
}

LaunchView::Shown LaunchView::currentlyShown(LaunchSetupState state) {
    if (state != LaunchSetupState::complete)
        return {state, false, {}};
    return {state, LaunchViewModel::areAllDefaultAppsEnabled(), LaunchEnabledAppsGrid::rows()};
}

void LaunchView::rebuild() { build(currentlyShown(m_viewModel.setupState.value())); }

void LaunchView::refresh() {
    Shown shown = currentlyShown(m_viewModel.setupState.value());
    if (m_shown && m_shown->state == shown.state && m_shown->allDefaultAppsEnabled == shown.allDefaultAppsEnabled &&
        LaunchEnabledAppsGrid::drawAlike(m_shown->rows, shown.rows))
        return;
    build(std::move(shown));
}

void LaunchView::build(Shown shown) {
    const LaunchSetupState state = shown.state;
    delete m_upperContent;
    m_accountView = nullptr;
    m_appsGrid = nullptr;
    m_setupStatusView = nullptr;
    m_upperContent = new QWidget;
    auto *row = new QHBoxLayout(m_upperContent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    if (state == LaunchSetupState::complete) {
        m_accountView = new LaunchAccountView(m_parseMarkdown);
        m_accountView->setMaximumWidth(200);
        row->addWidget(m_accountView);
    }
    row->addWidget(statusPanel(shown), 1);
    m_upperRow->addWidget(m_upperContent);
    rebuildButtons(shown);
    m_shown = std::move(shown);
}

QWidget *LaunchView::statusPanel(const Shown &shown) {
    const bool complete = shown.state == LaunchSetupState::complete;
    auto *panel =
        new LaunchRoundedPanel({QStringLiteral("color-bgnd-default"), QStringLiteral("color-border-default"), 1, 8});
    auto *stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(8, 10, 8, 0);
    header->addWidget(new StatusDot(complete));
    const QString status = replacingPlaceholder(
        complete ? LocalizedText::LaunchWindowStatusSetupComplete() : LocalizedText::LaunchWindowStatusSetupMissing(),
        productName);
    const LaunchMarkdownText statusText = LaunchMarkdownText::from(status, m_parseMarkdown);
    m_statusLine = new AssetColorLabel(statusText.text, Font::regular14(), QStringLiteral("color-text-subtle"));
    m_statusLine->setTextFormat(statusText.format);
    header->addWidget(m_statusLine);
    header->addStretch();
    stack->addLayout(header);
    stack->addWidget(new LaunchDivider);

    if (complete) {
        m_appsGrid = new LaunchEnabledAppsGrid(shown.rows);
        stack->addWidget(m_appsGrid);
    } else {
        m_setupStatusView = new LaunchSetupStatusView(shown.state);
        stack->addWidget(m_setupStatusView);
    }
    stack->addStretch();
    return panel;
}

void LaunchView::rebuildButtons(const Shown &shown) {
    qDeleteAll(m_buttons);
    m_buttons.clear();
    const auto add = [this](ButtonStyle style, const QString &text, void (LaunchViewModel::*action)()) {
        auto *button = new KitButton(style, text);
        connect(button, &QAbstractButton::clicked, this, [this, action] { (m_viewModel.*action)(); });
        m_buttonRow->addWidget(button);
        m_buttons.append(button);
    };
    const QString openEditor = LocalizedText::LaunchWindowOpenEditorButton();
    switch (shown.state) {
    case LaunchSetupState::complete:
        if (shown.allDefaultAppsEnabled) {
            add(PrimaryButton{}, openEditor, &LaunchViewModel::openEditor);
            return;
        }
        add(SecondaryButton{}, openEditor, &LaunchViewModel::openEditor);
        add(PrimaryButton{}, LocalizedText::LaunchWindowEnableMoreAppsButton(), &LaunchViewModel::openAppSettings);
        return;
    case LaunchSetupState::appSelectionPending:
        add(SecondaryButton{}, openEditor, &LaunchViewModel::openEditor);
        add(PrimaryButton{}, LocalizedText::LaunchWindowEnableMoreAppsButton(), &LaunchViewModel::continueSetup);
        return;
    case LaunchSetupState::axPermissionsPending:
        add(SecondaryButton{}, openEditor, &LaunchViewModel::openEditor);
        add(PrimaryButton{}, LocalizedText::LaunchWindowFinishSetupButton(), &LaunchViewModel::continueSetup);
        return;
    }
}

void LaunchView::toggleHideLaunchWindow(bool hide) {
    m_hideLaunchWindow.set(hide);
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::toggled_hide_launch_window_on_start,
                                           TrackerContext::launch_window, false, Tracker::EventType::user, std::nullopt,
                                           hide);
}

}  // namespace Orthova
