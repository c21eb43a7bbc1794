#include "Orthova_for_Desktop/UIKit/MenuWithDetailViews.h"

#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"
#include "Orthova_for_Desktop/UIKit/MenuItemView.h"

#include <QVBoxLayout>

namespace Orthova {

MenuWithDetailViews::MenuWithDetailViews(QList<Item> items, Binding<std::optional<int>> selectedItemID,
                                         std::optional<int> menuWidth, std::optional<int> detailsMaxHeight,
                                         QWidget *parent)
    : QWidget(parent),
      m_items(std::move(items)),
      m_selection(std::move(selectedItemID)),
      m_detailsMaxHeight(detailsMaxHeight),
      m_list(new QWidget),
      m_details(new QWidget),
      m_detailsLayout(new QVBoxLayout(m_details)) {
    auto *rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int position = 0; position < m_items.size(); ++position) {
        const Item &item = m_items[position];
        auto *row = new MenuItemView(item.icon, item.label, item.isBeta,
                                     item.labelAccessoryViewBuilder ? item.labelAccessoryViewBuilder() : nullptr);
        connect(row, &QAbstractButton::clicked, this, [this, position] { choose(position); });
        auto *padded = new QVBoxLayout;
        padded->setContentsMargins(rowPadding, rowPadding, rowPadding, rowPadding);
        padded->addWidget(row);
        rows->addLayout(padded);
    }
    rows->addStretch(1);
    if (menuWidth)
        m_list->setFixedWidth(*menuWidth);
    m_detailsLayout->setContentsMargins(0, 0, 0, 0);

    m_content = new ExpandablePanel::MorphingContent(false, m_list, m_details);
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(m_content);
    setSizePolicy(QSizePolicy::Preferred, detailsMaxHeight ? QSizePolicy::Preferred : QSizePolicy::Expanding);
    m_selection.onChange(this, [this] { showSelection(); });
    showSelection();
}

MenuWithDetailViews::~MenuWithDetailViews() = default;

void MenuWithDetailViews::choose(int position) {
    m_selection.set(position);
    if (const std::function<void()> &onSelect = m_items[position].onSelect)
        onSelect();
}

void MenuWithDetailViews::showSelection() {
    const std::optional<int> selection = m_selection.get();
    delete m_detailView;
    m_detailView = nullptr;
    if (selection && *selection >= 0 && *selection < m_items.size() && m_items[*selection].detailViewBuilder) {
        m_detailView = m_items[*selection].detailViewBuilder();
        if (m_detailView) {
            if (m_detailsMaxHeight)
                m_detailView->setMaximumHeight(*m_detailsMaxHeight);
            else
                m_detailView->setSizePolicy(m_detailView->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
            m_detailsLayout->addWidget(m_detailView, 0, m_detailsMaxHeight ? Qt::AlignTop : Qt::Alignment());
        }
    }
    m_content->setShowsIncoming(selection.has_value());
}

}  // namespace Orthova

#include "moc_MenuWithDetailViews.cpp"
