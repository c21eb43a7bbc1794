#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QMenu;
class QTextDocument;

namespace Orthova {

// One element of a selector as the bar sees it: its position in the caller's list, its own
// id, its value under the caller's item identity, and its title.
struct HorizontalSelectorEntry {
    qsizetype index = 0;
    QString id;
    QString key;
    QString title;

    friend bool operator==(const HorizontalSelectorEntry &, const HorizontalSelectorEntry &) = default;
};

// Which entries stand inline and which go into the dropdown.
struct HorizontalSelectorSplit {
    QList<HorizontalSelectorEntry> main;
    // The one overflowing entry, shown as one more inline button.
    std::optional<HorizontalSelectorEntry> overflowInline;
    // Two or more overflowing entries, sorted by title in code-point order.
    QList<HorizontalSelectorEntry> dropdown;
};

// The first mainItemsCount entries inline; one more inline too, more than one in a dropdown.
HorizontalSelectorSplit splitSelectorEntries(const QList<HorizontalSelectorEntry> &entries, int mainItemsCount);
// The bottom bar and the dropdown entry's colour: by the caller's item identity.
bool selectorShowsSelectionBar(const HorizontalSelectorEntry &entry, const std::optional<QString> &selectedKey);
// The inline text colour: the entry is the first in the list whose id is the selected id.
bool selectorShowsSelectedText(const HorizontalSelectorEntry &entry, const QList<HorizontalSelectorEntry> &entries,
                               const std::optional<QString> &selectedID);

// The header bar of the tool cards: an optional icon, then the first entries as tab-like
// buttons (or an empty title when there are none), then the rest in a "More" dropdown.
// Picking an entry runs the pick action with its index; the bar reorders nothing.
class HorizontalSelectorBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int iconMaxHeight = 16;
    static constexpr int iconPadding = 4;
    static constexpr QMargins titlePadding{4, 4, 4, 4};
    static constexpr QMargins buttonPadding{8, 4, 8, 4};
    static constexpr int dropdownPadding = 12;
    static constexpr int barHeight = 2;
    // hoveredIndex while the pointer rests on the dropdown button.
    static constexpr int dropdownHoverIndex = -1;

    struct Configuration {
        int mainItemsCount = 3;
        int menuHeight = 32;
        std::optional<ImageResource> icon;
        // Markdown, shown when there are no inline entries.
        std::optional<QString> emptyTitle;
    };

    HorizontalSelectorBar(Configuration configuration, std::function<void(qsizetype index)> pick,
                          QWidget *parent = nullptr);

    // Rebuilds the row; selection by the selected element's id and its item identity.
    void setEntries(QList<HorizontalSelectorEntry> entries, std::optional<QString> selectedID,
                    std::optional<QString> selectedKey);

    std::optional<int> hoveredIndex() const { return m_hoveredIndex; }
    void setHoveredIndex(std::optional<int> index);

    // The inline buttons, in order (the one overflowing entry last).
    const QList<QAbstractButton *> &inlineButtons() const { return m_inlineButtons; }
    // Null without a dropdown.
    QAbstractButton *dropdownButton() const { return m_dropdownButton; }
    QMenu *dropdownMenu() const { return m_dropdownMenu; }
    // The empty title as shown (its Markdown rendered); null unless it shows.
    const QTextDocument *emptyTitle() const;
    bool inlineButtonShowsBar(int position) const;
    bool inlineButtonShowsSelectedText(int position) const;

private:
    void addInlineButton(const HorizontalSelectorEntry &entry, bool bar, bool selectedText);
    void addDropdown(const QList<HorizontalSelectorEntry> &entries, const std::optional<QString> &selectedKey);

    Configuration m_configuration;
    std::function<void(qsizetype)> m_pick;
    QHBoxLayout *m_row;
    std::optional<int> m_hoveredIndex;
    QList<QAbstractButton *> m_inlineButtons;
    QAbstractButton *m_dropdownButton = nullptr;
    QMenu *m_dropdownMenu = nullptr;
    QWidget *m_emptyTitle = nullptr;
};

}  // namespace Orthova
