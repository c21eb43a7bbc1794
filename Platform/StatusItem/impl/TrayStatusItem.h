#pragma once

#include "Platform/StatusItem/StatusItem.h"

class QSystemTrayIcon;
class QWidget;

namespace Platform {

// The item as an icon in the desktop's tray: StatusNotifierItem over D-Bus where a host
// runs, else the XEmbed tray. Only a plain click activates it.
class TrayStatusItem final : public StatusItem {
    Q_OBJECT

public:
    static bool isAvailable();

    TrayStatusItem();
    ~TrayStatusItem() override;

    Kind kind() const override { return Kind::tray; }
    void setImage(const QImage &image) override;
    void setToolTip(const QString &toolTip) override;
    // On the XEmbed tray's windows, each as it shows: its title, accessibleName() and the value as
    // its description. A StatusNotifier host
    // reads the tooltip instead.
    void setAccessibility(const StatusItemAccessibility &accessibility) override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    // Only the XEmbed tray tells where the icon is.
    std::optional<QRect> geometry() const override;
    int imageSize() const override { return 22; }
    qreal devicePixelRatio() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyAccessibility();
    void apply(QWidget &window) const;

    std::unique_ptr<QSystemTrayIcon> m_icon;
    StatusItemAccessibility m_accessibility;
};

}  // namespace Platform
