#pragma once

#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"
#include "Orthova_for_Desktop/Underlines/UnderlinedWordWindow.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <vector>

namespace Orthova {

// A translucent fill over text, in accessibility space; an outline round it where no compositing
// manager blends the fill.
struct Highlight {
    QRectF rect;
    RuleType type = RuleType::paraphrase;

    friend bool operator==(const Highlight &, const Highlight &) = default;
};

// The overlay window of one screen: draws the underlines and highlights that fall on it and
// lets every click through, but where overlays must take the pointer over what they mark for
// hover and clicks to be seen (the layer shell of a Wayland compositor): there it takes them
// over the underlined words only. Where overlays let clicks through to X11 windows only, it
// covers just what it draws, which lies over the followed application. Where the compositor
// gives an overlay every click within its bounds, each underlined word on the screen gets a
// window of its own (UnderlinedWordWindow), shown and hidden with this one, which then draws
// the highlights only. Main thread.
class UnderlineWindow : public QWidget {
    Q_OBJECT

public:
    // Covers the screen of that geometry (Qt global coordinates); drawn in the screen's own coordinates.
    explicit UnderlineWindow(const QRect &screenGeometry, QWidget *parent = nullptr);

    // The screen moved or changed its size.
    void setScreenGeometry(const QRect &screenGeometry);
    void setContent(const QList<Underline> &underlines, const QList<Highlight> &highlights);
    // Whether anything of the content falls on this screen, where the window covers only that.
    bool hasSomethingToShow() const { return !m_fitsContent || !m_contentArea.isEmpty() || !m_words.empty(); }
    void setVisible(bool visible) override;
    // The underlined words' own windows, where they have them.
    QList<UnderlinedWordWindow *> wordWindows() const;
    // The painted underline strips, in the window's coordinates.
    QRegion stripRegion() const;
    // The underlined words, in the window's coordinates.
    QRegion underlinedRegion() const;

    // An accessibility-space rectangle in this window's coordinates.
    QRectF local(const QRectF &accessibility) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Input goes through (but over the underlined words where overlays take the pointer);
    // without a compositor only what is painted in the strips and highlights is shown at all.
    void applyShapes();
    // What the content covers, in the window's coordinates.
    QRegion contentRegion() const;
    // Where overlays must cover no more than they draw: the window over the content's bounds.
    void fitToContent();

    // Gives each underlined word on the screen its window.
    void placeWords();

    QRect m_screenGeometry;
    bool m_fitsContent;
    bool m_splitsWords;
    std::vector<std::unique_ptr<UnderlinedWordWindow>> m_words;
    // Whether the window was last asked to show, which its words follow.
    bool m_shown = false;
    // The content's bounds on this screen (Qt global coordinates), while the window fits them.
    QRect m_contentArea;
    QList<Underline> m_underlines;
    QList<Highlight> m_highlights;
};

}  // namespace Orthova
