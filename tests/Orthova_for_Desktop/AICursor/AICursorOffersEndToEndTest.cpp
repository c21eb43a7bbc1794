#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "LocalBackend/LocalBackendTestSupport.h"
#include "Orthova_for_Desktop/AICursor/AICursorProviders.h"
#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/Checker/CheckRoadFixture.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardRegistration.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardServices.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopClipboardObserver.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopCopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopFocusedTextObserver.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Underlines/OverlayFakes.h"
#include "Orthova_for_Desktop/Underlines/TextHighlightSource.h"
#include "Platform/KeyEvents/Simulated/SimulatedKeyEventPoster.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "SlotCursorNeighbours.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Orthova;
using Platform::TextRange;

namespace {

// The AI cursor with its real offers over the real checker, engine and paste detection, the
// paraphrasing controller and its card, against LocalBackend in process: what a user selects
// and pastes in a host application's text area.
class AICursorOffersEndToEnd : public CheckRoadFixture, protected ParaphrasingCardServices {
protected:
    static inline const QString hostText = QStringLiteral("I has a apple. It is red.");

    void SetUp() override {
        const auto started = server.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        useEngine();
        setHostText(hostText);
        desktop->activate(hostPid);
        desktop->focusElement(*field);
        useTasks(server.baseURL().resolved(QUrl(QStringLiteral("v2/"))));
        // What the language detector finds in the text; the cursor works only in its languages.
        detector->sourceLanguage.set(LanguageDetector::DetectionResult::detected(SupportedLanguageVariant::en_us));
        checker->start(Orthova::CheckerTasks::shared());
        followFocusedText();
        pastes->start();
        focusField();
        ASSERT_TRUE(finishCheck());
        ASSERT_EQ(checker->sentenceRanges().value().size(), 2);
        registerParaphrasingCard(*content);
        paraphrasing->start();
        paraphrasing->filterByMode.set(ParaphrasingMode::all());
        selection->setFocusProvider(Orthova::selectionFocusOf(monitor));
        selection->start();
        cursor->start();
        drain();
    }

    // The focused text follows the monitor's focus and its text changes, as in the program.
    void followFocusedText() {
        focusedText->focusProvider = [this](QObject *context,
                                            std::function<void(const std::optional<FocusedTextFocus> &)> receive) {
            return monitor->focus.subscribe(
                context, [receive = std::move(receive)](const std::optional<AXMonitor::Focus> &focus) {
                    receive(FocusedTextFocus::from(focus));
                });
        };
        focusedText->textChangedProvider = [this](QObject *context, std::function<void()> receive) {
            return QObject::connect(monitor.get(), &AXMonitor::textChanged, context, std::move(receive));
        };
    }

    // A display frame; virtual time passes in them.
    static constexpr std::chrono::milliseconds frame{17};
    void frames(int count) {
        for (int passed = 0; passed < count; ++passed) {
            drain();
            clock->advance(frame);
        }
        drain();
    }
    bool offers(AICursorProviderKind kind) const {
        return cursor->activeProviderKind() == kind && cursor->isOfferShowing() && cursor->activeAnchor();
    }
    // Control+V in the application in front.
    void pressPaste() {
        std::optional<Platform::KeyEvent> press =
            poster->createKeyboardEvent(Platform::KeyCode::v, Platform::KeyEventType::keyDown, false);
        ASSERT_TRUE(press);
        press->flags = Platform::KeyEventFlag::command;
        poster->post(*press);
        Q_EMIT monitor->textChanged();
    }
    static QRectF cell(const Platform::AXUIElement &element, int64_t index) {
        return *AccessibilityExtensions::bounds(element, TextRange{index, 1});
    }

    QTemporaryDir dataFolder;
    LocalBackend::LocalBackendServer server{
        {0, dataFolder.filePath(QStringLiteral("data")), withGrammarOffUnlessAsked()}};
    Platform::ScopedService<ScreenOverlay::DisplayLinkTimer> installedTimer{
        ScreenOverlay::DisplayLinkTimer::slot(),
        std::make_shared<ScreenOverlay::DisplayLinkTimer>([] { return 60.0; })};
    Platform::ScopedService<Platform::Workspace> installedWorkspace{
        Platform::Workspace::slot(), std::make_shared<Platform::SimulatedWorkspace>(desktop)};
    std::shared_ptr<Platform::SimulatedKeyEventPoster> poster =
        std::make_shared<Platform::SimulatedKeyEventPoster>(desktop);
    Platform::ScopedService<Platform::KeyEventPoster> installedPoster{Platform::KeyEventPoster::slot(), poster};
    std::shared_ptr<UserEventHandler> events = UserEventHandler::makeStandIn();
    Platform::ScopedService<UserEventHandler> installedEvents{UserEventHandler::slot(), events};
    std::shared_ptr<OverlayFakes::Toolbox> toolbox = std::make_shared<OverlayFakes::Toolbox>();
    Platform::ScopedService<OverlayToolbox> installedToolbox{OverlayToolbox::slot(), toolbox};
    std::shared_ptr<TextHighlightSource> highlights = TextHighlightSource::makeStandIn();
    Platform::ScopedService<TextHighlightSource> installedHighlights{TextHighlightSource::slot(), highlights};
    std::shared_ptr<SelectionMonitor> selection = std::make_shared<SelectionMonitor>();
    Platform::ScopedService<SelectionMonitor> installedSelection{SelectionMonitor::slot(), selection};
    std::shared_ptr<PasteDetection::DesktopClipboardObserver> clipboard =
        std::make_shared<PasteDetection::DesktopClipboardObserver>();
    std::shared_ptr<PasteDetection::DesktopFocusedTextObserver> focusedText =
        std::make_shared<PasteDetection::DesktopFocusedTextObserver>();
    std::shared_ptr<PasteDetection::DesktopCopyPasteActionMonitor> pastes =
        std::make_shared<PasteDetection::DesktopCopyPasteActionMonitor>(clipboard, focusedText);
    Platform::ScopedService<CopyPasteActionMonitor> installedPastes{CopyPasteActionMonitor::slot(), pastes};
    std::shared_ptr<DesktopAICursor> cursor =
        std::make_shared<DesktopAICursor>(cursorNeighboursOverSlots(), &makeAICursorProviders);
    Platform::ScopedService<AICursor> installedCursor{AICursor::slot(), cursor};
};

TEST_F(AICursorOffersEndToEnd, ASettledSelectionOffersAIAndTheTapOpensTheCardForIt) {
    LogCapture log{{.category = QStringLiteral("DefaultAICursorContentProvider")}};
    desktop->selectText(*field, TextRange{0, 14});
    ASSERT_TRUE(runUntil(frame, [this] { return offers(AICursorProviderKind::useAI); }))
        << "eligible " << cursor->isEligible() << " kind "
        << (cursor->activeProviderKind() ? int(cursor->activeProviderKind()->value()) : -1);
    EXPECT_EQ(cursor->activeAnchor()->rect, cell(*field, 13)) << "at the selection's last character";

    ASSERT_TRUE(cursor->content().activeProvider()->onTap());
    EXPECT_TRUE(log.lines().contains("🍭 triggerRephrasing() > range: {0, 14}")) << qPrintable(log.lines().join('\n'));
    ASSERT_TRUE(runUntil(frame, [this] { return shownCard() != nullptr; }));
    EXPECT_EQ(paraphrasing->selectedSentenceIndex.value(), 0);
    EXPECT_EQ(cardState->activeProposal.value().kind(), ActiveProposal::Case::paraphrasing);
}

TEST_F(AICursorOffersEndToEnd, APasteOffersAIWithItsHighlightAndTheAnchorAfterIt) {
    const QString pasted = QStringLiteral("It are blue.");
    QGuiApplication::clipboard()->setText(pasted);
    // The clipboard observer polls seven times a second.
    frames(12);
    desktop->selectText(*field, TextRange{hostText.size(), 0});
    ASSERT_TRUE(desktop->typeText(QStringLiteral(" ")));
    Q_EMIT monitor->textChanged();
    frames(6);
    pressPaste();
    frames(6);
    const TextRange pasteRange{hostText.size() + 1, pasted.size()};

    requestCheck();
    ASSERT_TRUE(finishCheck());
    ASSERT_TRUE(runUntil(frame, [this] { return offers(AICursorProviderKind::useAIOnPaste); }))
        << "kind " << (cursor->activeProviderKind() ? int(cursor->activeProviderKind()->value()) : -1) << " sentences "
        << checker->sentenceRanges().value().size();

    const std::vector<QRectF> lines = *AccessibilityExtensions::lineBounds(*field, pasteRange);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(cursor->activeAnchor()->rect, lines.back());
    EXPECT_EQ(cursor->activeAnchor()->rect.right(), cell(*field, pasteRange.location + pasteRange.length - 1).right())
        << "the pill sits after the pasted text";
    EXPECT_EQ(highlights->highlights(), (QList<Highlight>{{lines.front(), RuleType::paraphrase}}));
}

}  // namespace
