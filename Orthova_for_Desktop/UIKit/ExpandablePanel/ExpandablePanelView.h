#pragma once

#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandTowards.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelMotion.h"

#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace ExpandablePanel {

// A two-way link to whether a panel is expanded, owned by the panel's creator: read it, write
// it, and hear of its changes for as long as the context lives.
struct ExpandedBinding {
    std::function<bool()> get;
    std::function<void(bool)> set;
    std::function<QMetaObject::Connection(QObject *context, std::function<void()> changed)> onChange;
};

// A capsule that always shows its collapsed content and, while expanded, adds the expanded
// content on the side it grows towards, sliding it out from behind the collapsed one. Without
// a binding it expands while the pointer is over the capsule, along its animation; with one,
// the binding alone decides, at once. The capsule keeps to the side opposite its growth within
// the width it is given. Its look comes from the inherited ExpandablePanelStyle.
class ExpandablePanelView : public QWidget {
    Q_OBJECT
public:
    // Takes both contents.
    ExpandablePanelView(std::optional<ExpandedBinding> isExpanded, ExpandTowards expandTowards,
                        PanelAnimation animation, QWidget *collapsed, QWidget *expanded, QWidget *parent = nullptr);
    ~ExpandablePanelView() override;

    ExpandTowards expandTowards() const { return m_expandTowards; }
    void setExpandTowards(ExpandTowards towards);
    const PanelAnimation &animation() const { return m_animation; }
    void setAnimation(PanelAnimation animation) { m_animation = std::move(animation); }

    // The binding's value when there is one, else whether the pointer is over the capsule.
    bool isExpanded() const;
    bool isHovered() const { return m_isHovered; }
    // The capsule's frame now, in this widget's coordinates.
    QRectF capsuleRect() const;
    QWidget &collapsed() const { return *m_collapsed; }
    // Shown only while expanded (or sliding away).
    QWidget &expanded() const { return *m_expanded; }
    // The running (or last) expansion, for sampling with setCurrentTime.
    QVariantAnimation &transition() const { return *m_transition; }

    QSize sizeHint() const override;

    // Room on each side of the capsule for the shadow.
    static constexpr int margin = 12;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);
    void follow(bool animated);
    void layOut();

    std::optional<ExpandedBinding> m_binding;
    ExpandTowards m_expandTowards;
    PanelAnimation m_animation;
    QWidget *m_capsule;
    QWidget *m_collapsed;
    QWidget *m_expanded;
    QGraphicsOpacityEffect *m_expandedOpacity;
    QVariantAnimation *m_transition;
    bool m_isHovered = false;
    // 0 collapsed, 1 expanded.
    qreal m_progress = 0;
};

}  // namespace ExpandablePanel
