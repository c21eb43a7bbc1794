#include "Orthova_for_Desktop/UIKit/ExpandablePanel/PillMenuView.h"

#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelMotion.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelStyle.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/PillNaturalSizePrefKey.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/impl/NaturalSize.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/impl/PanelGrowth.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace ExpandablePanel {

namespace {

constexpr qreal pillMenuRowPadding = 14;
constexpr qreal pillMenuSymbolWidth = 18;
constexpr qreal pillMenuRowSpacing = 10;
constexpr qreal pillMenuDividerPadding = 10;
constexpr qreal pillMenuHighlightOpacity = 0.07;
constexpr int pillMenuHighlightMs = 120;

QFont pillMenuFont(const QWidget &widget) {
    QFont font = widget.font();
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    return font;
}

// One row: the symbol through the owner's lookup, the title, and a highlight under the pointer.
class PillMenuRow : public QAbstractButton {
public:
    PillMenuRow(PillMenuView &view, const PillMenuItem &item, QWidget *parent)
        : QAbstractButton(parent), m_view(view), m_item(item), m_highlight(new QVariantAnimation(this)) {
        setFixedHeight(int(PillMenuView::rowHeight));
        setText(item.title());
        QEasingCurve easeInOut(QEasingCurve::BezierSpline);
        easeInOut.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        m_highlight->setEasingCurve(easeInOut);
        m_highlight->setDuration(pillMenuHighlightMs);
        connect(m_highlight, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_highlightOpacity = value.toDouble();
            update();
        });
        connect(&view, &PillMenuView::hoveredIDChanged, this, [this] {
            m_highlight->stop();
            m_highlight->setStartValue(m_highlightOpacity);
            m_highlight->setEndValue(m_view.hoveredID() == m_item.id() ? 1.0 : 0.0);
            m_highlight->start();
        });
        connect(this, &QAbstractButton::clicked, this, [this] { m_view.choose(m_item); });
    }

    QSize sizeHint() const override {
        const int title = QFontMetrics(pillMenuFont(*this)).horizontalAdvance(m_item.title());
        return QSize(int(2 * pillMenuRowPadding + pillMenuSymbolWidth + 2 * pillMenuRowSpacing) + title,
                     int(PillMenuView::rowHeight));
    }

protected:
    void enterEvent(QEnterEvent *) override { m_view.setHoveredID(m_item.id()); }
    void leaveEvent(QEvent *) override { m_view.setHoveredID(std::nullopt); }

    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_highlightOpacity > 0) {
            QColor highlight = palette().color(QPalette::WindowText);
            highlight.setAlphaF(pillMenuHighlightOpacity * m_highlightOpacity);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 8, 8);
            painter.fillPath(shape, highlight);
        }
        const QRectF symbolFrame(pillMenuRowPadding, 0, pillMenuSymbolWidth, height());
        if (const PillMenuView::SymbolLookup &lookup = m_view.symbolLookup()) {
            const QPixmap symbol = lookup(m_item.icon(), m_item.tint);
            if (!symbol.isNull()) {
                QSizeF size = symbol.deviceIndependentSize();
                size.scale(QSizeF(pillMenuSymbolWidth, 16).boundedTo(size), Qt::KeepAspectRatio);
                QRectF target(QPointF(), size);
                target.moveCenter(symbolFrame.center());
                painter.drawPixmap(target, symbol, symbol.rect());
            }
        }
        painter.setFont(pillMenuFont(*this));
        painter.setPen(palette().color(QPalette::WindowText));
        const QRectF title =
            QRectF(rect()).adjusted(symbolFrame.right() + pillMenuRowSpacing, 0, -pillMenuRowPadding, 0);
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_item.title(), Qt::ElideRight, int(title.width())));
    }

private:
    PillMenuView &m_view;
    PillMenuItem m_item;
    QVariantAnimation *m_highlight;
    qreal m_highlightOpacity = 0;
};

// A hairline between two rows.
class PillMenuDivider : public QWidget {
public:
    explicit PillMenuDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override {
        QColor line = palette().color(QPalette::WindowText);
        line.setAlphaF(0.12);
        QPainter(this).fillRect(QRectF(rect()).adjusted(pillMenuDividerPadding, 0, -pillMenuDividerPadding, 0), line);
    }
};

}  // namespace

PillMenuView::PillMenuView(QList<PillMenuItem> items, qreal menuWidth,
                           std::function<void(const PillMenuItem &)> onSelect, PillContentBuilder pillContent,
                           QWidget *parent)
    : QWidget(parent),
      m_items(std::move(items)),
      m_menuWidth(menuWidth),
      m_onSelect(std::move(onSelect)),
      m_pillContentBuilder(std::move(pillContent)),
      m_measuringCopy(m_pillContentBuilder([] {})),
      m_container(new QWidget(this)),
      m_pill(m_pillContentBuilder([this] { open(); })),
      m_menu(new QWidget),
      m_pillFrame(new QWidget),
      m_menuFrame(new QWidget),
      m_content(new MorphingContent(false, m_pillFrame, m_menuFrame, m_container)),
      m_growth(new PanelGrowth(target(), this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    m_measuringCopy->setParent(this);
    m_measuringCopy->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_measuringCopy->hide();
    m_measuringCopy->installEventFilter(this);
    m_pill->setParent(m_pillFrame);
    m_menu->setParent(m_menuFrame);
    auto *rows = new QVBoxLayout(m_menu);
    rows->setContentsMargins(0, int(menuVertPad), 0, int(menuVertPad));
    rows->setSpacing(0);
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        if (index > 0)
            rows->addWidget(new PillMenuDivider(m_menu));
        rows->addWidget(new PillMenuRow(*this, m_items[index], m_menu));
    }
    connect(m_growth, &PanelGrowth::changed, this, &PillMenuView::layOutContainer);
    QSizeF natural = PillNaturalSizePrefKey::defaultValue();
    PillNaturalSizePrefKey::reduce(natural, naturalSize(*m_measuringCopy));
    reportPillSize(natural);
    layOutContainer();
}

PillMenuView::~PillMenuView() = default;

void PillMenuView::setMenuWidth(qreal width) {
    m_menuWidth = width;
    m_growth->jumpTo(target());
}

void PillMenuView::setSymbolLookup(SymbolLookup lookup) {
    m_symbolLookup = std::move(lookup);
    m_menu->update();
}

std::optional<QSizeF> PillMenuView::containerSize() const {
    if (!isMeasured())
        return std::nullopt;
    return m_isOpen ? menuSize() : m_pillSize;
}

QSizeF PillMenuView::menuSize() const {
    // A hairline between each two rows.
    const qreal count = qreal(m_items.size());
    return QSizeF(std::max(m_pillSize.width(), m_menuWidth),
                  count * rowHeight + std::max(count - 1, 0.0) + 2 * menuVertPad);
}

PanelShape PillMenuView::target() const {
    return {containerSize().value_or(m_pillSize), ExpandablePanelMotion::cornerRadius(m_isOpen, m_pillSize.height()),
            1};
}

QRectF PillMenuView::containerRect() const {
    const QSizeF size = m_growth->shape().size;
    return QRectF(QPointF(width() - margin - size.width(), margin), size);
}

QVariantAnimation &PillMenuView::growth() const { return m_growth->animation(); }

qreal PillMenuView::cornerRadius() const { return m_growth->shape().cornerRadius; }

void PillMenuView::reportPillSize(QSizeF size) {
    if (size.width() <= 0 || size == m_pillSize)
        return;
    m_pillSize = size;
    m_growth->jumpTo(target());
    updateGeometry();
}

void PillMenuView::open() {
    if (m_isOpen)
        return;
    m_isOpen = true;
    m_content->setShowsIncoming(true);
    m_growth->animateTo(target(), ExpandablePanelMotion::morph());
}

void PillMenuView::choose(const PillMenuItem &item) {
    if (m_isOpen) {
        m_isOpen = false;
        m_content->setShowsIncoming(false);
        m_growth->animateTo(target(), ExpandablePanelMotion::morph());
    }
    if (m_onSelect)
        m_onSelect(item);
}

void PillMenuView::setHoveredID(std::optional<QUuid> id) {
    if (id == m_hoveredID)
        return;
    m_hoveredID = id;
    Q_EMIT hoveredIDChanged();
}

void PillMenuView::layOutContainer() {
    const QRectF container = containerRect();
    m_container->setGeometry(container.toAlignedRect());
    m_container->setVisible(isMeasured());
    const QSize inside = m_container->size();
    m_content->setGeometry(QRect(QPoint(), inside));
    // The pill and the menu keep their own sizes, centred in the panel as it springs.
    const QSize pill(int(m_pillSize.width()), int(pillHeight));
    const QSize menu = menuSize().toSize();
    m_pill->setGeometry(
        QRect(QPoint((inside.width() - pill.width()) / 2, (inside.height() - pill.height()) / 2), pill));
    m_menu->setGeometry(
        QRect(QPoint((inside.width() - menu.width()) / 2, (inside.height() - menu.height()) / 2), menu));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(), container.size()), m_growth->shape().cornerRadius,
                         m_growth->shape().cornerRadius);
    m_container->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    update();
}

void PillMenuView::paintEvent(QPaintEvent *) {
    if (!isMeasured())
        return;
    const ExpandablePanelStyle style = expandablePanelStyle(*this);
    const QRectF container = containerRect();
    const qreal radius = m_growth->shape().cornerRadius;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    style.shadow().paint(painter, container, radius);
    QPainterPath shape;
    shape.addRoundedRect(container, radius, radius);
    painter.fillPath(shape, style.background(palette()));
}

void PillMenuView::resizeEvent(QResizeEvent *) { layOutContainer(); }

bool PillMenuView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_measuringCopy && event->type() == QEvent::LayoutRequest) {
        QSizeF natural = PillNaturalSizePrefKey::defaultValue();
        PillNaturalSizePrefKey::reduce(natural, naturalSize(*m_measuringCopy));
        reportPillSize(natural);
    }
    return QWidget::eventFilter(watched, event);
}

QSize PillMenuView::sizeHint() const {
    const QSizeF size = m_growth->shape().size;
    return QSize(int(std::max(m_pillSize.width(), m_menuWidth)) + 2 * margin, int(size.height()) + 2 * margin);
}

}  // namespace ExpandablePanel

#include "moc_PillMenuView.cpp"
