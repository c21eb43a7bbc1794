#pragma once

#include "Orthova_for_Desktop/AITools/HorizontalSelectorBar.h"
#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"
#include "Orthova_for_Desktop/UIKit/Binding.h"

#include <functional>

namespace Orthova {

// What a selector element offers: its id and the title shown for it. Specialised per type.
template <typename Element>
struct HorizontalSelectorMenuItem;

template <>
struct HorizontalSelectorMenuItem<ParaphrasingMode> {
    static QString id(const ParaphrasingMode &mode) { return mode.id; }
    static QString title(const ParaphrasingMode &mode) { return mode.title(); }
};

// The selector over a caller's elements: shows items, writes the picked one into the
// binding, and follows the binding's changes. itemID tells elements apart for the bar.
template <typename Element>
class HorizontalSelectorMenu final : public HorizontalSelectorBar {
public:
    using Item = HorizontalSelectorMenuItem<Element>;
    using ItemID = std::function<QString(const Element &)>;

    HorizontalSelectorMenu(Configuration configuration, Binding<Element> selectedElement, QList<Element> items,
                           ItemID itemID, QWidget *parent = nullptr)
        : HorizontalSelectorBar(
              std::move(configuration),
              [this](qsizetype index) {
                  if (index >= 0 && index < m_items.size())
                      m_selected.set(m_items.at(index));
              },
              parent),
          m_selected(std::move(selectedElement)),
          m_items(std::move(items)),
          m_itemID(std::move(itemID)) {
        m_selected.onChange(this, [this] { rebuild(); });
        rebuild();
    }

    void setItems(QList<Element> items) {
        m_items = std::move(items);
        rebuild();
    }
    const QList<Element> &items() const { return m_items; }

private:
    void rebuild() {
        QList<HorizontalSelectorEntry> entries;
        entries.reserve(m_items.size());
        for (qsizetype index = 0; index < m_items.size(); ++index) {
            const Element &element = m_items.at(index);
            entries.append({index, Item::id(element), m_itemID(element), Item::title(element)});
        }
        const Element selected = m_selected.get();
        setEntries(std::move(entries), Item::id(selected), m_itemID(selected));
    }

    Binding<Element> m_selected;
    QList<Element> m_items;
    ItemID m_itemID;
};

}  // namespace Orthova
