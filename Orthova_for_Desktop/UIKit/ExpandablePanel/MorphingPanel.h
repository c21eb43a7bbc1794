#pragma once

#include <QSizeF>
#include <QWidget>

class QVariantAnimation;

namespace ExpandablePanel {

class MorphingContent;
class PanelGrowth;
struct PanelShape;

// A panel that morphs between a compact content and a large one, each laid out at its own
// size from the top-left corner. Growing springs out from that corner (frame, corner radius,
// fill and shadow); shrinking takes effect at once while the contents cross-fade. Collapsed,
// the panel draws nothing of its own: the compact content's drawing is its look. The large
// content is clipped to the panel's current shape. Its look comes from the inherited
// ExpandablePanelStyle.
class MorphingPanel : public QWidget {
    Q_OBJECT
public:
    // Takes both contents.
    MorphingPanel(bool isExpanded, QSizeF collapsedSize, QSizeF expandedSize, QWidget *collapsed, QWidget *expanded,
                  QWidget *parent = nullptr);
    ~MorphingPanel() override;

    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool isExpanded);
    QSizeF collapsedSize() const { return m_collapsedSize; }
    // Takes effect without an animation of its own.
    void setCollapsedSize(QSizeF size);
    QSizeF expandedSize() const { return m_expandedSize; }
    // While expanded, the frame springs to the new size.
    void setExpandedSize(QSizeF size);

    // The panel's frame now, in this widget's coordinates: the widget reaches past it on every
    // side so the shadow fits.
    QRectF panelRect() const;
    qreal cornerRadius() const;
    // 0 while collapsed (no fill, no shadow), 1 once expanded.
    qreal fill() const;
    // Moves the widget so that the panel's top-left corner lies at the point of the parent.
    void movePanelTo(QPointF topLeft);

    MorphingContent &content() const { return *m_content; }
    // The running (or last) change of its shape, for sampling with setCurrentTime.
    QVariantAnimation &growth() const;

    // Room on each side of the panel for the shadow.
    static constexpr int margin = 12;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PanelShape target() const;
    void layOutContents();

    bool m_isExpanded;
    QSizeF m_collapsedSize;
    QSizeF m_expandedSize;
    QWidget *m_collapsed;
    QWidget *m_expanded;
    QWidget *m_collapsedFrame;
    QWidget *m_expandedFrame;
    MorphingContent *m_content;
    PanelGrowth *m_growth;
};

}  // namespace ExpandablePanel
