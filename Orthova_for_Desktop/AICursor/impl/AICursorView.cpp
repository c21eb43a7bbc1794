#include "Orthova_for_Desktop/AICursor/impl/AICursorView.h"

#include "Orthova_for_Desktop/AICursor/AICursorContentViews.h"
#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorLog.h"
#include "Orthova_for_Desktop/AICursor/impl/CursorCaretView.h"
#include "Orthova_for_Desktop/AITools/OverlayToolboxView.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelMotion.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelStyle.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingPanel.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Workspace/Workspace.h"
#include "ScreenOverlay/OverlayAreaReporter.h"

#include <QHash>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <tuple>

namespace Orthova {

namespace {

ExpandablePanel::MorphingPanel *aiCursorViewPanel(QWidget *collapsed, QWidget *expanded, QWidget *parent) {
    auto *panel = new ExpandablePanel::MorphingPanel(false, QSizeF(), QSizeF(), collapsed, expanded, parent);
    ExpandablePanel::setExpandablePanelStyle(*panel, Assets::color(QStringLiteral("color-bgnd-default")),
                                             ExpandablePanel::ExpandablePanelStyle::Shadow::defaultShadow());
    return panel;
}

// A clear rectangle whose frame goes to the overlay as an area that takes the mouse.
QWidget *aiCursorViewArea(QWidget *parent, bool hitTestable) {
    auto *area = new QWidget(parent);
    area->setAttribute(Qt::WA_TransparentForMouseEvents, !hitTestable);
    return area;
}

QRect aiCursorViewOutward(const QRectF &rect) { return rect.toAlignedRect(); }

}  // namespace

AICursorView::AICursorView(DesktopAICursor &cursor, ScreenOverlay::ScreenInfo screen,
                           const Platform::Published<bool> &isOverlayScreenActive, QWidget *parent)
    : QWidget(parent),
      m_cursor(cursor),
      m_screen(std::move(screen)),
      m_isOverlayScreenActive(isOverlayScreenActive),
      m_caret(new CursorCaretView(this)),
      m_collapsedHost(new QWidget),
      m_expandedHost(new QWidget),
      m_panel(aiCursorViewPanel(m_collapsedHost, m_expandedHost, this)),
      m_panelMove(new QPropertyAnimation(m_panel, "pos", this)),
      m_caretArea(aiCursorViewArea(this, true)),
      m_pillArea(aiCursorViewArea(this, false)),
      m_panelArea(aiCursorViewArea(this, false)),
      m_caretReporter(new ScreenOverlay::OverlayAreaReporter(m_caretArea, false)),
      m_pillReporter(new ScreenOverlay::OverlayAreaReporter(m_pillArea, false)),
      m_panelReporter(new ScreenOverlay::OverlayAreaReporter(m_panelArea, false)) {
    setAttribute(Qt::WA_TranslucentBackground);
    m_caretArea->setAccessibleName(QStringLiteral("AICursor_compact"));
    new QVBoxLayout(m_expandedHost);
    m_expandedHost->layout()->setContentsMargins(0, 0, 0, 0);
    connect(&cursor, &AICursorCore::willChange, this, [this] { Platform::queueOn(this, [this] { refresh(); }); });
    const std::shared_ptr<OverlayToolbox> &toolbox = m_cursor.neighbours().toolbox;
    toolbox->isOpen.subscribe(
        this, [this](bool) { refresh(); }, Platform::Delivery::Queued);
    toolbox->frozenFrame.subscribe(
        this, [this](const std::optional<QRectF> &) { refresh(); }, Platform::Delivery::Queued);
    toolbox->size.subscribe(
        this, [this](const QSizeF &) { refresh(); }, Platform::Delivery::Queued);
    // Following the flag leaves its value alone; the seam hands it read-only.
    const_cast<Platform::Published<bool> &>(isOverlayScreenActive)
        .subscribe(
            this, [this](bool) { refresh(); }, Platform::Delivery::Queued);
    refresh();
}

void AICursorView::setScreen(const ScreenOverlay::ScreenInfo &screen) {
    m_screen = screen;
    refresh();
}

bool AICursorView::isPresentable() const {
    if (m_cursor.neighbours().toolbox->isOpen.value())
        return true;
    const std::shared_ptr<AICursorContentProvider> &provider = m_cursor.content().activeProvider();
    return m_cursor.isOfferShowing() && provider && provider->anchor().position().has_value();
}

AICursorView::State AICursorView::state() const {
    if (!isPresentable())
        return State::hidden;
    return m_cursor.neighbours().toolbox->isOpen.value() ? State::panel : State::pill;
}

void AICursorView::zeroPillMetrics() {
    const std::shared_ptr<OverlayToolbox> &toolbox = m_cursor.neighbours().toolbox;
    toolbox->latestPillFrame = QRectF();
    toolbox->latestPillSize = QSizeF();
}

void AICursorView::showContent(std::optional<AICursorProviderKind> kind) {
    delete m_content;
    m_content = makeAICursorContentView(m_cursor, kind, m_collapsedHost);
    m_content->show();
    connect(&m_content->pillSizeKey, &PillSizeKey::changed, this, [this](QSizeF size) {
        m_pillSize = size;
        refresh();
    });
    m_pillSize = m_content->pillSizeKey.value();
    m_contentShown = true;
}

void AICursorView::presentableChanged(bool presentable) {
    if (!m_isOverlayScreenActive.value())
        return;
    if (presentable)
        m_cursor.neighbours().overlay->requestPresent();
    else
        m_cursor.neighbours().overlay->requestHide();
}

void AICursorView::refresh() {
    const std::shared_ptr<OverlayToolbox> &toolbox = m_cursor.neighbours().toolbox;
    const bool isOpen = toolbox->isOpen.value();
    const bool active = m_isOverlayScreenActive.value();
    const std::shared_ptr<AICursorContentProvider> &provider = m_cursor.content().activeProvider();
    const std::optional<CSM::CSMRect> position = provider ? provider->anchor().position() : std::nullopt;
    const std::optional<AICursorProviderKind> kind = provider ? std::optional(provider->id()) : std::nullopt;
    const bool presentable = isPresentable();

    // What changed since the last refresh, as the handlers see it.
    if (!m_appeared) {
        m_appeared = true;
        m_firstAnchorFrame = position;
        renderProbe(m_screen.id, presentable, active, kind);
        if (presentable && active)
            m_cursor.neighbours().overlay->requestPresent();
    } else {
        if (!(position == m_lastPosition)) {
            if (position && !m_firstAnchorFrame)
                m_firstAnchorFrame = position;
            if (!position && active && !isOpen)
                zeroPillMetrics();
        }
        if (kind != m_lastKind && active && !isOpen)
            zeroPillMetrics();
        if (presentable != m_lastPresentable) {
            renderProbe(m_screen.id, presentable, active, kind);
            presentableChanged(presentable);
        }
        if (active != m_lastActive) {
            renderProbe(m_screen.id, presentable, active, kind);
            if (presentable && active)
                m_cursor.neighbours().overlay->requestPresent();
        }
    }
    if (!m_contentShown || kind != m_lastKind)
        showContent(kind);
    m_lastPosition = position;
    m_lastKind = kind;
    m_lastPresentable = presentable;
    m_lastActive = active;

    const CSM::CoordinateSystem &topDown = m_screen.coordinateSystemTopDown;
    setFixedSize(m_screen.frame.converted(topDown).rect.size().toSize());

    const std::optional<CSM::CSMRect> anchor = position ? position : m_firstAnchorFrame;
    const bool pillShown = presentable && !isOpen;
    m_caret->setVisible(pillShown && anchor);
    m_caretArea->setAttribute(Qt::WA_TransparentForMouseEvents, m_cursor.isOfferShowing());
    if (!anchor) {
        m_panel->setVisible(false);
        for (ScreenOverlay::OverlayAreaReporter *reporter : {m_caretReporter, m_pillReporter, m_panelReporter})
            reporter->setVisible(false);
        return;
    }

    const QRectF line = anchor->converted(topDown).rect;
    const qreal pillHeight = m_pillSize.height();
    // Hanging below the line, clear of the text it offers to work on.
    m_pillFrame = QRectF(QPointF(line.right() - pillHeight / 2, line.bottom() + pillGap), m_pillSize);
    m_caret->place(line.right(), line.top(), line.height());
    m_caretArea->setGeometry(aiCursorViewOutward(
        QRectF(line.right() - caretHitWidth / 2, line.center().y() + 2, caretHitWidth, line.height() + 4)));
    m_pillArea->setGeometry(aiCursorViewOutward(m_pillFrame));

    // The compact size falls back to the toolbox's last one until the pill is measured.
    const QSizeF compact = m_pillSize.isEmpty() ? toolbox->latestPillSize : m_pillSize;
    const std::optional<QRectF> frozen = toolbox->frozenFrame.value();
    const QRectF panelFrame = isOpen && frozen ? *frozen : QRectF(m_pillFrame.topLeft(), compact);
    // The pill draws past its size (its growth and shadows): its host keeps all of it.
    m_collapsedHost->setMinimumSize(m_content->size());
    m_panel->setCollapsedSize(compact);
    m_panel->setExpandedSize(toolbox->size.value());
    if (isOpen && !m_toolboxView) {
        m_toolboxView = new OverlayToolboxView(m_expandedHost);
        m_expandedHost->layout()->addWidget(m_toolboxView);
    }
    placePanel(panelFrame.topLeft(), isOpen, isOpen != m_lastOpen || frozen != m_lastFrozenFrame);
    m_panel->setExpanded(isOpen);
    m_lastOpen = isOpen;
    m_lastFrozenFrame = frozen;
    m_panel->setVisible(presentable);
    m_panel->raise();
    m_panelArea->setGeometry(aiCursorViewOutward(panelFrame));

    m_caretReporter->setVisible(pillShown);
    m_pillReporter->setVisible(pillShown);
    m_panelReporter->setVisible(isOpen);
    // The reporter writes when what it reports changes, not at every refresh.
    const PillReport report{m_pillFrame, m_pillSize, active && !isOpen};
    if (report != m_lastReport) {
        m_lastReport = report;
        reportMeasuredPill(*m_cursor.neighbours().toolbox, report.frame, report.size, report.shouldReport);
    }
}

QAbstractAnimation &AICursorView::panelMove() const { return *m_panelMove; }

void AICursorView::placePanel(QPointF topLeft, bool isOpen, bool moved) {
    const QPoint target =
        (topLeft - QPointF(ExpandablePanel::MorphingPanel::margin, ExpandablePanel::MorphingPanel::margin)).toPoint();
    // Opening and a new frozen frame spring; closing takes effect at once.
    const std::optional<ExpandablePanel::PanelAnimation> animation =
        ExpandablePanel::ExpandablePanelMotion::panelAnimation(isOpen);
    if (animation && moved) {
        m_panelMove->stop();
        m_panelMove->setStartValue(m_panel->pos());
        m_panelMove->setEndValue(target);
        m_panelMove->setEasingCurve(animation->curve);
        m_panelMove->setDuration(animation->durationMs);
        m_panelMove->start();
        return;
    }
    // A spring under way ends where it was sent.
    if (animation && m_panelMove->state() == QAbstractAnimation::Running)
        return;
    m_panelMove->stop();
    m_panel->move(target);
}

void AICursorView::reportMeasuredPill(OverlayToolbox &toolbox, const QRectF &frame, QSizeF size, bool shouldReport) {
    if (!shouldReport || size.width() <= 0)
        return;
    toolbox.latestPillFrame = frame;
    toolbox.latestPillSize = size;
}

void AICursorView::renderProbe(quint32 screenID, bool presentable, bool active,
                               std::optional<AICursorProviderKind> content) {
    using Probe = std::tuple<bool, bool, QString, QString>;
    // The last state logged for each screen; main thread only.
    static QHash<quint32, Probe> lastProbes;
    const QString contentName = content ? content->rawValue() : QStringLiteral("none");
    const std::optional<Platform::RunningApplication> front = Platform::Workspace::shared()->frontmostApplication();
    const QString host = front && front->bundleIdentifier() ? *front->bundleIdentifier() : QStringLiteral("none");
    const Probe probe{presentable, active, contentName, host};
    const auto last = lastProbes.constFind(screenID);
    if (last != lastProbes.constEnd() && *last == probe)
        return;
    lastProbes.insert(screenID, probe);
    aiCursorLogger(u"RenderProbe")
        .debug(
            "🖼️ pill render probe | screen=%{public}u presentable=%{bool,public}d active=%{bool,public}d "
            "content=%{public}s hostApp=%{public}s",
            screenID, presentable, active, contentName, host);
}

}  // namespace Orthova

#include "moc_AICursorView.cpp"
