#pragma once

#include "Orthova_for_Desktop/UIKit/ExpandablePanel/PillMenuItem.h"

#include <QList>
#include <QPixmap>
#include <QSizeF>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace ExpandablePanel {

class MorphingContent;
class PanelGrowth;
struct PanelShape;

// A pill that opens into a menu of symbol-and-title rows inside the same springing panel. It
// measures the pill's natural size itself from a copy it never shows, and stays invisible
// until that is known. It opens through the action handed to the pill, and closes only when a
// row is chosen. The panel sits at the right edge of the width it is given, so a menu wider
// than the pill grows to the left.
class PillMenuView : public QWidget {
    Q_OBJECT
public:
    // Builds the pill; the action it is given opens the menu.
    using PillContentBuilder = std::function<QWidget *(std::function<void()> open)>;
    // A symbol's name and tint to a pixmap; a null pixmap draws nothing.
    using SymbolLookup = std::function<QPixmap(const QString &name, const QColor &tint)>;

    PillMenuView(QList<PillMenuItem> items, qreal menuWidth, std::function<void(const PillMenuItem &)> onSelect,
                 PillContentBuilder pillContent, QWidget *parent = nullptr);
    ~PillMenuView() override;

    const QList<PillMenuItem> &items() const { return m_items; }
    qreal menuWidth() const { return m_menuWidth; }
    void setMenuWidth(qreal width);
    // How row symbols are drawn; by default none is.
    void setSymbolLookup(SymbolLookup lookup);
    const SymbolLookup &symbolLookup() const { return m_symbolLookup; }

    bool isOpen() const { return m_isOpen; }
    QSizeF pillSize() const { return m_pillSize; }
    // Whether the pill has been measured: until then nothing shows.
    bool isMeasured() const { return m_pillSize.width() > 0; }
    // The size the panel settles at; none until the pill is measured.
    std::optional<QSizeF> containerSize() const;
    // The panel's frame now, in this widget's coordinates.
    QRectF containerRect() const;
    std::optional<QUuid> hoveredID() const { return m_hoveredID; }

    // A size the measuring copy reports; one without width is ignored.
    void reportPillSize(QSizeF size);
    // Closes the menu, then tells the owner.
    void choose(const PillMenuItem &item);
    void setHoveredID(std::optional<QUuid> id);

    QWidget &pill() const { return *m_pill; }
    QWidget &menu() const { return *m_menu; }
    MorphingContent &content() const { return *m_content; }
    // The running (or last) change of its shape, for sampling with setCurrentTime.
    QVariantAnimation &growth() const;
    qreal cornerRadius() const;

    QSize sizeHint() const override;

    static constexpr qreal rowHeight = 42;
    static constexpr qreal menuVertPad = 6;
    static constexpr qreal pillHeight = 36;
    // Room on each side of the panel for the shadow.
    static constexpr int margin = 12;

Q_SIGNALS:
    void hoveredIDChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open();
    QSizeF menuSize() const;
    PanelShape target() const;
    void layOutContainer();

    QList<PillMenuItem> m_items;
    qreal m_menuWidth;
    std::function<void(const PillMenuItem &)> m_onSelect;
    PillContentBuilder m_pillContentBuilder;
    SymbolLookup m_symbolLookup;
    bool m_isOpen = false;
    std::optional<QUuid> m_hoveredID;
    QSizeF m_pillSize{0, pillHeight};

    QWidget *m_measuringCopy;
    QWidget *m_container;
    QWidget *m_pill;
    QWidget *m_menu;
    QWidget *m_pillFrame;
    QWidget *m_menuFrame;
    MorphingContent *m_content;
    PanelGrowth *m_growth;
};

}  // namespace ExpandablePanel
