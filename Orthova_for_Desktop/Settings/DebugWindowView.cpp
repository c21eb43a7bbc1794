#include "Orthova_for_Desktop/Settings/DebugWindowView.h"

#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Settings/DebugWindowState.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int valueFontSize = 12;
constexpr int iconSize = 20;

QFont inspectorValueFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(valueFontSize);
    return font;
}

QFont inspectorHeadingFont() {
    QFont font;
    font.setBold(true);
    return font;
}

void clearInspectorLayout(QVBoxLayout *layout) {
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QVBoxLayout *inspectorColumn() {
    auto *column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return column;
}
}  // namespace

InspectorView::InspectorView(InspectorState &inspectorState, QWidget *parent)
    : QWidget(parent),
      m_inspectorState(inspectorState),
      m_summary(inspectorColumn()),
      m_details(inspectorColumn()),
      m_collapseButton(new QPushButton()),
      m_openOnLaunch(new QCheckBox(QStringLiteral("Open on launch"))) {
    setObjectName(QStringLiteral("InspectorView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setSpacing(8);
    column->addLayout(m_summary);
    QFont buttonFont;
    buttonFont.setPixelSize(valueFontSize);
    buttonFont.setWeight(QFont::DemiBold);
    m_collapseButton->setFont(buttonFont);
    static_cast<QPushButton *>(m_collapseButton)->setFlat(true);
    m_collapseButton->setStyleSheet(QStringLiteral("color: palette(highlight); text-align: left;"));
    column->addWidget(m_collapseButton, 0, Qt::AlignLeft);
    column->addSpacing(10);
    column->addLayout(m_details);
    m_openOnLaunch->setChecked(m_inspectorState.showInspectorOnLaunch());
    column->addWidget(m_openOnLaunch);
    column->addStretch(1);
    scroll->setWidget(content);

    connect(m_collapseButton, &QAbstractButton::clicked, this,
            [this] { m_inspectorState.setCollapseInspector(!m_inspectorState.collapseInspector()); });
    connect(m_openOnLaunch, &QCheckBox::toggled, this,
            [this](bool on) { m_inspectorState.setShowInspectorOnLaunch(on); });
    connect(&m_inspectorState, &InspectorState::collapseInspectorChanged, this, [this] { rebuild(); });
    connect(ProposalCardState::shared().get(), &ProposalCardState::activeProposalChanged, this, [this] { rebuild(); });
    const std::shared_ptr<Checker> checker = Checker::shared();
    checker->status.subscribe(this, [this](const Checker::Status &) {
        copyParsedTree();
        rebuild();
    });
    checker->outcome().subscribe(this, [this](const CheckOutcome &) {
        copyParsedTree();
        rebuild();
    });
    checker->language.subscribe(this, [this](const auto &) { rebuild(); });
    // The view's copy follows the monitor's changes after they happened; the first comes with
    // the subscription and is skipped, so "None" shows until the focus changes.
    auto seenCurrent = std::make_shared<bool>(false);
    AXMonitor::shared()->focus.subscribe(this, [this, seenCurrent](const std::optional<AXMonitor::Focus> &focus) {
        if (!std::exchange(*seenCurrent, true))
            return rebuild();
        Platform::queueOn(this, [this, focus] {
            m_focus = focus;
            rebuild();
        });
    });
}

void InspectorView::showEvent(QShowEvent *event) {
    copyParsedTree();
    rebuild();
    QWidget::showEvent(event);
}

void InspectorView::copyParsedTree() { m_parsedTree = Checker::shared()->outcome().value().parsedTree; }

InspectorFacts InspectorView::facts() const {
    InspectorFacts facts;
    const std::optional<AXMonitor::Focus> current = AXMonitor::shared()->focus.value();
    if (current)
        facts.applicationName = current->app.runningApp.localizedName();
    const std::shared_ptr<Checker> checker = Checker::shared();
    facts.status = checker->status.value();
    const std::shared_ptr<UserAccountStore> account = UserAccountStore::shared();
    facts.userId = account->userId();
    facts.username = account->username();
    facts.analytics = Tracker::shared()->analyticsIdentifiers();
    facts.focus = m_focus;
    facts.language = checker->language.value();
    facts.textParts = m_parsedTree.description();
    facts.activeProposal = ProposalCardState::shared()->activeProposal.value();
    facts.proposals = checker->outcome().value().correctionProposals;
    return facts;
}

QWidget *InspectorView::lineWidget(const InspectorLine &line) const {
    if (line.kind == InspectorLine::Kind::divider) {
        auto *divider = new QFrame();
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Sunken);
        return divider;
    }
    auto *label = new QLabel(line.text);
    // Host text and proposals: never rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFont(line.kind == InspectorLine::Kind::heading ? inspectorHeadingFont() : inspectorValueFont());
    if (line.kind != InspectorLine::Kind::proposal)
        return label;
    auto *row = new QWidget();
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *dot = new QLabel(QStringLiteral("●"));
    dot->setObjectName(line.highlighted ? QStringLiteral("highlightedDot") : QStringLiteral("dot"));
    QFont dotFont;
    dotFont.setPixelSize(6);
    dot->setFont(dotFont);
    dot->setStyleSheet(line.highlighted ? QStringLiteral("color: #f5c400;") : QStringLiteral("color: palette(text);"));
    layout->addWidget(dot, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return row;
}

void InspectorView::rebuild() {
    const InspectorFacts current = facts();
    const bool collapsed = m_inspectorState.collapseInspector();
    clearInspectorLayout(m_summary);
    clearInspectorLayout(m_details);
    const QList<InspectorLine> summary = inspectorSummaryLines(current);
    for (qsizetype index = 0; index < summary.size(); ++index) {
        if (index != 1) {
            m_summary->addWidget(lineWidget(summary[index]));
            continue;
        }
        // The application's name beside its icon.
        auto *row = new QWidget();
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
        const std::optional<QIcon> icon = focus ? AppInfo{focus->app.appInfo.bundleID}.icon() : std::nullopt;
        auto *iconLabel = new QLabel();
        iconLabel->setFixedSize(iconSize, iconSize);
        if (icon)
            iconLabel->setPixmap(icon->pixmap(iconSize, iconSize));
        layout->addWidget(iconLabel);
        layout->addWidget(lineWidget(summary[index]), 1);
        m_summary->addWidget(row);
    }
    m_collapseButton->setText(collapsed ? QStringLiteral("Show more") : QStringLiteral("Show less"));
    m_collapseButton->setIcon(QIcon::fromTheme(collapsed ? QStringLiteral("go-next") : QStringLiteral("go-down")));
    if (!collapsed) {
        for (const InspectorLine &line : inspectorDetailLines(current))
            m_details->addWidget(lineWidget(line));
    }
}

QList<QLabel *> InspectorView::lineLabels() const {
    QList<QLabel *> labels;
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!label->text().isEmpty() && label->objectName().isEmpty())
            labels.append(label);
    }
    return labels;
}

}  // namespace Orthova

#include "moc_DebugWindowView.cpp"
