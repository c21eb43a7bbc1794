#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QString>
#include <QWidget>

namespace Orthova {

// An image of the catalogue drawn as a template at a fixed size, tinted with an asset colour
// that is read while painting. Main thread.
class TemplateSymbol : public QWidget {
public:
    TemplateSymbol(ImageResource image, QSize size, QString colorName, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageResource m_image;
    QString m_colorName;
};

}  // namespace Orthova
