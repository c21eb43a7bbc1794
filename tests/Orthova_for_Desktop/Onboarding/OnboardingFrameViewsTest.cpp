#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingFooter.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingOpenAppListItem.h"
#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"

#include "support/ViewRender.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

TEST(OnboardingFooter, ShowsItsButtonsAndIgnoresClicksWhileLoadingOrDisabled) {
    const struct {
        const char *name;
        bool back;
        bool skip;
        bool loading;
        bool disabled;
        int presses;
    } rows[] = {
        {"plain", false, false, false, false, 1},        {"back-and-skip", true, true, false, false, 1},
        {"loading", false, true, true, false, 0},        {"disabled", true, false, false, true, 0},
        {"loading-disabled", true, true, true, true, 0},
    };
    for (const auto &row : rows) {
        int presses = 0;
        int backs = 0;
        int skips = 0;
        OnboardingFooter::Actions actions{[&presses] { ++presses; }};
        if (row.skip)
            actions.skip = [&skips] { ++skips; };
        if (row.back)
            actions.back = [&backs] { ++backs; };
        OnboardingFooter footer(QStringLiteral("Continue"), actions, new QLabel(QStringLiteral("Extra")));
        footer.setLoading(row.loading);
        footer.setDisabled(row.disabled);
        EXPECT_EQ(footer.backButton() != nullptr, row.back) << row.name;
        EXPECT_EQ(footer.skipButton() != nullptr, row.skip) << row.name;
        EXPECT_EQ(footer.spinner()->isVisibleTo(&footer), row.loading) << row.name;
        footer.primaryButton()->click();
        EXPECT_EQ(presses, row.presses) << row.name;
        if (footer.backButton())
            footer.backButton()->click();
        if (footer.skipButton())
            footer.skipButton()->click();
        EXPECT_EQ(backs, row.back ? 1 : 0) << row.name;
        EXPECT_EQ(skips, row.skip ? 1 : 0) << row.name;
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            const ScopedAppearance forced(appearance);
            footer.setFixedWidth(480);
            TestSupport::saveRender(footer, QStringLiteral("onboarding/footer-%1-%2.png")
                                                .arg(row.name, appearance == Appearance::dark ? "dark" : "light"));
        }
    }
}

TEST(OnboardingOpenAppListItem, AnEmptyRowIsStillClickableAndTheCallToActionNamesIt) {
    int clicks = 0;
    OnboardingOpenAppListItem empty(std::nullopt, std::nullopt, std::nullopt, [&clicks] { ++clicks; });
    empty.click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(empty.objectName(), QString());
    EXPECT_GE(empty.sizeHint().height(), 24);

    OnboardingOpenAppListItem named(QStringLiteral("<b>Text Editor</b>"), QIcon(), QStringLiteral("Open Text Editor"),
                                    [&clicks] { ++clicks; });
    EXPECT_EQ(named.objectName(), QStringLiteral("Open Text Editor"));
    // A name from a desktop file is never markup.
    for (const QLabel *label : named.findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    named.click();
    EXPECT_EQ(clicks, 2);
    named.setFixedWidth(440);
    TestSupport::saveRender(named, QStringLiteral("onboarding/open-app-row.png"));
}

}  // namespace
