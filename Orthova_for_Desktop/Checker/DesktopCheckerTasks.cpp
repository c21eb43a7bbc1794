#include "Orthova_for_Desktop/Checker/DesktopCheckerTasks.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/AXMonitoring/WordHelper.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Checker/CheckTextFieldConfig.h"
#include "Orthova_for_Desktop/Checker/CheckerFocus.h"
#include "Orthova_for_Desktop/Checker/MatchPartition.h"
#include "Orthova_for_Desktop/Checker/ProposalProcessor.h"
#include "Orthova_for_Desktop/Checker/impl/CheckErrorHandling.h"
#include "Orthova_for_Desktop/Checker/impl/SentenceSplitter.h"
#include "Orthova_for_Desktop/Checker/impl/VisibleFrameReader.h"
#include "Orthova_for_Desktop/Checker/impl/WordPageUpdate.h"
#include "Orthova_for_Desktop/Proposals/MatchesAfterEdit.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Texts/StringTable.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "PasteDetection/TextEditDelta.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"

#include <QLocale>

#include <algorithm>
#include <iterator>

namespace Orthova {

using namespace std::chrono_literals;
using ContentParser::ParserKind;
using ContentParser::TextPart;
using OVCore::TextFieldError;
using Platform::CancellationToken;
using Status = Checker::Status;

namespace {

const Platform::Logger &desktopCheckerTasksLog() { return appLogger(u"CheckerTasks"); }

bool isNeverChecked(const std::optional<QString> &appID) {
    return !appID || AppInfo::neverEnabled().contains(AppInfo{*appID});
}

QString wordPageFieldName() {
    return StringTable::forLanguages(QLocale::system().uiLanguages(), QStringLiteral(":/texts/Parsing"))
        .localizedString(QStringLiteral("wordPageField"));
}

// Word keeps pages that are far off screen in its tree; only those shown in the visible frame
// of the field the parts were parsed from get proposals.
QList<TextPart> partsToPlace(const QList<TextPart> &parts, ParserKind kind, const std::optional<QRectF> &frame) {
    if (kind != ParserKind::msWord)
        return parts;
    return frame ? WordHelper::visibleTextParts(parts, *frame) : QList<TextPart>();
}

SentenceRangeList sentenceList(const QList<Platform::TextRange> &ranges) {
    SentenceRangeList sentences;
    for (const Platform::TextRange &range : ranges)
        sentences.append(std::make_shared<SentenceRange>(range));
    return sentences;
}

std::optional<QString> firstSentenceText(const QString &text, const QList<Platform::TextRange> &sentences) {
    for (const Platform::TextRange &range : sentences) {
        const QString sentence = text.mid(range.location, range.length);
        if (!sentence.trimmed().isEmpty())
            return sentence;
    }
    return std::nullopt;
}

std::optional<SupportedLanguageVariant> detectedVariant(const LanguageDetector &detector) {
    const LanguageDetector::DetectionResult result = detector.sourceLanguage.value();
    return result.value == LanguageDetector::DetectionResult::Case::variant ? result.variant : std::nullopt;
}

// After a request timed out the back end leaves the host alone for a while, so this answers at
// once while the host counts as busy. The element's process is the cheapest question: the bus
// answers it, not the host.
bool answersInTime(const Platform::AXUIElement &element) {
    return Platform::AXBackend::shared()->getPid(element).error != Platform::AXError::cannotComplete;
}

// Asks the focused field's engine text field, made from config when there is none yet.
QCoro::Task<DesktopCheckerTasks::EngineAnswer> askTextField(std::shared_ptr<OVCoreTextFields> textFields,
                                                            OVCore::TextFieldConfig config,
                                                            std::optional<QString> languageCode, QString text,
                                                            CancellationToken token) {
    using EngineAnswer = DesktopCheckerTasks::EngineAnswer;
    co_return co_await Platform::JSActor::shared()->run([&]() -> QCoro::Task<EngineAnswer> {
        const std::shared_ptr<OVCore::TextField> field = co_await textFields->textField(config);
        if (!field)
            throw TextFieldError(OVCore::TextFieldErrorCategory::invalidJSContext, {}, {},
                                 QStringLiteral("no engine text field"));
        if (languageCode)
            field->setLanguage(*languageCode, QString());
        field->setText(text);
        // The check's own answer is what getErrors() would decode a second time.
        OVCore::AllErrorsInterface matches = co_await field->check(token);
        co_return EngineAnswer{std::move(matches), field->getSentenceRanges()};
    });
}

SentenceRangeList engineSentences(const QList<OVCore::TextOffset> &offsets) {
    SentenceRangeList sentences;
    for (const OVCore::TextOffset &offset : offsets)
        sentences.append(std::make_shared<SentenceRange>(Platform::TextRange{offset.start, offset.length}));
    return sentences;
}

// Places the shown proposals inside the field's visible frame, read again, and forgets the
// sentences' rectangles.
void placeProposals(Checker &checker, const AXMonitor &monitor, VisibleFrameReader &frameReader, const QString &appID) {
    const CheckOutcome outcome = checker.outcome().value();
    const std::optional<AXMonitor::Focus> focus = monitor.focus.value();
    const std::optional<QRectF> frame =
        focus && focus->element ? frameReader.read(*focus->element, appID) : std::nullopt;
    const QList<TextPart> parts =
        partsToPlace(outcome.parsedTree.allTextParts(), ContentParser::parserKind(appID), frame);
    QList<CorrectionProposal> proposals = outcome.correctionProposals;
    for (CorrectionProposal &proposal : proposals)
        proposal.bounds = ProposalProcessor::bounds(proposal.parsedRange, parts, appID);
    checker.applyPlacedProposals(std::move(proposals), frame);
    // The placed outcome holds the same sentence objects.
    for (const std::shared_ptr<SentenceRange> &sentence : outcome.sentenceRanges)
        sentence->cachedBounds.reset();
    ProposalCardState::shared()->refreshActiveProposal();
}

bool sameField(const ContentParser::ParsedTree &one, const ContentParser::ParsedTree &other) {
    return one.isNotEmpty() && other.isNotEmpty() &&
           one.allTextParts().front().element() == other.allTextParts().front().element();
}

// The field's text changed since the shown proposals were made, and the answer for the new text
// is still to come (a slow or stopped back end): those the edit touched go now, those before it
// stay where they are, and those after it are placed where their words lie now, so no underline
// or card stays on text that is no longer there. Nothing when no shown proposal changes.
std::optional<CheckOutcome> outcomeAfterEdit(const CheckOutcome &earlier, const ContentParser::ParsedTree &tree,
                                             const QList<TextPart> &shownParts, const std::optional<QRectF> &frame,
                                             const QString &bundleID) {
    if (earlier.correctionProposals.isEmpty() || earlier.parsedTree.text() == tree.text() ||
        !sameField(earlier.parsedTree, tree))
        return std::nullopt;
    const auto edit = PasteDetection::TextEditDelta::between(earlier.parsedTree.text(), tree.text());
    const std::int64_t editStart = edit.insertedStart;
    const Platform::TextRange replaced{editStart, edit.removedLength};
    CheckOutcome outcome{
        .parsedTree = tree,
        .coreProposals = matchesAfterEdit(earlier.coreProposals, replaced, edit.insertedLength),
        .paywalledProposals = matchesAfterEdit(earlier.paywalledProposals, replaced, edit.insertedLength),
        .visibleFrame = frame};
    if (outcome.coreProposals == earlier.coreProposals && outcome.paywalledProposals == earlier.paywalledProposals)
        return std::nullopt;
    for (const CorrectionProposal &proposal : earlier.correctionProposals)
        if (proposal.parsedRange.location + proposal.parsedRange.length < editStart)
            outcome.correctionProposals.append(proposal);
    QList<OVCore::TextError> moved;
    std::copy_if(outcome.coreProposals.cbegin(), outcome.coreProposals.cend(), std::back_inserter(moved),
                 [editStart](const OVCore::TextError &match) { return match.start > editStart; });
    outcome.correctionProposals += ProposalProcessor::combine(moved, shownParts, false, bundleID);
    return outcome;
}

}  // namespace

DesktopCheckerTasks::DesktopCheckerTasks(Neighbours neighbours, QUrl cloudAddress)
    : m_neighbours(std::move(neighbours)),
      m_cloudAddress(std::move(cloudAddress)),
      m_visibleFrame(std::make_unique<VisibleFrameReader>()) {}

DesktopCheckerTasks::~DesktopCheckerTasks() {
    m_check.cancel();
    m_positions.cancel();
}

QCoro::Task<void> DesktopCheckerTasks::checkText(std::optional<QString> activeAppID, bool sendToServer,
                                                 std::function<void()> completion) {
    m_check.cancel();
    m_check = Platform::CancellationSource();
    if (isNeverChecked(activeAppID))
        co_return;
    // Begins at once, with the focus of this moment.
    Platform::startNowOnMainActor([this, sendToServer, token = m_check.token(), completion = std::move(completion)] {
        return check(sendToServer, token, completion);
    });
}

QCoro::Task<void> DesktopCheckerTasks::checkAfterWrite(QString activeAppID, QList<OVCore::TextError> written) {
    m_neighbours.checker->rememberAppliedProposals(std::move(written));
    co_await checkText(std::move(activeAppID), true);
}

void DesktopCheckerTasks::cancelCheck() { m_check.cancel(); }

QCoro::Task<void> DesktopCheckerTasks::recalculateProposalPositions(std::optional<QString> activeAppID) {
    m_positions.cancel();
    m_positions = Platform::CancellationSource();
    if (isNeverChecked(activeAppID))
        co_return;
    Platform::startOnMainActor(
        [this, appID = *activeAppID, token = m_positions.token()] { return updatePositions(appID, token); });
}

ContentParser::AXContentParser &DesktopCheckerTasks::parser(ParserKind kind, Checker &checker) {
    if (kind == ParserKind::slack)
        return *checker.slackParser();
    std::unique_ptr<ContentParser::AXContentParser> &made = m_parsers[kind];
    if (!made)
        made = ContentParser::makeParser(kind, ContentParser::defaultTextPartSeparators(),
                                         kind == ParserKind::msWord ? wordPageFieldName() : QString());
    return *made;
}

ContentParser::ParsedTree DesktopCheckerTasks::parse(ParserKind kind, Checker &checker, const QString &bundleID,
                                                     const Platform::AXUIElement &element,
                                                     const QString &textFieldIdentifier,
                                                     const CancellationToken &token) {
    const std::pair<QString, QString> field{bundleID, textFieldIdentifier};
    const ContentParser::ParsedTree parsed = checker.outcome().value().parsedTree;
    const bool sameDocument = m_parsedField == field && parsed.isNotEmpty();
    ContentParser::AXContentParser &chosen = parser(kind, checker);
    std::optional<ContentParser::ParsedTree> tree;
    if (kind == ParserKind::msWord && sameDocument)
        tree = updatedWordPage(chosen, element, parsed);
    if (!tree)
        tree = chosen.parse(element, bundleID, token);
    // A cancelled parse is not stored, so it names no field.
    m_parsedField = token.isCancelled() ? std::nullopt : std::optional(field);
    return std::move(*tree);
}

// Members are used only before the first suspension of a stage, or after one that was not
// cancelled: the object may be gone when a cancelled check resumes.
QCoro::Task<void> DesktopCheckerTasks::check(bool sendToServer, CancellationToken token,
                                             std::function<void()> completion) {
    const bool ended = co_await runStages(sendToServer, std::move(token));
    if (ended && completion)
        completion();
}

QCoro::Task<bool> DesktopCheckerTasks::runStages(bool sendToServer, CancellationToken token) {
    const std::optional<CheckRequest> request = makeRequest(sendToServer, token);
    if (!request)
        co_return true;
    Checker *const checker = request->neighbours.checker.get();
    const Status previous = checker->status.value();
    checker->status.set(Status::Case::checking);
    Staged<HostReading> read = co_await readHost(*request, *checker, previous);
    if (const CheckEnd *end = std::get_if<CheckEnd>(&read))
        co_return *end == CheckEnd::ended;
    HostReading &reading = std::get<HostReading>(read);
    if (!co_await followLanguage(*request, reading))
        co_return false;
    if (reading.tree.text().trimmed().isEmpty()) {
        checker->resetProposals();
        checker->status.set(Status::Case::done);
        co_return true;
    }
    if (!request->sendToServer) {
        checker->status.set(previous);
        co_return true;
    }
    const Staged<EngineAnswer> answer = co_await askEngine(*request, reading);
    if (const CheckEnd *end = std::get_if<CheckEnd>(&answer))
        co_return *end == CheckEnd::ended;
    publish(*request, std::move(reading), std::get<EngineAnswer>(answer));
    co_return true;
}

std::optional<DesktopCheckerTasks::CheckRequest> DesktopCheckerTasks::makeRequest(
    bool sendToServer, const CancellationToken &token) const {
    Checker &checker = *m_neighbours.checker;
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (applyStoppingAction(focusAction(std::nullopt, focus, checker), focus, checker))
        return std::nullopt;
    return CheckRequest{.focus = *focus,
                        .cloudAddress = m_cloudAddress,
                        .sendToServer = sendToServer,
                        .token = token,
                        .neighbours = m_neighbours};
}

QCoro::Task<DesktopCheckerTasks::Staged<DesktopCheckerTasks::HostReading>> DesktopCheckerTasks::readHost(
    const CheckRequest &request, Checker &checker, Status previous) {
    const CancellationToken &token = request.token;
    const QString bundleID = request.focus.app.appInfo.bundleID;
    const Platform::AXUIElement element = *request.focus.element;
    const ParserKind kind = ContentParser::parserKind(bundleID);
    // The wait before the engine is asked counts from the read of the host's text: the sentence
    // split and the language detection take place within it, not before it.
    HostReading reading{.readAt = Platform::TaskClock::shared()->now()};
    reading.tree = parse(kind, checker, bundleID, element, *request.focus.textFieldIdentifier, token);
    if (token.isCancelled())
        co_return CheckEnd::cancelled;
    // A host too busy to answer gave a partial tree: what it showed stays until it answers.
    for (int retry = 1; !answersInTime(element); ++retry) {
        checker.status.set(previous);
        if (retry > busyHostRetries)
            co_return CheckEnd::ended;
        desktopCheckerTasksLog().info("%s > %{public}s did not answer in time > reading it again in %lld ms",
                                      "checkText", bundleID, static_cast<long long>(busyHostRetryInterval.count()));
        try {
            co_await Platform::sleepFor(busyHostRetryInterval, token);
        } catch (const Platform::CancellationError &) {
            co_return CheckEnd::cancelled;
        }
        // Not cancelled, so this object still lives.
        checker.status.set(Status::Case::checking);
        reading.readAt = Platform::TaskClock::shared()->now();
        reading.tree = parse(kind, checker, bundleID, element, *request.focus.textFieldIdentifier, token);
        if (token.isCancelled())
            co_return CheckEnd::cancelled;
    }
    reading.visibleFrame = m_visibleFrame->read(element, bundleID);
    reading.shownParts = partsToPlace(reading.tree.allTextParts(), kind, reading.visibleFrame);
    co_return std::move(reading);
}

QCoro::Task<bool> DesktopCheckerTasks::followLanguage(const CheckRequest &request, const HostReading &reading) {
    Checker &checker = *request.neighbours.checker;
    LanguageDetector &detector = *request.neighbours.detector;
    const QString text = reading.tree.text();
    const QList<Platform::TextRange> sentences = splitSentences(text);
    if (std::optional<CheckOutcome> edited =
            outcomeAfterEdit(checker.outcome().value(), reading.tree, reading.shownParts, reading.visibleFrame,
                             request.focus.app.appInfo.bundleID)) {
        edited->sentenceRanges = sentenceList(sentences);
        checker.applyResult(std::move(*edited), checker.status.value());
        ProposalCardState::shared()->refreshActiveProposal();
    } else {
        checker.applyParse(reading.tree, sentenceList(sentences));
    }
    checker.status.set(Status::Case::sentenceSplittingDone);
    if (const std::optional<QString> sentence = firstSentenceText(text, sentences)) {
        co_await detector.update(*sentence);
        if (request.token.isCancelled())
            co_return false;
    }
    if (!checker.isLanguageForced.value())
        checker.language.set(detectedVariant(detector));
    co_return true;
}

QCoro::Task<DesktopCheckerTasks::Staged<DesktopCheckerTasks::EngineAnswer>> DesktopCheckerTasks::askEngine(
    const CheckRequest &request, const HostReading &reading) {
    const CancellationToken &token = request.token;
    Checker &checker = *request.neighbours.checker;
    const std::chrono::nanoseconds engineWait =
        std::max<std::chrono::nanoseconds>(reading.readAt + engineDelay - Platform::TaskClock::shared()->now(), {});
    try {
        co_await Platform::sleepFor(engineWait, token);
    } catch (const Platform::CancellationError &) {
        co_return CheckEnd::cancelled;
    }
    // The token says whose dictionary the server applies: a check made before the stored sign-in
    // was read would mark the account's own words.
    co_await UserAccountStore::shared()->tokenKnown();
    if (token.isCancelled())
        co_return CheckEnd::cancelled;
    const OVCore::TextFieldConfig config =
        checkTextFieldConfig(*request.focus.textFieldIdentifier, request.cloudAddress, *AppGroupDefaults::shared());
    // Plain statements: conditional expressions around co_await miscompile with this compiler.
    std::optional<QString> languageCode;
    if (const std::optional<SupportedLanguageVariant> language = checker.language.value())
        languageCode = language->rawValue();
    std::optional<EngineAnswer> answer;
    std::optional<TextFieldError> failure;
    try {
        answer = co_await askTextField(request.neighbours.textFields, config, languageCode, reading.tree.text(), token);
    } catch (const TextFieldError &error) {
        failure = error;
    } catch (const Platform::CancellationError &) {
        co_return CheckEnd::cancelled;
    } catch (const std::exception &) {
        failure = TextFieldError(std::current_exception(), OVCore::TextFieldErrorCategory::unspecific, std::nullopt);
    }
    if (token.isCancelled())
        co_return CheckEnd::cancelled;
    if (failure) {
        co_await handleCheckError(*failure, checker);
        co_return failure->category() == OVCore::TextFieldErrorCategory::cancelled ? CheckEnd::cancelled
                                                                                   : CheckEnd::ended;
    }
    co_return std::move(*answer);
}

void DesktopCheckerTasks::publish(const CheckRequest &request, HostReading reading, const EngineAnswer &answer) {
    Checker &checker = *request.neighbours.checker;
    const QString &bundleID = request.focus.app.appInfo.bundleID;
    const MatchPartition partition = partitionMatches(
        answer.matches, MatchPartitionSettings::from(*AppGroupDefaults::shared()), checker.appliedProposals());
    // Proposals the last check placed on the same elements in the same frame keep their places
    // while the host shows them where it did: the host is asked about the new ones.
    const CheckOutcome earlier = checker.outcome().value();
    QList<CorrectionProposal> proposals =
        earlier.visibleFrame == reading.visibleFrame
            ? ProposalProcessor::combine(partition.available, reading.shownParts, bundleID, reading.tree.text(),
                                         {earlier.parsedTree.text(), earlier.correctionProposals})
            : ProposalProcessor::combine(partition.available, reading.shownParts, false, bundleID);
    desktopCheckerTasksLog().debug("%s > %lld proposals for the text %s", "checkText",
                                   static_cast<long long>(proposals.size()), reading.tree.text());
    checker.applyResult({.parsedTree = std::move(reading.tree),
                         .coreProposals = partition.available,
                         .paywalledProposals = partition.paywalled,
                         .correctionProposals = std::move(proposals),
                         .sentenceRanges = engineSentences(answer.sentences),
                         .visibleFrame = reading.visibleFrame},
                        Status::proposals(Checker::ProposalCounts::of(partition.available),
                                          Checker::ProposalCounts::of(partition.paywalled)));
    ProposalCardState::shared()->refreshActiveProposal();
}

QCoro::Task<void> DesktopCheckerTasks::updatePositions(QString appID, CancellationToken token) {
    // After a scroll the host may still be moving its text: look again twice.
    const bool once = ContentParser::parserKind(appID) == ParserKind::pages;
    const std::chrono::milliseconds waits[] = {0ms, 250ms, 1250ms};
    for (const std::chrono::milliseconds wait : waits) {
        if (wait > 0ms) {
            if (once)
                co_return;
            try {
                co_await Platform::sleepFor(wait, token);
            } catch (const Platform::CancellationError &) {
                co_return;
            }
        }
        if (token.isCancelled())
            co_return;
        placeProposals(*m_neighbours.checker, *m_neighbours.monitor, *m_visibleFrame, appID);
    }
}

}  // namespace Orthova
