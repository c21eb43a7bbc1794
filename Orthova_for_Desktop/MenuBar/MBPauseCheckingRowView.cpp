#include "Orthova_for_Desktop/MenuBar/MBPauseCheckingRowView.h"

#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/TemplateSymbol.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>

namespace Orthova {

namespace {
constexpr int pauseRowSpacing = 8;
}  // namespace

QList<MBPauseCheckingRowView::MenuEntry> MBPauseCheckingRowView::menuEntries() {
    using Option = PauseCheckingViewModel::PauseOption;
    const QString &minutes = LocalizedText::MenuBarPopoverPauseCheckingMinutes();
    return {
        {LocalizedText::MenuBarPopoverPauseForRestOfDay(), Option::restOfDay},
        {LocalizedText::MenuBarPopoverPauseCheckingUntilRestart(), Option::untilRestart},
        {replacingPlaceholder(minutes, QStringLiteral("5")), Option::fiveMinutes},
        {replacingPlaceholder(minutes, QStringLiteral("10")), Option::tenMinutes},
        {replacingPlaceholder(minutes, QStringLiteral("15")), Option::fifteenMinutes},
        {replacingPlaceholder(minutes, QStringLiteral("30")), Option::thirtyMinutes},
        {replacingPlaceholder(LocalizedText::MenuBarPopoverPauseCheckingHour(), QStringLiteral("1")), Option::oneHour},
    };
}

MBPauseCheckingRowView::MBPauseCheckingRowView(PauseCheckingViewModel &viewModel, int height, QWidget *parent)
    : QWidget(parent), m_viewModel(viewModel) {
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(LocalizedText::MenuBarPopoverPauseChecking());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(pauseRowSpacing);
    layout->addWidget(new TemplateSymbol(Images::systemSymbol(QStringLiteral("clock")), QSize(height, height),
                                         QStringLiteral("color-text-default")));
    auto *label = new AssetColorLabel(LocalizedText::MenuBarPopoverPauseChecking(), Font::regular14(),
                                      QStringLiteral("color-text-default"));
    layout->addWidget(label);
    layout->addStretch();
    // The row takes every click, on the label and the spacer too.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QMenu *MBPauseCheckingRowView::makeMenu(QWidget *parent) const {
    auto *menu = new QMenu(parent);
    const QList<MenuEntry> entries = menuEntries();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (index == entriesBeforeSeparator)
            menu->addSeparator();
        const PauseCheckingViewModel::PauseOption option = entries[index].option;
        PauseCheckingViewModel *model = &m_viewModel;
        menu->addAction(entries[index].text, menu, [model, option] { model->pause(option); });
    }
    return menu;
}

void MBPauseCheckingRowView::openMenu() {
    if (m_openedMenu)
        return;
    QMenu *menu = makeMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_openedMenu = menu;
    menu->popup(mapToGlobal(rect().bottomLeft()));
}

void MBPauseCheckingRowView::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        openMenu();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace Orthova
