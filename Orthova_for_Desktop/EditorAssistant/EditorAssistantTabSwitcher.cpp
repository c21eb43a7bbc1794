#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantTabSwitcher.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

namespace Orthova {

namespace {
constexpr int tabButtonPaddingX = 12;
constexpr int tabButtonPaddingY = 8;
constexpr int tabButtonIconSize = 16;
constexpr int tabButtonSpacing = 2;
constexpr int tabButtonUnderline = 2;
}  // namespace

EditorAssistantTabSwitcher::TabButton::TabButton(EditorAssistantTab tab, EditorAssistantState &state, QWidget *parent)
    : QAbstractButton(parent), m_tab(tab), m_state(state) {
    setObjectName(QStringLiteral("EditorAssistantTab_") + tab.rawValue());
    setAccessibleName(title());
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] { select(); });
    state.selectedTab.subscribe(this, [this](EditorAssistantTab) { update(); });
}

QString EditorAssistantTabSwitcher::TabButton::title() const {
    return m_tab == EditorAssistantTab::aiChat ? LocalizedText::EditorAssistantTabAIChat()
                                               : LocalizedText::EditorAssistantTabWriting();
}

QSize EditorAssistantTabSwitcher::TabButton::sizeHint() const {
    const QFontMetrics metrics(Font::semiBold14());
    const int width = tabButtonIconSize + tabButtonSpacing + metrics.horizontalAdvance(title());
    const int height = std::max(tabButtonIconSize, metrics.height());
    return {width + 2 * tabButtonPaddingX, height + 2 * tabButtonPaddingY + tabButtonUnderline};
}

void EditorAssistantTabSwitcher::TabButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isSelectedTab();
    const QRect content = rect().adjusted(tabButtonPaddingX, tabButtonPaddingY, -tabButtonPaddingX,
                                          -tabButtonPaddingY - tabButtonUnderline);
    const ImageResource &icon =
        m_tab == EditorAssistantTab::aiChat ? Images::iconAiChat() : Images::iconWritingAssistant();
    const QColor tint = Assets::color(selected ? Colors::iconSelected() : Colors::iconDefault());
    const QRect iconRect(content.left(), content.center().y() - tabButtonIconSize / 2, tabButtonIconSize,
                         tabButtonIconSize);
    painter.drawPixmap(iconRect, Assets::templatePixmap(icon, iconRect.size(), devicePixelRatioF(), tint));
    painter.setFont(Font::semiBold14());
    painter.setPen(Assets::color(selected ? Colors::textSelected() : Colors::textDefault()));
    painter.drawText(content.adjusted(tabButtonIconSize + tabButtonSpacing, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     title());
    if (selected)
        painter.fillRect(QRect(0, height() - tabButtonUnderline, width(), tabButtonUnderline),
                         Assets::color(Colors::borderSelected()));
}

void EditorAssistantTabSwitcher::TabButton::select() {
    m_state.selectedTab.set(m_tab);
    const auto focus = AXMonitor::shared()->focus.value();
    Tracker::shared()->trackAmplitudeEvent(
        TrackerEvent::sidebar_interaction, TrackerContext::floating_sidebar, false, Tracker::EventType::user,
        focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt, {},
        {{QStringLiteral("action"),
          m_tab == EditorAssistantTab::aiChat ? QStringLiteral("opened-chat") : QStringLiteral("opened-gc")},
         {QStringLiteral("actionSource"), QStringLiteral("clicked-tab")}});
}

EditorAssistantTabSwitcher::EditorAssistantTabSwitcher(EditorAssistantState &state, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EditorAssistantTabSwitcher"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(0);
    for (const EditorAssistantTab tab :
         {EditorAssistantTab(EditorAssistantTab::aiChat), EditorAssistantTab(EditorAssistantTab::writing)}) {
        auto *button = new TabButton(tab, state);
        row->addWidget(button);
        m_buttons.append(button);
    }
    row->addStretch(1);
}

EditorAssistantTabSwitcher::TabButton *EditorAssistantTabSwitcher::button(EditorAssistantTab tab) const {
    for (TabButton *button : m_buttons)
        if (button->tab() == tab)
            return button;
    return nullptr;
}

void EditorAssistantTabSwitcher::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), Assets::color(Colors::borderDefault()));
}

}  // namespace Orthova

#include "moc_EditorAssistantTabSwitcher.cpp"
