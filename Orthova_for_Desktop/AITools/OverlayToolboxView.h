#pragma once

#include <QWidget>

#include <optional>

namespace ExpandablePanel {
class MorphingContent;
}

namespace Orthova {

class CoreToolsMenu;
class ToolCardSlot;

// What the toolbox panel shows: the tools menu, morphing into the chosen tool's card when the
// proposal card's content names a tool or a paraphrasing mode.
class OverlayToolboxView : public QWidget {
    Q_OBJECT

public:
    explicit OverlayToolboxView(QWidget *parent = nullptr);

    ExpandablePanel::MorphingContent &content() const { return *m_content; }
    CoreToolsMenu &menu() const { return *m_menu; }
    // The card shown now; null on the menu.
    QWidget *card() const { return m_card; }

private:
    void showCard(QWidget *card, const std::optional<QString> &identity);

    ExpandablePanel::MorphingContent *m_content;
    CoreToolsMenu *m_menu;
    ToolCardSlot *m_slot;
    QWidget *m_card = nullptr;
    std::optional<QString> m_identity;
};

}  // namespace Orthova
