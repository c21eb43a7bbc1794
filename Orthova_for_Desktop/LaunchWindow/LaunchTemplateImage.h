#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QString>
#include <QWidget>

namespace Orthova {

// A catalogue image as a square template in an asset colour, read while painting, so it
// follows the appearance. Main thread.
class LaunchTemplateImage : public QWidget {
public:
    LaunchTemplateImage(ImageResource image, int side, QString colorName, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageResource m_image;
    QString m_colorName;
};

}  // namespace Orthova
