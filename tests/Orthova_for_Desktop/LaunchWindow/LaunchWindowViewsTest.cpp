// The welcome window's views: the buttons per state, the status line, the check box, the set-up
// cards and markers, the application grid and the account section, each also rendered light
// and dark under test-output/launch-window/.

#include "LaunchWindowFixture.h"
#include "Orthova_for_Desktop/AppGroup/AppEntries.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchAccountView.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchAccountViewShortcut.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchEnabledAppsGrid.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupStateCard.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupStatusView.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchView.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchViewModel.h"
#include "Orthova_for_Desktop/LaunchWindow/StepConnector.h"
#include "Orthova_for_Desktop/LaunchWindow/StepMarker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/Badge.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace Orthova;
using TestSupport::waitFor;

namespace {

class LaunchWindowViewsTest : public LaunchWindowFixture {
protected:
    // A view over a model of its own; the model's closing is journalled as "close".
    LaunchView &makeView(MarkdownParser parse = launchMarkdownAsRichText) {
        model = std::make_unique<LaunchViewModel>(std::nullopt, [this] { journal.entries.append("close"); });
        view = std::make_unique<LaunchView>(AppSetting<bool>(&AppGroupDefaults::dontShowLaunchWindow,
                                                             &AppGroupDefaults::setDontShowLaunchWindow, store),
                                            *model, std::move(parse));
        view->adjustSize();
        return *view;
    }
    // Installs and enables count default applications; all enabled when allEnabled.
    QStringList setUpComplete(int count, bool allEnabled) {
        QStringList installed = installDefaultApps(count);
        store->setEnabledApps(allEnabled ? installed : installed.mid(1));
        return installed;
    }
    QList<LaunchAccountViewShortcut *> shortcuts() const {
        return view->accountView()->findChildren<LaunchAccountViewShortcut *>();
    }
    void renderBoth(const QString &name) {
        for (const auto &[appearance, suffix] : {std::pair{Appearance::light, QStringLiteral("light")},
                                                 std::pair{Appearance::dark, QStringLiteral("dark")}}) {
            ScopedAppearance scoped(appearance);
            view->adjustSize();
            EXPECT_FALSE(
                TestSupport::saveRender(*view, QStringLiteral("launch-window/%1-%2.png").arg(name, suffix)).isEmpty());
        }
    }

    std::unique_ptr<LaunchViewModel> model;
    std::unique_ptr<LaunchView> view;
};

QString styleName(const KitButton *button) {
    if (std::holds_alternative<PrimaryButton>(button->buttonStyle()))
        return QStringLiteral("primary");
    if (std::holds_alternative<SecondaryButton>(button->buttonStyle()))
        return QStringLiteral("secondary");
    return QStringLiteral("other");
}

QStringList buttonsOf(const LaunchView &view) {
    QStringList shown;
    for (const KitButton *button : view.buttons())
        shown.append(styleName(button) + QLatin1Char(':') + button->text());
    return shown;
}

// --- Window content -------------------------------------------------------------------------

TEST_F(LaunchWindowViewsTest, TheButtonsFollowTheStateAndWhetherEveryDefaultAppIsEnabled) {
    const QString openEditor = "secondary:" + LocalizedText::LaunchWindowOpenEditorButton();
    struct Case {
        const char *name;
        bool trusted;
        int installed;
        bool allEnabled;
        QStringList buttons;
        QStringList afterPrimaryClick;
    };
    const std::vector<Case> cases = {
        {"complete, all enabled",
         true,
         2,
         true,
         {"primary:" + LocalizedText::LaunchWindowOpenEditorButton()},
         {"openEditor(none, plain, none)", "close", "opened_editor"}},
        {"complete, one disabled",
         true,
         2,
         false,
         {openEditor, "primary:" + LocalizedText::LaunchWindowEnableMoreAppsButton()},
         {"close", "showSettings(apps)"}},
        {"applications to choose",
         true,
         0,
         true,
         {openEditor, "primary:" + LocalizedText::LaunchWindowEnableMoreAppsButton()},
         {"close", "opened_active_apps_settings", "showSettings(apps)"}},
        {"permission missing",
         false,
         2,
         true,
         {openEditor, "primary:" + LocalizedText::LaunchWindowFinishSetupButton()},
         {"showOnboarding(accessibility_3, none)", "close", "opened_onboarding_step_ax"}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        desktop->setTrusted(row.trusted);
        setUpComplete(row.installed, row.allEnabled);
        LaunchView &shown = makeView();
        EXPECT_EQ(buttonsOf(shown), row.buttons);
        EXPECT_EQ(shown.accountView() != nullptr, row.trusted && row.installed > 0);
        journal.entries.clear();
        QTest::mouseClick(shown.buttons().last(), Qt::LeftButton);
        runQueued();
        EXPECT_EQ(journal.entries, row.afterPrimaryClick);
    }
}

TEST_F(LaunchWindowViewsTest, AFocusChangeBetweenPressAndReleaseKeepsTheClick) {
    setUpComplete(2, false);
    LaunchView &shown = makeView();
    runQueued();
    KitButton *enableMore = shown.buttons().last();
    journal.entries.clear();

    // The first click on the window gives it the focus, which refreshes the state.
    QTest::mousePress(enableMore, Qt::LeftButton);
    QWindow focused;
    Q_EMIT qGuiApp->focusWindowChanged(&focused);
    runQueued();
    ASSERT_EQ(shown.buttons().last(), enableMore) << "nothing shown changed, so nothing was rebuilt";
    QTest::mouseRelease(enableMore, Qt::LeftButton);
    runQueued();
    EXPECT_EQ(journal.entries, (QStringList{"close", "showSettings(apps)"}));
}

TEST_F(LaunchWindowViewsTest, AStatusTextThatIsNoMarkdownShowsPlainWithoutAsterisks) {
    const auto failing = [](const QString &) -> Platform::Result<QString> {
        return Platform::Failure(QStringLiteral("not markdown"));
    };
    const LaunchMarkdownText plain = LaunchMarkdownText::from(QStringLiteral("**Orthova** is *ready*"), failing);
    EXPECT_EQ(plain.text, QStringLiteral("Orthova is ready"));
    EXPECT_EQ(plain.format, Qt::PlainText);
    const LaunchMarkdownText rich =
        LaunchMarkdownText::from(QStringLiteral("**Orthova** is ready"), launchMarkdownAsRichText);
    EXPECT_EQ(rich.format, Qt::RichText);
    EXPECT_TRUE(rich.text.contains(QStringLiteral("font-weight")));

    LaunchView &shown = makeView(failing);
    EXPECT_EQ(shown.statusLine()->textFormat(), Qt::PlainText);
    EXPECT_EQ(shown.statusLine()->text(), QStringLiteral("Orthova is not fully set up yet."));
}

TEST_F(LaunchWindowViewsTest, TheCheckBoxWritesTheSettingAndRecordsEachToggle) {
    LaunchView &shown = makeView();
    shown.checkBox()->click();
    EXPECT_TRUE(store->dontShowLaunchWindow());
    shown.checkBox()->click();
    EXPECT_FALSE(store->dontShowLaunchWindow());
    EXPECT_EQ(journal.entries,
              (QStringList{"toggled_hide_launch_window_on_start=true", "toggled_hide_launch_window_on_start=false"}));
}

// --- Set-up cards ---------------------------------------------------------------------------

TEST_F(LaunchWindowViewsTest, CardsMarkersAndLinesFollowTheUnfinishedStep) {
    using Step = LaunchSetupStepState;
    struct Case {
        LaunchSetupState state;
        std::vector<Step> cards;
        QStringList markerColors;
        std::vector<bool> linesFinished;
    };
    const std::vector<Case> cases = {
        {LaunchSetupState::appSelectionPending,
         {Step::active, Step::future, Step::future},
         {"color-icon-selected", "color-border-default", "color-border-default"},
         {false, false}},
        {LaunchSetupState::axPermissionsPending,
         {Step::completed, Step::active, Step::future},
         {"color-icon-selected", "color-icon-selected", "color-border-default"},
         {true, false}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(static_cast<int>(row.state));
        LaunchSetupStatusView status(row.state);
        for (int index = 0; index < 3; ++index) {
            const LaunchSetupStateCard *card = status.cards()[index];
            const Step expected = row.cards[index];
            EXPECT_EQ(card->state(), expected);
            EXPECT_EQ(status.markers()[index]->state(), index < 2 ? expected : Step::future);
            EXPECT_EQ(status.markers()[index]->outerColorName(), row.markerColors[index]);
            EXPECT_EQ(card->look().strokeWidth, expected == Step::active ? 4 : 1);
            EXPECT_EQ(card->look().fillColorName,
                      expected == Step::completed ? "color-bgnd-sunken" : "color-bgnd-default");
            EXPECT_EQ(card->textColorName(), expected == Step::active ? "color-text-default" : "color-text-subtle");
            EXPECT_EQ(card->graphicsEffect() != nullptr, expected == Step::active);
        }
        for (int index = 0; index < 2; ++index)
            EXPECT_EQ(status.connectors()[index]->isFinished(), row.linesFinished[index]);
    }
}

TEST_F(LaunchWindowViewsTest, UnfinishedStatesRenderLightAndDark) {
    for (const auto &[trusted, name] : {std::pair{true, "app-selection-pending"}, std::pair{false, "ax-pending"}}) {
        desktop->setTrusted(trusted);
        makeView();
        renderBoth(QString::fromLatin1(name));
    }
}

// --- Application grid -----------------------------------------------------------------------

QStringList gridIds(const LaunchEnabledAppsGrid::Rows &rows) {
    QStringList ids;
    for (const auto &row : rows)
        for (const auto &cell : row)
            ids.append(cell.id + (cell.icon ? QStringLiteral("*") : QString()));
    return ids;
}

TEST_F(LaunchWindowViewsTest, InstalledAppsFillAsManyRowsAsTheyNeed) {
    installDefaultApps(8);
    EXPECT_EQ(gridIds(LaunchEnabledAppsGrid::rows()),
              (QStringList{"0-0*", "1-1*", "2-2*", "3-3*", "4-4*", "5-5*", "6-0*", "7-1*"}));
    EXPECT_EQ(LaunchEnabledAppsGrid::rows().size(), 2);
}

TEST_F(LaunchWindowViewsTest, TwentyInstalledAppsShowTheFirstEighteenInListOrder) {
    installDefaultApps(20);
    QList<AppInfo> sorted = AppInfo::defaultEnabled().mid(0, 20);
    sortAppEntries(sorted);
    // Only the eighteenth and the nineteenth are enabled: one enabled cell, the last.
    store->setEnabledApps(QStringList{sorted[17].bundleID, sorted[18].bundleID});
    QStringList enabled;
    int icons = 0;
    for (const auto &row : LaunchEnabledAppsGrid::rows())
        for (const auto &cell : row) {
            icons += cell.icon ? 1 : 0;
            if (cell.isEnabled)
                enabled.append(cell.id);
        }
    EXPECT_EQ(icons, 18);
    EXPECT_EQ(enabled, QStringList{"17-5"});
}

bool isGray(QRgb pixel) { return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel); }

TEST_F(LaunchWindowViewsTest, ADisabledAppTurnsGreyAtTheNextRedrawAndAMissingIconLeavesAnEmptyCell) {
    const QStringList installed = setUpComplete(2, true);
    const QString withoutIcon = AppInfo::defaultEnabled().at(2).bundleID;
    locator->install(withoutIcon);
    makeView();
    ASSERT_NE(view->appsGrid(), nullptr);
    // The first row's three applications in list order: their ids, and whether each has an icon
    // and is enabled.
    const auto firstRow = [&] {
        QStringList cells;
        for (const auto &cell : view->appsGrid()->shownRows()[0].mid(0, 3))
            cells.append(cell.id + (cell.icon ? "+icon" : "") + (cell.isEnabled ? "+enabled" : ""));
        return cells;
    };
    const auto isGrayAt = [&](int column) {
        const QString id = view->appsGrid()->shownRows()[0][column].id;
        return isGray(TestSupport::renderImage(*view->appsGrid()->cell(id)).pixel(28, 10));
    };
    const QStringList before = firstRow();
    EXPECT_EQ(before.filter("+icon+enabled").size(), 2);
    const int emptyColumn =
        int(std::find_if(before.cbegin(), before.cend(), [](const QString &cell) { return !cell.contains("+icon"); }) -
            before.cbegin());
    ASSERT_LT(emptyColumn, 3);
    const int firstIcon = emptyColumn == 0 ? 1 : 0;
    EXPECT_FALSE(isGrayAt(firstIcon));

    // One application disabled; the other keeps the set-up complete.
    store->setEnabledApps(QStringList{installed[0]});
    runQueued();
    ASSERT_NE(view->appsGrid(), nullptr);
    const QStringList after = firstRow();
    ASSERT_EQ(after.filter("+icon").size(), 2);
    for (int column = 0; column < 3; ++column) {
        if (!after[column].contains("+icon"))
            continue;
        EXPECT_EQ(isGrayAt(column), !after[column].contains("+enabled")) << after[column].toStdString();
    }

    journal.entries.clear();
    QTest::mouseClick(view->appsGrid()->cell(view->appsGrid()->shownRows()[0][emptyColumn].id), Qt::LeftButton);
    runQueued();
    EXPECT_TRUE(journal.entries.isEmpty());
    QTest::mouseClick(view->appsGrid()->cell(view->appsGrid()->shownRows()[0][firstIcon].id), Qt::LeftButton);
    runQueued();
    EXPECT_EQ(journal.entries, (QStringList{"opened_settings", "showSettings(apps)"}));
}

TEST_F(LaunchWindowViewsTest, CompleteStatesRenderLightAndDark) {
    setUpComplete(7, true);
    account->signIn(QStringLiteral("ann.lee@example.com"), true);
    makeView();
    renderBoth(QStringLiteral("complete-premium-all-enabled"));

    account->isPremium.set(false);
    store->setEnabledApps(QStringList{AppInfo::defaultEnabled().at(0).bundleID});
    runQueued();
    renderBoth(QStringLiteral("complete-basic-not-all-enabled"));

    account->logout();
    runQueued();
    renderBoth(QStringLiteral("complete-signed-out"));

    account->signIn(QStringLiteral("ann.lee@example.com"), false);
    runQueued();
    LaunchAccountViewShortcut *dictionary = shortcuts()[1];
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(dictionary, &enter);
    ASSERT_TRUE(waitFor([&] { return dictionary->hoverAmount() == 1; }));
    renderBoth(QStringLiteral("complete-hovered-shortcut"));
}

// --- Account section ------------------------------------------------------------------------

TEST_F(LaunchWindowViewsTest, TheShownNameIsTheFirstPieceBetweenAtSigns) {
    const std::vector<std::pair<std::optional<QString>, QString>> cases = {
        {QStringLiteral("a@b"), QStringLiteral("a")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("@x@y"), QStringLiteral("x")},
        {QStringLiteral("@@"), QStringLiteral("@@")},
        {std::nullopt, QString()},
    };
    for (const auto &[name, shown] : cases)
        EXPECT_EQ(LaunchAccountView::shownName(name), shown) << name.value_or("none").toStdString();
}

TEST_F(LaunchWindowViewsTest, TheAccountSectionFollowsThePlanAndASignOutWhileOpen) {
    account->signIn(QStringLiteral("<b>ann</b>@example.com"), false);
    LaunchAccountView section;
    ASSERT_TRUE(section.showsSignedIn());
    EXPECT_EQ(section.badge()->text(), QStringLiteral("Basic"));
    // A name from outside is never markup.
    const QList<QLabel *> labels = section.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) {
        return label->text() == QStringLiteral("<b>ann</b>") && label->textFormat() == Qt::PlainText;
    }));

    account->isPremium.set(true);
    ASSERT_TRUE(waitFor([&] { return section.badge() && section.badge()->text() == QStringLiteral("Premium"); }));

    QList<LaunchAccountViewShortcut *> rows = section.findChildren<LaunchAccountViewShortcut *>();
    ASSERT_EQ(rows.size(), 6);
    rows[4]->click();
    EXPECT_EQ(account->logouts, 1);
    EXPECT_TRUE(journal.entries.isEmpty()) << "no event for a log-out";
    ASSERT_TRUE(waitFor([&] { return !section.showsSignedIn(); }));
    EXPECT_EQ(section.badge(), nullptr);
}

TEST_F(LaunchWindowViewsTest, TheUpperShortcutsRecordTheirEventAndOpenInATaskOfTheirOwn) {
    account->signIn(QStringLiteral("ann@example.com"), false);
    LaunchAccountView section;
    const QList<LaunchAccountViewShortcut *> rows = section.findChildren<LaunchAccountViewShortcut *>();
    ASSERT_EQ(rows.size(), 6);
    const QStringList expected[] = {
        {"opened_settings", "showSettings(general)"},
        {"opened_personal_dictionary", "openEditorSettings(dictionary)"},
        {"opened_styleguide", "openEditorSettings(style-guide)"},
        {"opened_account", "openEditorSettings(account)"},
    };
    for (int index = 0; index < 4; ++index) {
        journal.entries.clear();
        rows[index]->click();
        EXPECT_TRUE(journal.entries.isEmpty()) << "the click returns before anything opens";
        runQueued();
        EXPECT_EQ(journal.entries, expected[index]);
    }

    rows[5]->click();
    ASSERT_EQ(alerts->requests.size(), 1u);
}

TEST_F(LaunchWindowViewsTest, SignedOutTheButtonsOpenTheRegisterAndLoginPages) {
    LaunchAccountView section;
    ASSERT_FALSE(section.showsSignedIn());
    section.findChild<KitButton *>(QStringLiteral("signUp"))->click();
    section.findChild<KitButton *>(QStringLiteral("logIn"))->click();
    ASSERT_EQ(workspace->opened.size(), 2u);
    EXPECT_NE(workspace->opened[0], workspace->opened[1]);
}

}  // namespace
