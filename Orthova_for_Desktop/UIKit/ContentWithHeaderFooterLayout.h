#pragma once

#include "Orthova_for_Desktop/Assets/ColorResource.h"

#include <QWidget>

#include <optional>

namespace Orthova {

// A column of an optional header, the content and an optional footer, with no space between
// them, centred horizontally, on one background colour. The layout takes ownership of the
// views it is given.
class ContentWithHeaderFooterLayout : public QWidget {
    Q_OBJECT
public:
    // backgroundColor: behind all three; absent: "color-bgnd-default".
    ContentWithHeaderFooterLayout(QWidget *content, QWidget *header = nullptr, QWidget *footer = nullptr,
                                  std::optional<ColorResource> backgroundColor = std::nullopt,
                                  QWidget *parent = nullptr);

    const ColorResource &backgroundColor() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorResource m_background;
};

}  // namespace Orthova
