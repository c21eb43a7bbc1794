#pragma once

#include "Orthova_for_Desktop/UIKit/FloatingPanel.h"

#include <QPoint>
#include <QSize>

#include <optional>

namespace Orthova {

// The sidebar's floating panel: frameless, above other windows, off the taskbar, and never
// holding the keyboard, so the host application keeps it. A drag from free background moves
// the panel and one from its border resizes it; every press is told to windowActionDelegate
// first. Main thread.
class EditorAssistantWindow : public FloatingPanel {
    Q_OBJECT

public:
    static constexpr QSize minimumFrameSize{320, 400};
    static constexpr QSize maximumFrameSize{400, 560};
    // How far in from the edge a press resizes the panel.
    static constexpr int resizeBorder = 4;

    EditorAssistantWindow();

    // Whether the pointer's entering would ask the panel to take the keyboard: never
    // honoured, since the panel cannot (canBecomeKeyWindow), but kept for the tab it shows.
    bool acceptsKey() const { return m_acceptsKey; }
    void setAcceptsKey(bool accepts) { m_acceptsKey = accepts; }

    // The edges a press at pos (in the panel) would resize; none inside the border.
    Qt::Edges resizeEdgesAt(QPoint pos) const;

Q_SIGNALS:
    // The panel was closed (hidden by close(), not by hide()).
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // A press that moves (no edges) or resizes the panel once the pointer is dragged.
    struct PendingDrag {
        Qt::Edges edges;
        QPoint from;
    };

    void updateResizeCursor(QPoint pos);

    bool m_acceptsKey = true;
    std::optional<PendingDrag> m_pendingDrag;
};

}  // namespace Orthova
