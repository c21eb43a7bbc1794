#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QString>
#include <QWidget>

namespace Orthova {

// A catalogue image of the cards drawn as a template in a named colour (read while painting,
// so it follows the appearance), at a fixed side. Takes no clicks.
class CardIcon : public QWidget {
    Q_OBJECT

public:
    CardIcon(ImageResource image, QString tint, int side, QWidget *parent = nullptr);

    const ImageResource &image() const { return m_image; }
    void setTint(QString tint);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageResource m_image;
    QString m_tint;
};

}  // namespace Orthova
