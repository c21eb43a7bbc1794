#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardWindow.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "PressCounter.h"
#include "support/ViewRender.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

using namespace Orthova;
using Kind = ProposalCardContentKind;

namespace {

CorrectionProposal proposalOfType(const QString &id, RuleType type = RuleType::spelling, QList<QRectF> bounds = {}) {
    CorrectionProposal result(id);
    result.type = type;
    result.bounds = std::move(bounds);
    return result;
}

class ProposalCardWindowTest : public testing::Test {
protected:
    void SetUp() override {
        for (const Kind kind : {Kind::correction, Kind::recommendation, Kind::mailSmartReply, Kind::paraphrasing})
            ProposalCardContent::shared()->registerFactory(kind, [this, kind](const ActiveProposal &) {
                built.append(kind);
                auto *label = new QLabel(QStringLiteral("Content of the card\nSecond line"));
                label->setFixedSize(200, 90);
                return label;
            });
    }
    void TearDown() override {
        for (const Kind kind : {Kind::correction, Kind::recommendation, Kind::mailSmartReply, Kind::paraphrasing})
            ProposalCardContent::shared()->registerFactory(kind, nullptr);
    }

    DesktopProposalCardState state{Checker::makeStandIn()};
    QList<Kind> built;
};

TEST(ProposalCardContentTest, KindFollowsTheActiveContent) {
    auto sentence = std::make_shared<SentenceRange>(Platform::TextRange{0, 5});
    const std::vector<std::pair<ActiveProposal, Kind>> rows{
        {ActiveProposal::coreToolsMenu({sentence}, std::nullopt), Kind::coreToolsMenu},
        {ActiveProposal::coreToolsMenu({sentence}, ToolDefinition{QStringLiteral("tone")}), Kind::coreTool},
        {ActiveProposal::coreToolParaphrasing({sentence}, {QStringLiteral("all")}), Kind::coreToolParaphrasing},
        {ActiveProposal::correction(proposalOfType("A")), Kind::correction},
        {ActiveProposal::correction(proposalOfType("A", RuleType::recommendation)), Kind::recommendation},
        {ActiveProposal::paraphrasing(sentence), Kind::paraphrasing},
        {ActiveProposal::mailSmartReply(), Kind::mailSmartReply},
        {ActiveProposal::none(), Kind::nothing},
    };
    for (const auto &[value, kind] : rows)
        EXPECT_EQ(contentKind(value), kind) << value.description().toStdString();
}

TEST_F(ProposalCardWindowTest, BuildsContentOnlyForNewContent) {
    ProposalCardView view(state);
    state.showCorrection(proposalOfType("A", RuleType::spelling, {QRectF(0, 0, 10, 10)}));
    // Moved bounds and a new alignment keep the built content.
    state.showCorrection(proposalOfType("A", RuleType::spelling, {QRectF(0, 40, 10, 10)}));
    state.alignTop.set(false);
    EXPECT_EQ(built, QList<Kind>{Kind::correction});

    state.showCorrection(proposalOfType("B", RuleType::recommendation));
    state.showParaphrasing(std::make_shared<SentenceRange>(Platform::TextRange{0, 10}));
    auto moved = std::make_shared<SentenceRange>(Platform::TextRange{0, 10});
    moved->cachedBounds = QList<QRectF>{QRectF(1, 1, 1, 1)};
    state.showParaphrasing(moved);
    state.showParaphrasing(std::make_shared<SentenceRange>(Platform::TextRange{11, 10}));
    EXPECT_EQ(built, (QList<Kind>{Kind::correction, Kind::recommendation, Kind::paraphrasing, Kind::paraphrasing}));
}

TEST_F(ProposalCardWindowTest, MailSmartReplyHasTheMaterialAndWiderCorners) {
    ProposalCardView view(state);
    state.showCorrection(proposalOfType("A"));
    EXPECT_FALSE(view.card()->isMailSmartReply());
    EXPECT_EQ(view.card()->cornerRadius(), 8);
    state.activeProposal.set(ActiveProposal::mailSmartReply());
    EXPECT_TRUE(view.card()->isMailSmartReply());
    EXPECT_EQ(view.card()->cornerRadius(), 16);
}

TEST_F(ProposalCardWindowTest, NeverTakesTheFocus) {
    ProposalCardWindow window(state);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
}

TEST_F(ProposalCardWindowTest, PressesReachTheDelegateOnceAndClosingForgetsThePlacement) {
    ProposalCardWindow window(state);
    const QRectF screen(0, 0, 800, 600);
    EXPECT_EQ(window.placeAtMatch(false, {QRectF(10, 10, 40, 14)}, {10, 576}, screen),
              ProposalCardWindow::WindowState::openUnder);
    EXPECT_EQ(window.displayBounds(), screen);
    window.orderFront();
    ASSERT_NE(window.windowHandle(), nullptr);

    const auto press = [&] {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    };
    press();  // no delegate: handled normally
    const auto delegate = std::make_shared<PressCounter>();
    window.setWindowActionDelegate(delegate);
    press();
    EXPECT_EQ(delegate->presses, 1);

    window.close();
    EXPECT_EQ(window.windowState(), ProposalCardWindow::WindowState::closed);
    EXPECT_TRUE(window.matchFrames().isEmpty());
    EXPECT_EQ(window.displayBounds(), QRectF());
}

TEST_F(ProposalCardWindowTest, PlacementMovesTheWindowInQtCoordinates) {
    ProposalCardWindow window(state);
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    // A line 100 px below the primary screen's top: the card opens 8 px under its bottom edge.
    const QPointF anchor(30, primary.height() - 114);
    window.placeAtMatch(false, {QRectF(30, 100, 40, 14)}, anchor, QRectF(0, 0, primary.width(), primary.height()));
    EXPECT_EQ(window.geometry(), QRect(primary.x() + 30, primary.y() + 122, 240, 240));
}

TEST_F(ProposalCardWindowTest, Renders) {
    struct Row {
        const char *name;
        ActiveProposal value;
        bool alignTop;
    };
    const std::vector<Row> rows{
        {"align-top", ActiveProposal::correction(proposalOfType("A")), true},
        {"align-bottom", ActiveProposal::correction(proposalOfType("A")), false},
        {"mail", ActiveProposal::mailSmartReply(), true},
    };
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        ScopedAppearance scoped(appearance);
        for (const Row &row : rows) {
            ProposalCardWindow window(state);
            window.resize(240, 240);
            state.activeProposal.set(row.value);
            state.alignTop.set(row.alignTop);
            const QString name =
                QStringLiteral("proposal-card/%1-%2.png")
                    .arg(QLatin1String(row.name),
                         appearance == Appearance::light ? QStringLiteral("light") : QStringLiteral("dark"));
            EXPECT_FALSE(TestSupport::saveRender(window, name).isEmpty());
        }
    }
}

}  // namespace
