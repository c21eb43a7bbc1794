#pragma once

#include "Orthova_for_Desktop/Overlay/UnderlineGeometry.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QWidget>

namespace Orthova {

// A translucent fill over text, in accessibility space; an outline round it where no compositing
// manager blends the fill.
struct Highlight {
    QRectF rect;
    RuleType type = RuleType::paraphrase;

    friend bool operator==(const Highlight &, const Highlight &) = default;
};

// The overlay window of one screen: draws the underlines and highlights that fall on it and
// lets every click through. Main thread.
class UnderlineWindow : public QWidget {
    Q_OBJECT

public:
    // Covers the screen of that geometry (Qt global coordinates); drawn in the screen's own coordinates.
    explicit UnderlineWindow(const QRect &screenGeometry, QWidget *parent = nullptr);

    void setContent(const QList<Underline> &underlines, const QList<Highlight> &highlights);
    // The painted underline strips, in the window's coordinates.
    QRegion stripRegion() const;

    // An accessibility-space rectangle in this window's coordinates.
    QRectF local(const QRectF &accessibility) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Input goes through; without a compositor only what is painted in the strips and highlights
    // is shown at all.
    void applyShapes();

    QList<Underline> m_underlines;
    QList<Highlight> m_highlights;
};

}  // namespace Orthova
