#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QWidget>

namespace Orthova {

// A square symbol of the catalogue in the text colour of the current appearance.
class SymbolView : public QWidget {
public:
    SymbolView(ImageResource symbol, int side, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageResource m_symbol;
};

}  // namespace Orthova
