#pragma once

#include "Platform/StatusItem/StatusItem.h"

#include <QWidget>

namespace Platform {

// The item where no tray exists: a 28 × 28 button at the top right of the primary screen's
// available geometry, on top of every window and desktop, never focused, off taskbar and pager.
class WindowStatusItem final : public StatusItem {
    Q_OBJECT

public:
    static constexpr int side = 28;

    WindowStatusItem();
    ~WindowStatusItem() override;

    Kind kind() const override { return Kind::window; }
    void setImage(const QImage &image) override;
    void setToolTip(const QString &toolTip) override;
    void setAccessibility(const StatusItemAccessibility &accessibility) override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    std::optional<QRect> geometry() const override;
    QWidget *view() override;
    // The whole button: its image is drawn for its size.
    int imageSize() const override { return side; }
    qreal devicePixelRatio() const override;

    // The button itself.
    QWidget &button();

private:
    class Button;

    void place();

    std::unique_ptr<Button> m_button;
};

}  // namespace Platform
