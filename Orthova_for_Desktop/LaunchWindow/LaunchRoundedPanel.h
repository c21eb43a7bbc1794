#pragma once

#include <QString>
#include <QWidget>

namespace Orthova {

// A rounded rectangle of asset colours behind its children: filled, clipped and stroked along
// its edge. The colours are read while painting, so it follows the appearance. Main thread.
class LaunchRoundedPanel : public QWidget {
public:
    struct Look {
        QString fillColorName;
        QString strokeColorName;
        qreal strokeWidth = 1;
        qreal cornerRadius = 8;
    };

    explicit LaunchRoundedPanel(Look look, QWidget *parent = nullptr);

    const Look &look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};

}  // namespace Orthova
