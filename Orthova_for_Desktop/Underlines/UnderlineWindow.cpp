#include "Orthova_for_Desktop/Underlines/UnderlineWindow.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/OverlayWindows/OverlayWindow.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"
#include "Platform/Screens/AccessibilitySpace.h"

#include <QPainter>
#include <QPen>
#include <QWindow>

#include <utility>

namespace Orthova {

namespace {
constexpr qreal highlightOpacity = 0.25;
// A shaped window cannot blend a fill over the text: the highlight is an outline that leaves the
// glyphs alone.
constexpr qreal highlightOutline = 2;
}  // namespace

UnderlineWindow::UnderlineWindow(const QRect &screenGeometry, QWidget *parent)
    : QWidget(parent),
      m_screenGeometry(screenGeometry),
      m_fitsContent(!Platform::overlaysLetClicksThroughEverywhere()),
      m_splitsWords(Platform::overlaysTakeThePointer() && Platform::overlaysArePickedByBounds()) {
    Platform::makeOverlayWindow(*this);
    setGeometry(screenGeometry);
    connect(&Platform::TranslucentWindow::attach(*this), &Platform::TranslucentWindow::shapedChanged, this,
            [this](bool shaped) {
                static bool logged = false;
                if (shaped && !std::exchange(logged, true))
                    appLogger(u"OverlayWindowController")
                        .notice("🌃 %s > no compositing manager > shaped overlay", "applyShapes()");
                update();
            });
}

void UnderlineWindow::setScreenGeometry(const QRect &screenGeometry) {
    m_screenGeometry = screenGeometry;
    if (!m_fitsContent)
        setGeometry(screenGeometry);
    fitToContent();
}

QRectF UnderlineWindow::local(const QRectF &accessibility) const {
    return Platform::qtRectFromAccessibility(accessibility).translated(-QPointF(geometry().topLeft()));
}

void UnderlineWindow::setContent(const QList<Underline> &underlines, const QList<Highlight> &highlights) {
    if (underlines == m_underlines && highlights == m_highlights)
        return;
    const QRegion before = contentRegion();
    m_underlines = underlines;
    m_highlights = highlights;
    placeWords();
    fitToContent();
    applyShapes();
    Platform::redrawOverlay(*this, before + contentRegion());
}

void UnderlineWindow::placeWords() {
    if (!m_splitsWords)
        return;
    std::size_t count = 0;
    for (const Underline &underline : m_underlines) {
        if (!m_screenGeometry.intersects(Platform::qtRectFromAccessibility(underline.rect).toAlignedRect()))
            continue;
        if (count == m_words.size())
            m_words.push_back(std::make_unique<UnderlinedWordWindow>());
        m_words[count]->setUnderline(underline);
        m_words[count++]->setVisible(m_shown);
    }
    m_words.resize(count);
}

QList<UnderlinedWordWindow *> UnderlineWindow::wordWindows() const {
    QList<UnderlinedWordWindow *> list;
    for (const auto &word : m_words)
        list.append(word.get());
    return list;
}

void UnderlineWindow::setVisible(bool visible) {
    m_shown = visible;
    for (const auto &word : m_words)
        word->setVisible(visible);
    // With the words in their own windows, this one shows the highlights only.
    QWidget::setVisible(visible && (!m_splitsWords || !m_contentArea.isEmpty()));
}

void UnderlineWindow::fitToContent() {
    if (!m_fitsContent)
        return;
    QRect area;
    // Where the window takes the pointer over the words, it covers them too.
    const bool coversWords = Platform::overlaysTakeThePointer();
    for (const Underline &underline : m_splitsWords ? QList<Underline>() : m_underlines) {
        area |= Platform::qtRectFromAccessibility(underline.strip()).toAlignedRect();
        if (coversWords)
            area |= Platform::qtRectFromAccessibility(underline.rect).toAlignedRect();
    }
    for (const Highlight &highlight : m_highlights)
        area |= Platform::qtRectFromAccessibility(highlight.rect).toAlignedRect();
    m_contentArea = area.intersected(m_screenGeometry);
    if (!m_contentArea.isEmpty() && m_contentArea != geometry())
        setGeometry(m_contentArea);
}

QRegion UnderlineWindow::underlinedRegion() const {
    QRegion region;
    if (m_splitsWords)
        return region;
    const QRect bounds = rect();
    for (const Underline &underline : m_underlines)
        region += local(underline.rect).toAlignedRect().intersected(bounds);
    return region;
}

QRegion UnderlineWindow::contentRegion() const { return stripRegion() + underlinedRegion(); }

QRegion UnderlineWindow::stripRegion() const {
    QRegion region;
    const QRect bounds = rect();
    for (const Underline &underline : m_splitsWords ? QList<Underline>() : m_underlines)
        region += local(underline.strip()).toAlignedRect().intersected(bounds);
    for (const Highlight &highlight : m_highlights)
        region += local(highlight.rect).toAlignedRect().intersected(bounds);
    return region;
}

void UnderlineWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const bool shaped = Platform::TranslucentWindow::attach(*this).isShaped();
    for (const Highlight &highlight : m_highlights) {
        if (shaped) {
            const qreal inset = highlightOutline / 2;
            painter.setPen(QPen(highlight.type.color(), highlightOutline));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(local(highlight.rect).adjusted(inset, inset, -inset, -inset));
            continue;
        }
        QColor fill = highlight.type.color();
        fill.setAlphaF(highlightOpacity);
        painter.fillRect(local(highlight.rect), fill);
    }
    for (const Underline &underline : m_splitsWords ? QList<Underline>() : m_underlines)
        painter.fillRect(local(underline.strip()), underline.type.color());
}

void UnderlineWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    applyShapes();
}

void UnderlineWindow::applyShapes() {
    Platform::TranslucentWindow::attach(*this).setPaintableAreas(stripRegion());
    if (QWindow *window = windowHandle())
        Platform::setInputRegion(*window, Platform::overlaysTakeThePointer() ? underlinedRegion() : QRegion());
}

}  // namespace Orthova

#include "moc_UnderlineWindow.cpp"
