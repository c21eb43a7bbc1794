#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"
#include "Orthova_for_Desktop/UIKit/Binding.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace ExpandablePanel {
class MorphingContent;
}

namespace Orthova {

// A list of rows where choosing a row puts that row's detail view in the list's place. The
// caller owns the selection (a row's position) and goes back to the list by clearing it.
class MenuWithDetailViews : public QWidget {
    Q_OBJECT
public:
    using ViewBuilder = std::function<QWidget *()>;

    struct Item {
        QString id;
        ImageResource icon;
        QString label;  // a key of the default string table
        ViewBuilder labelAccessoryViewBuilder = [] { return nullptr; };
        bool isBeta = false;
        ViewBuilder detailViewBuilder;
        std::function<void()> onSelect;
    };

    MenuWithDetailViews(QList<Item> items, Binding<std::optional<int>> selectedItemID,
                        std::optional<int> menuWidth = std::nullopt, std::optional<int> detailsMaxHeight = std::nullopt,
                        QWidget *parent = nullptr);
    ~MenuWithDetailViews() override;

    static constexpr int rowPadding = 4;

    ExpandablePanel::MorphingContent *content() const { return m_content; }
    QWidget *list() const { return m_list; }
    // The detail view now shown; null on the list or for a position outside the items.
    QWidget *detailView() const { return m_detailView; }

private:
    void choose(int position);
    void showSelection();

    QList<Item> m_items;
    Binding<std::optional<int>> m_selection;
    std::optional<int> m_detailsMaxHeight;
    QWidget *m_list;
    QWidget *m_details;
    QVBoxLayout *m_detailsLayout;
    QWidget *m_detailView = nullptr;
    ExpandablePanel::MorphingContent *m_content;
};

}  // namespace Orthova
