#include "Orthova_for_Desktop/Paraphrasing/SentenceNavigationView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QPainter>

namespace Orthova {

namespace {
// A plain button that is only its arrow; dimmed while disabled.
class SentenceArrowButton : public QAbstractButton {
public:
    explicit SentenceArrowButton(ImageResource image) : m_image(std::move(image)) {
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(SentenceNavigationView::arrowSide, SentenceNavigationView::arrowSide);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        if (!isEnabled())
            painter.setOpacity(0.4);
        painter.drawPixmap(rect(), Assets::templatePixmap(m_image, size(), devicePixelRatioF(),
                                                          Assets::color(QStringLiteral("color-text-default"))));
    }

private:
    ImageResource m_image;
};
}  // namespace

SentenceNavigationView::SentenceNavigationView(std::shared_ptr<ParaphrasingController> controller, QWidget *parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_previous(new SentenceArrowButton(Images::iconLeft())),
      m_next(new SentenceArrowButton(Images::iconRight())) {
    setObjectName(QStringLiteral("SentenceNavigationView"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_previous->setAccessibleName(QStringLiteral("previous sentence"));
    m_next->setAccessibleName(QStringLiteral("next sentence"));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
    line->addWidget(m_previous, 0, Qt::AlignVCenter);
    auto *position = new QWidget;
    position->setLayout(new QHBoxLayout);
    position->layout()->setContentsMargins(0, 0, 0, 0);
    line->addWidget(position, 0, Qt::AlignVCenter);
    line->addWidget(m_next, 0, Qt::AlignVCenter);
    connect(m_previous, &QAbstractButton::clicked, this, [this] { m_controller->navigateToPreviousSentence(); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { m_controller->navigateToNextSentence(); });

    const auto showPosition = [this, position] {
        delete m_position;
        m_position = new CardText(
            positionText(m_controller->selectedSentenceIndex.value(), m_controller->sentenceRangesCount.value()),
            {Font::regular12(), QStringLiteral("color-text-default")});
        position->layout()->addWidget(m_position);
        refresh();
    };
    m_controller->selectedSentenceIndex.subscribe(this, [showPosition](const std::optional<int> &) { showPosition(); });
    m_controller->sentenceRangesCount.subscribe(this, [showPosition](int) { showPosition(); });
}

QString SentenceNavigationView::positionText(std::optional<int> selectedIndex, int count) {
    if (!selectedIndex)
        return {};
    return QStringLiteral("%1/%2").arg(*selectedIndex + 1).arg(count);
}

QString SentenceNavigationView::shownPosition() const { return m_position ? m_position->text() : QString(); }

void SentenceNavigationView::refresh() {
    const std::optional<int> index = m_controller->selectedSentenceIndex.value();
    const int count = m_controller->sentenceRangesCount.value();
    m_previous->setEnabled(!index || *index != 0);
    m_next->setEnabled(!index || *index != count - 1);
}

}  // namespace Orthova

#include "moc_SentenceNavigationView.cpp"
