#pragma once

#include <QImage>
#include <QWidget>

namespace Orthova {

// The loading ring as a view of its own, centred over the item's image, so that the busy spin
// turns it; the tray, which shows images only, draws the ring at the view's angle instead.
class MenuBarLoadingView final : public QWidget {
    Q_OBJECT

public:
    explicit MenuBarLoadingView(QWidget *parent);

    void setImage(const QImage &image);
    // The spin's turn now, in degrees clockwise; 0 while it rests.
    qreal angle();
    // Starts the busy spin; nothing while it turns.
    void startSpinning();
    // Stops the spin and puts the ring back upright.
    void stopSpinning();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

}  // namespace Orthova
