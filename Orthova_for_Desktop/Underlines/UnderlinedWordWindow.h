#pragma once

#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"

#include <QWidget>

namespace Orthova {

// One underlined word's overlay, where the compositor gives an overlay every click within its
// bounds (GNOME Shell over native windows): it covers the word alone, takes the pointer over
// it and draws its underline, so that a click beside it reaches the application. Main thread.
class UnderlinedWordWindow : public QWidget {
    Q_OBJECT

public:
    UnderlinedWordWindow();

    void setUnderline(const Underline &underline);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyShapes();
    QRectF local(const QRectF &accessibility) const;

    Underline m_underline;
};

}  // namespace Orthova
