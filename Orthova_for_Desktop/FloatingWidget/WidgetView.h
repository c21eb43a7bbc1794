#pragma once

#include "Orthova_for_Desktop/FloatingWidget/State/WidgetRounding.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetActions.h"

#include <QRect>
#include <QWidget>

#include <memory>

class QPropertyAnimation;

namespace Orthova {

class MailSmartReplyController;
class WidgetButton;
class WidgetButtonCheckingIndicator;
class WidgetGeometryState;

// The widget's plate of buttons: the paraphrasing button (or the smart-reply video while
// smart replies are active) and the checking indicator; under the pointer the settings button
// joins them at the left and the plate widens leftwards. Fills the widget window; the row
// lies within its margins. Main thread.
class WidgetView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal hoverProgress READ hoverProgress WRITE setHoverProgress)

public:
    using Rounding = WidgetRounding;

    // The row's width at rest and under the pointer, and its height.
    static constexpr int restingRowWidth = 48;
    static constexpr int hoveredRowWidth = 72;
    static constexpr int rowHeight = 24;
    static constexpr int margin = 8;
    // How far the plate's shadow reaches beyond it.
    static constexpr int plateShadow = 4;

    WidgetView(std::shared_ptr<WidgetState> state, std::shared_ptr<WidgetGeometryState> geometry,
               std::shared_ptr<MailSmartReplyController> smartReply, QWidget *parent = nullptr);
    ~WidgetView() override;

    bool isHovered() const { return m_isHovered; }
    void setHovered(bool hovered);
    // Where the button row lies now: its right edge stays, its left edge follows the hover.
    QRect rowRect() const;

    WidgetButton &settingsButton() const { return *m_settings; }
    WidgetButton &paraphrasingButton() const { return *m_paraphrasing; }
    // Null unless smart replies are active.
    WidgetButton *smartReplyButton() const { return m_smartReply; }
    WidgetButtonCheckingIndicator &indicator() const { return *m_indicator; }

    // 0 at rest, 1 under the pointer; the plate's width follows it with a spring.
    qreal hoverProgress() const { return m_hoverProgress; }
    void setHoverProgress(qreal progress);

    // Where the plate lies now, following the hover's spring.
    QRectF plateRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showSmartReply(bool active);
    void layOutButtons();
    void reportSize();

    std::shared_ptr<WidgetState> m_state;
    std::shared_ptr<WidgetGeometryState> m_geometry;
    std::shared_ptr<MailSmartReplyController> m_smartReplyController;
    WidgetActions m_actions;
    WidgetButton *m_settings;
    WidgetButton *m_paraphrasing;
    WidgetButton *m_smartReply = nullptr;
    WidgetButtonCheckingIndicator *m_indicator;
    QPropertyAnimation *m_hoverAnimation;
    bool m_isHovered = false;
    qreal m_hoverProgress = 0;
};

}  // namespace Orthova
