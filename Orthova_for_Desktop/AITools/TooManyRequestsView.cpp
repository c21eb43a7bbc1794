#include "Orthova_for_Desktop/AITools/TooManyRequestsView.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"

#include <QShowEvent>

namespace Orthova {

TooManyRequestsView::TooManyRequestsView(QWidget *parent)
    : ToolBoxErrorView(LocalizedText::CoreToolsStateRateLimitHeadline(),
                       LocalizedText::CoreToolsStateRateLimitDescription(), parent) {}

void TooManyRequestsView::showEvent(QShowEvent *event) {
    ToolBoxErrorView::showEvent(event);
    if (!event->spontaneous())
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::show_too_many_reqeust, TrackerContext::three_beam, false,
                                               Tracker::EventType::system);
}

}  // namespace Orthova

#include "moc_TooManyRequestsView.cpp"
