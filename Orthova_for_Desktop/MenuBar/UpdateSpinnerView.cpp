#include "Orthova_for_Desktop/MenuBar/UpdateSpinnerView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"

#include <QPainter>

#include <cmath>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
// The angle comes from the clock, not from counting frames.
constexpr auto spinnerFrameInterval = 16ms;
}  // namespace

UpdateSpinnerView::UpdateSpinnerView(QWidget *parent) : QWidget(parent) {
    setFixedSize(side, side);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    // A hidden widget is absent from the accessibility tree.
    setVisible(false);
}

UpdateSpinnerView::~UpdateSpinnerView() { cancelFrame(); }

double UpdateSpinnerView::angleAfter(Seconds elapsed) {
    if (elapsed <= Seconds::zero())
        return 0;
    return 360.0 * std::fmod(elapsed.count(), turnDuration.count()) / turnDuration.count();
}

double UpdateSpinnerView::angle() const {
    if (!m_spinningSince)
        return 0;
    return angleAfter(TaskClock::shared()->now() - *m_spinningSince);
}

void UpdateSpinnerView::setSpinning(bool spinning) {
    if (spinning == isSpinning())
        return;
    if (spinning) {
        m_spinningSince = TaskClock::shared()->now();
        scheduleFrame();
    } else {
        m_spinningSince.reset();
        cancelFrame();
    }
    setVisible(spinning);
    update();
}

void UpdateSpinnerView::paintEvent(QPaintEvent *) {
    if (!isSpinning())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(angle());
    painter.translate(-width() / 2.0, -height() / 2.0);
    painter.drawPixmap(0, 0,
                       Assets::templatePixmap(Images::iconReload(), size(), devicePixelRatioF(),
                                              Assets::color(Colors::textDefault())));
}

void UpdateSpinnerView::showEvent(QShowEvent *event) {
    if (isSpinning())
        scheduleFrame();
    QWidget::showEvent(event);
}

void UpdateSpinnerView::scheduleFrame() {
    cancelFrame();
    m_frame = TaskClock::shared()->schedule(spinnerFrameInterval, this, [this] {
        m_frame.reset();
        update();
        // A closed popover draws nothing: showing it again resumes the frames.
        if (isSpinning() && isVisible())
            scheduleFrame();
    });
}

void UpdateSpinnerView::cancelFrame() {
    if (m_frame)
        TaskClock::shared()->cancel(*m_frame);
    m_frame.reset();
}

}  // namespace Orthova
