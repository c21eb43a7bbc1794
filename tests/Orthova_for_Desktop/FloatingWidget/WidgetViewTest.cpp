#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetButton.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetButtonCheckingIndicator.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetView.h"
#include "Platform/OverlayWindows/Simulated/SimulatedOverlaySurface.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "WidgetActionFakes.h"
#include "WidgetTestServices.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using testing::_;
using testing::Eq;
using testing::Optional;

namespace {

class WidgetViewTest : public testing::Test {
protected:
    WidgetTestServices services;
    WidgetActionFakes fakes;
    WidgetView view{services.state, services.geometry, services.smartReply};

    void SetUp() override {
        services.monitor->focus.set(WidgetTestServices::focusIn(widgetTestApp));
        view.resize(view.sizeHint());
        view.show();
        WidgetTestServices::settle();
    }
    // A click on a button as the window hands it on: press and release at its centre.
    static void tap(QWidget &button) {
        const QPointF local = QRectF(button.rect()).center() + QPointF(0, button.height() > 24 ? 3 : 0);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, local, button.mapToGlobal(local), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&button, &event);
        }
    }
    void tapIndicator() {
        tap(view.indicator());
        services.clock->advance(std::chrono::milliseconds(QApplication::doubleClickInterval()));
        WidgetTestServices::settle();
    }
    void expectEvent(TrackerEvent event, const QVariantMap &properties) {
        EXPECT_CALL(*services.tracker,
                    trackAmplitudeEvent(event, Optional(TrackerContext(TrackerContext::floating_widget)), false,
                                        Tracker::EventType(Tracker::EventType::user), Optional(widgetTestApp), _,
                                        Eq(properties)));
    }
    void expectNoEvent() { EXPECT_CALL(*services.tracker, trackAmplitudeEvent).Times(0); }
};

TEST_F(WidgetViewTest, TheRowIsFortyEightWideAtRestAndSeventyTwoUnderThePointer) {
    EXPECT_EQ(services.geometry->widgetSize.value(), QSizeF(48, 24));
    EXPECT_FALSE(view.settingsButton().isVisible());
    EXPECT_EQ(view.paraphrasingButton().rounding(), WidgetRounding::leading);

    view.setHovered(true);
    WidgetTestServices::settle();
    EXPECT_EQ(services.geometry->widgetSize.value(), QSizeF(72, 24));
    EXPECT_TRUE(view.settingsButton().isVisible());
    EXPECT_EQ(view.paraphrasingButton().rounding(), WidgetRounding::none);
    // The plate widens leftwards: the indicator keeps its place.
    EXPECT_EQ(view.rowRect().right(), 8 + 72 - 1);
    EXPECT_EQ(view.indicator().x(), 8 + 48);

    view.setHovered(false);
    WidgetTestServices::settle();
    EXPECT_EQ(services.geometry->widgetSize.value(), QSizeF(48, 24));
}

TEST_F(WidgetViewTest, WithoutACompositorTheWindowShowsThePlateAndTheIndicatorOnly) {
    const auto surface = std::make_shared<Platform::SimulatedOverlaySurface>(false);
    const Platform::ScopedService<Platform::OverlaySurface> installSurface(Platform::OverlaySurface::slot(), surface);
    QWidget window;
    const Platform::TranslucentWindow &translucent = Platform::TranslucentWindow::attach(window);
    WidgetView plate(services.state, services.geometry, services.smartReply, &window);
    window.resize(plate.sizeHint());
    plate.resize(plate.sizeHint());
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return translucent.shape().has_value(); }));
    const auto shows = [&](QPoint point) { return translucent.shape().value_or(QRegion()).contains(point); };
    EXPECT_FALSE(shows(QPoint(12, 20))) << "the settings button's place at rest";
    EXPECT_TRUE(shows(QPoint(40, 20)));
    EXPECT_TRUE(shows(plate.indicator().geometry().center()));
    for (const QPoint corner : {QPoint(0, 0), QPoint(window.width() - 1, window.height() - 1)})
        EXPECT_FALSE(shows(corner)) << "a clear corner would show black";
    plate.setHoverProgress(1);
    EXPECT_TRUE(TestSupport::waitFor([&] { return shows(QPoint(12, 20)); })) << "the shape follows the repaint";
}

TEST_F(WidgetViewTest, ThePointerOverAButtonWidensThePlateAndLeavingNarrowsIt) {
    WidgetButtonCheckingIndicator &indicator = view.indicator();
    const QPointF centre = QRectF(indicator.rect()).center();
    QMouseEvent move(QEvent::MouseMove, centre, indicator.mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&indicator, &move);
    EXPECT_TRUE(view.isHovered());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(view.isHovered());
}

TEST_F(WidgetViewTest, SettingsOpensTheGeneralTabAndIsRecorded) {
    view.setHovered(true);
    expectEvent(TrackerEvent::opened_settings, {});
    tap(view.settingsButton());
    WidgetTestServices::settle();
    EXPECT_EQ(fakes.settings->tabs, QList<SettingsTab>{SettingsTab::general});
}

TEST_F(WidgetViewTest, ParaphrasingIsDisabledUntilAvailableAndRecordedWithoutASelection) {
    expectNoEvent();
    tap(view.paraphrasingButton());
    testing::Mock::VerifyAndClearExpectations(services.tracker.get());

    services.state->isParaphrasingAvailable.set(true);
    EXPECT_TRUE(view.paraphrasingButton().isEnabled());
    expectEvent(TrackerEvent::widget_interaction,
                {{QStringLiteral("action"), QStringLiteral("open-toolbox")},
                 {QStringLiteral("actionSource"), QStringLiteral("clicked-toolbox-icon")}});
    tap(view.paraphrasingButton());
}

TEST_F(WidgetViewTest, TheSmartReplyButtonReplacesParaphrasingOnlyWhileActive) {
    using Availability = MailSmartReplyController::FeatureAvailability;
    EXPECT_EQ(view.smartReplyButton(), nullptr);
    services.smartReply->featureAvailability.set(Availability::disabled);
    EXPECT_EQ(view.smartReplyButton(), nullptr);

    const QUuid submission = QUuid::createUuid();
    services.smartReply->submissionID.set(submission);
    services.smartReply->featureAvailability.set(Availability::active);
    ASSERT_NE(view.smartReplyButton(), nullptr);
    EXPECT_FALSE(view.paraphrasingButton().isVisible());
    EXPECT_EQ(view.smartReplyButton()->accessibleName(), QStringLiteral("mail_reply_icon"));
    expectEvent(TrackerEvent::widget_interaction,
                {{QStringLiteral("action"), QStringLiteral("opened-smart-reply")},
                 {QStringLiteral("actionSource"), QStringLiteral("clicked-smart-reply")},
                 {QStringLiteral("submissionId"), submission.toString(QUuid::WithoutBraces)}});
    tap(*view.smartReplyButton());

    services.smartReply->featureAvailability.set(Availability::unavailable);
    EXPECT_EQ(view.smartReplyButton(), nullptr);
    EXPECT_TRUE(view.paraphrasingButton().isVisible());
}

TEST_F(WidgetViewTest, TheIndicatorTogglesTheAssistantOrAfterAnErrorOpensThePopover) {
    EXPECT_EQ(view.indicator().objectName(), QStringLiteral("widget_state_button"));
    const auto recorded = [](const char *action) {
        return QVariantMap{{QStringLiteral("action"), QString::fromLatin1(action)},
                           {QStringLiteral("actionSource"), QStringLiteral("clicked-widget")}};
    };
    {
        testing::InSequence order;
        expectEvent(TrackerEvent::card_interaction, recorded("opened"));
        expectEvent(TrackerEvent::card_interaction, recorded("closed"));
    }
    tapIndicator();
    EXPECT_EQ(fakes.assistant->sources, QList<EditorAssistantOpenSource>{EditorAssistantOpenSource::widget});
    tapIndicator();
    EXPECT_EQ(fakes.assistant->closes, 1);
    testing::Mock::VerifyAndClearExpectations(services.tracker.get());

    // With a local or another server: nothing at all.
    expectNoEvent();
    for (const char *server : {"local", "other"}) {
        services.defaults->setServerType(QString::fromLatin1(server));
        tapIndicator();
    }
    EXPECT_EQ(fakes.assistant->sources.size(), 1);
    EXPECT_EQ(fakes.assistant->closes, 1);

    // After a checking error: the popover, whatever the server.
    services.checker->status.set(
        Checker::Status::error(OVCore::TextFieldError(OVCore::TextFieldErrorCategory::invalidInput)));
    tapIndicator();
    EXPECT_EQ(fakes.menuBar->popovers, 1);
    EXPECT_EQ(fakes.assistant->sources.size(), 1);
}

TEST_F(WidgetViewTest, NoButtonDoesAnythingWhileTheWidgetIsDragged) {
    services.state->isParaphrasingAvailable.set(true);
    view.setHovered(true);
    services.state->isDraggingWidgetWindow.set(true);
    expectNoEvent();
    tap(view.settingsButton());
    tap(view.paraphrasingButton());
    tapIndicator();
    services.smartReply->featureAvailability.set(MailSmartReplyController::FeatureAvailability::active);
    tap(*view.smartReplyButton());
    WidgetTestServices::settle();
    EXPECT_TRUE(fakes.settings->tabs.isEmpty());
    EXPECT_TRUE(fakes.assistant->sources.isEmpty());
}

TEST_F(WidgetViewTest, RendersAtRestAndHoveredLightAndDark) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const QString suffix = appearance == Appearance::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        WidgetView resting(services.state, services.geometry, services.smartReply);
        TestSupport::saveRender(resting, QStringLiteral("floating-widget/widget-rest%1.png").arg(suffix));
        WidgetView hovered(services.state, services.geometry, services.smartReply);
        hovered.setHovered(true);
        TestSupport::saveRender(hovered, QStringLiteral("floating-widget/widget-hovered%1.png").arg(suffix));
    }
}

}  // namespace
