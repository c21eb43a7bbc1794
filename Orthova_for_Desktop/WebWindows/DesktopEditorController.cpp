#include "Orthova_for_Desktop/WebWindows/DesktopEditorController.h"

#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/ApplicationMenu.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorViewController.h"
#include "Orthova_for_Desktop/WebWindows/EditorClipboardContent.h"
#include "Orthova_for_Desktop/WebWindows/TextFileDecoding.h"
#include "Orthova_for_Desktop/WebWindows/impl/EditorTextConversion.h"
#include "Orthova_for_Desktop/WebWindows/impl/EditorWindowFrame.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Processes/FreedMemory.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Workspace/Workspace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringDecoder>
#include <QWidget>
#include <QWindow>

using namespace Platform;
using namespace std::chrono_literals;

namespace Orthova {

namespace {
const Logger &editorControllerLog() { return appLogger(u"EditorController"); }

QDateTime editorWallDate(std::chrono::system_clock::time_point time) {
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
}

const QString fileTrackingEvent = QStringLiteral("mac:open_text_file");
const QString clipboardTrackingEvent = QStringLiteral("mac:shortcut");

PlatformError editorFileError(const QString &description) {
    return PlatformError(QStringLiteral("EditorController"), 1,
                         {{QString::fromLatin1(PlatformError::localizedDescriptionKey), description.toStdString()}});
}

Result<QByteArray> editorFileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(file.errorString());
    return file.readAll();
}

QCoro::Task<std::optional<QString>> chooseEditorFile(QWidget *parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Text (*.txt *.md *.html *.rtf)"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return dialog.selectedFiles().constFirst();
}

const QString shortcutTrackingEvent = QStringLiteral("mac:shortcut");

// One of the product's own programs: its identifier starts with the first two labels of ours.
bool isOwnProductIdentifier(const QString &bundleIdentifier) {
    const QStringList labels = appBundleIdentifier().toLower().split(u'.');
    const QString prefix = labels.mid(0, 2).join(u'.') + u'.';
    return bundleIdentifier.toLower().startsWith(prefix);
}
}  // namespace

const QStringList &DesktopEditorController::defaultCopyBundleIdentifiers() {
    static const QStringList identifiers{
        QStringLiteral("com.microsoft.Word"),       QStringLiteral("com.microsoft.Excel"),
        QStringLiteral("com.microsoft.Powerpoint"), QStringLiteral("com.microsoft.OneNote"),
        QStringLiteral("com.apple.iWork.Pages"),    QStringLiteral("com.apple.Pages"),
        QStringLiteral("com.apple.iWork.Numbers"),  QStringLiteral("com.apple.iWork.Keynote"),
        QStringLiteral("org.mozilla.firefox"),      QStringLiteral("com.google.Chrome"),
    };
    return identifiers;
}

DesktopEditorController::DesktopEditorController(ContentMaker makeContent) : m_makeContent(std::move(makeContent)) {
    if (!m_makeContent)
        m_makeContent = [] { return std::make_unique<DesktopEditorViewController>(); };
    m_content = m_makeContent();
    // The controller outlives the application in its slot; the window and the web engine must
    // go before it.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { dropEditorWindow(); });
}

DesktopEditorController::~DesktopEditorController() {
    // Without the application nothing of the toolkit may be deleted any more.
    if (!QCoreApplication::instance()) {
        (void)m_editorWindow.release();
        (void)m_commandHolder.release();
        (void)m_content.release();
    }
}

QWidget *DesktopEditorController::editorWindow() const { return m_editorWindow.get(); }

EditorViewController &DesktopEditorController::editorViewController() { return *m_content; }

void DesktopEditorController::hideEditorWindow() {
    if (m_content->isOwnWindow())
        m_content->hideOwnWindow();
    else if (m_editorWindow)
        m_editorWindow->hide();
}

void DesktopEditorController::openEditor(std::optional<QString> withText, bool isHTML,
                                         std::optional<QString> trackingEvent) {
    constexpr const char *function = "openEditor(withText:isHTML:trackingEvent:)";
    editorControllerLog().debug("📝 %s", function);
    tempHTMLText = std::move(withText);
    if (tempHTMLText && !isHTML)
        tempHTMLText = editorHtmlFromPlainText(*tempHTMLText);
    const auto now = TaskClock::shared()->wallNow();
    if (!UserAccountStore::shared()->isLoggedIn()) {
        loginPreventedOpenAt = editorWallDate(now);
        Alerts::shared()->showLoginRequired(LoginRequiredReason::editor);
        return;
    }
    loginPreventedOpenAt.reset();
    if (m_hasInitializedView && now - m_lastEditorRefresh > editorRefreshPeriod) {
        editorControllerLog().debug("📝 %s > refreshing editor after long session", function);
        m_content->reloadEditor();
        m_lastEditorRefresh = now;
    }
    if (!m_hasInitializedView)
        createEditorWindow();
    startOnMainActor([self = shared_from_this(), trackingEvent]() -> QCoro::Task<void> {
        co_await self->bringEditorForward(trackingEvent);
    });
}

QCoro::Task<void> DesktopEditorController::bringEditorForward(std::optional<QString> trackingEvent) {
    co_await setActivationPolicy(true);
    sendPendingText(trackingEvent);
    co_await pauseFor(200ms);
    ActivationPolicy::shared()->activate(true);
    // A window that was closed and released meanwhile is built again.
    if (!m_hasInitializedView)
        createEditorWindow();
    showEditorWindow();
    const std::shared_ptr<AXMonitor> monitor = AXMonitor::shared();
    monitor->resetFocusElement();
    startOnMainActor([monitor]() -> QCoro::Task<void> { co_await monitor->updateActiveAppWhenFocusAvailable(); });
    const std::shared_ptr<Checker> checker = Checker::shared();
    checker->resetProposals();
    checker->status.set(Checker::Status::Case::blocked);
}

// Text goes to a page that is ready; a page still loading gets it at its READY. Either way it is
// delivered once, so that no later READY writes it over what the user wrote since.
void DesktopEditorController::sendPendingText(const std::optional<QString> &trackingEvent) {
    if (!tempHTMLText || !m_content->hasPage() || !m_content->isPageReady())
        return;
    m_content->sendMessage({EditorScriptRequestCommand::CHECK_TEXT, *tempHTMLText, true, std::nullopt, trackingEvent});
    tempHTMLText.reset();
}

void DesktopEditorController::editorDidFinishLoading() {
    constexpr const char *function = "editorDidFinishLoading()";
    editorControllerLog().debug("📝 %s", function);
    if (!tempHTMLText)
        return;
    if (m_content->hasPage())
        m_content->sendMessage({EditorScriptRequestCommand::CHECK_TEXT, *tempHTMLText, true});
    editorControllerLog().debug("📝 %s > resetting temp text", function);
    tempHTMLText.reset();
}

void DesktopEditorController::editorAsksToSignIn() { openLoginPage(TrackerContext::editor); }

void DesktopEditorController::createEditorWindow() {
    editorControllerLog().debug("📝 %s", "createEditorWindow()");
    m_content->setEditorDelegate(weak_from_this());
    m_hasInitializedView = true;
    m_lastEditorRefresh = TaskClock::shared()->wallNow();
    if (m_content->isOwnWindow()) {
        m_content->setOwnWindowClosedHandler([this] { windowWillClose(); });
        // The menu's commands, for their shortcuts in the other process's window.
        if (!m_commandHolder) {
            m_commandHolder = std::make_unique<QWidget>();
            ApplicationMenu::shared()->attach(*m_commandHolder);
        }
        m_content->setOwnWindowCommands(m_commandHolder->actions());
        return;
    }
    m_editorWindow = makeEditorWindow(*m_content);
    m_editorWindow->installEventFilter(this);
    ApplicationMenu::shared()->attach(*m_editorWindow);
}

void DesktopEditorController::showEditorWindow() {
    if (m_content->isOwnWindow()) {
        m_content->showOwnWindow();
        return;
    }
    if (QWidget *window = m_editorWindow.get()) {
        window->show();
        window->raise();
        if (QWindow *handle = window->windowHandle())
            handle->requestActivate();
    }
}

void DesktopEditorController::dropEditorWindow() {
    if (!m_hasInitializedView)
        return;
    m_hasInitializedView = false;
    m_editorWindow.reset();
    // A fresh content, which builds nothing of the engine until it is shown again.
    m_content = m_makeContent();
}

bool DesktopEditorController::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_editorWindow.get()) {
        if (event->type() == QEvent::Close)
            windowWillClose();
        else if (event->type() == QEvent::Resize && m_editorWindow->windowTitle() == editorWindowTitle())
            m_content->resizeEditorView(m_editorWindow->width(), m_editorWindow->height());
    }
    return QObject::eventFilter(watched, event);
}

void DesktopEditorController::windowWillClose() {
    startOnMainActor([self = shared_from_this()]() -> QCoro::Task<void> { co_await self->setActivationPolicy(false); });
    // The window and its web engine go once the close is done, so that a closed editor costs
    // nothing; an editor opened again builds them anew. Not when it was shown again meanwhile.
    Platform::queueOn(this, [this] {
        if (m_content->isOwnWindow() ? m_hasInitializedView : m_editorWindow && !m_editorWindow->isVisible()) {
            dropEditorWindow();
            releaseFreedMemory();
        }
    });
}

QCoro::Task<void> DesktopEditorController::setActivationPolicy(bool showInDock) {
    const std::shared_ptr<ActivationPolicy> policy = ActivationPolicy::shared();
    const ActivationPolicy::Policy wanted =
        showInDock ? ActivationPolicy::Policy::regular : ActivationPolicy::Policy::accessory;
    if (policy->activationPolicy() == wanted)
        co_return;
    policy->setActivationPolicy(wanted);
    if (!showInDock) {
        policy->activate(true);
        co_return;
    }
    // Coming back from the dock makes the newly regular program the active one there.
    const std::shared_ptr<Workspace> workspace = Workspace::shared();
    for (const RunningApplication &application : workspace->runningApplications()) {
        if (application.bundleIdentifier() == QStringLiteral("com.apple.dock")) {
            workspace->activate(application);
            co_await pauseFor(200ms);
            break;
        }
    }
    policy->activate(true);
}

QCoro::Task<void> DesktopEditorController::openEditorSettings(QString section) {
    if (!m_hasInitializedView)
        createEditorWindow();
    co_await setActivationPolicy(true);
    if (m_content->isOwnWindow())
        m_content->showOwnWindow();
    else if (QWidget *window = m_editorWindow.get()) {
        window->show();
        window->raise();
    }
    m_content->openSettingsPage(section);
}

QCoro::Task<void> DesktopEditorController::resetEditorSession() {
    co_await m_content->cleanAllCookies();
    m_content->refreshEditorSession();
}

// Files and the clipboard into the editor, and the clipboard as plain text into the application
// in front. Their texts are never logged.
void DesktopEditorController::handleOpenFileURL(const QUrl &url) {
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    const QString fileExtension = QFileInfo(path).suffix().toLower();
    if (fileExtension == u"txt" || fileExtension == u"md") {
        Result<QByteArray> bytes = editorFileBytes(path);
        Result<QString> text = bytes ? decodedTextFile(*bytes) : Result<QString>(bytes.error());
        if (!text) {
            Tracker::shared()->reportAndLogError(editorFileError(text.error().description()),
                                                 QStringLiteral("📝 Read string from text file URL failed"));
            return;
        }
        openEditor(std::move(*text), false, fileTrackingEvent);
        return;
    }
    if (fileExtension == u"rtf" || fileExtension == u"html") {
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_file, TrackerContext::editor, false,
                                               Tracker::EventType::user, std::nullopt, {},
                                               {{QStringLiteral("file_extension"), fileExtension}});
        startOnMainActor([self = shared_from_this(), path, fileExtension]() -> QCoro::Task<void> {
            co_await self->openFile(path, fileExtension);
        });
        return;
    }
    editorControllerLog().error("📝 handleOpenFileURL > file type not supported %{public}s", fileExtension);
}

QCoro::Task<void> DesktopEditorController::openFile(QString path, QString fileExtension) {
    std::optional<QString> html;
    QString failure;
    if (fileExtension == u"rtf") {
        Result<QString> converted = co_await m_rtfConverter.htmlFromFile(path);
        if (converted)
            html = std::move(*converted);
        else
            failure = converted.error().description();
    } else if (Result<QByteArray> bytes = editorFileBytes(path)) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(*bytes);
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        html = QString(decoder(*bytes));
    } else {
        failure = bytes.error().description();
    }
    if (!html) {
        Tracker::shared()->reportAndLogError(editorFileError(failure),
                                             QStringLiteral("📝 Read attributed string from RTF file failed"));
        co_return;
    }
    openEditor(editorHtmlFromHtml(*html), true, fileTrackingEvent);
}

QCoro::Task<std::optional<QString>> DesktopEditorController::htmlFromRtf(QByteArray rtf) {
    Result<QString> converted = co_await m_rtfConverter.htmlFromData(std::move(rtf));
    if (!converted)
        co_return std::nullopt;
    co_return editorHtmlFromHtml(*converted);
}

QCoro::Task<void> DesktopEditorController::openWithClipboardContent() {
    const std::optional<EditorClipboardContent> content =
        EditorClipboardContent::of(Pasteboard::general().copiedItems());
    if (!content) {
        editorControllerLog().error("📝 %s > no text content in clipboard", "openWithClipboardContent()");
        openEditor(QString(), false, clipboardTrackingEvent);
        co_return;
    }
    switch (content->kind) {
    case EditorClipboardContent::Kind::html:
        openEditor(content->text(), true, clipboardTrackingEvent);
        break;
    case EditorClipboardContent::Kind::rtf:
        if (const std::optional<QString> html = co_await htmlFromRtf(content->data))
            openEditor(*html, true, clipboardTrackingEvent);
        else
            openEditor(QString(), false, clipboardTrackingEvent);
        break;
    case EditorClipboardContent::Kind::plainText:
        openEditor(content->text(), false, clipboardTrackingEvent);
        break;
    }
}

QCoro::Task<void> DesktopEditorController::pasteAndMatchStyle() {
    const std::optional<EditorClipboardContent> content =
        EditorClipboardContent::of(Pasteboard::general().copiedItems());
    if (!content)
        co_return;
    QString text;
    switch (content->kind) {
    case EditorClipboardContent::Kind::html:
        text = plainTextFromHtml(content->text());
        break;
    case EditorClipboardContent::Kind::rtf: {
        Result<QString> html = co_await m_rtfConverter.htmlFromData(content->data);
        if (!html)
            co_return;
        text = plainTextFromHtml(*html);
        break;
    }
    case EditorClipboardContent::Kind::plainText:
        text = content->text();
        break;
    }
    // As plain text: under the HTML type its line breaks and anything like a tag would be lost.
    KeyInputManager::shared()->insertWithPasteboard(text, QStringLiteral("text/plain"));
}

QCoro::Task<void> DesktopEditorController::openFileWithPanel() {
    if (!m_hasInitializedView)
        createEditorWindow();
    const FileChooser choose = m_chooseFile ? m_chooseFile : FileChooser(chooseEditorFile);
    if (const std::optional<QString> path = co_await choose(m_editorWindow.get()))
        handleOpenFileURL(QUrl::fromLocalFile(*path));
}

// The open-in-editor shortcut: the selection of the application in front, copied or read
// through accessibility.
void DesktopEditorController::executeEditorShortcut(TrackerContext context) {
    constexpr const char *function = "executeEditorShortcut(context:)";
    const std::optional<RunningApplication> frontmost = Workspace::shared()->frontmostApplication();
    const std::optional<QString> bundleIdentifier = frontmost ? frontmost->bundleIdentifier() : std::nullopt;
    if (!bundleIdentifier) {
        editorControllerLog().error("📝 %s > No frontmost app", function);
        return;
    }
    const bool isOwnProduct = isOwnProductIdentifier(*bundleIdentifier);
    if (!AXBackend::shared()->isProcessTrusted()) {
        showAccessibilityPermissionAlert();
    } else if (m_copyBundleIdentifiers.contains(*bundleIdentifier)) {
        startOnMainActor(
            [self = shared_from_this()]() -> QCoro::Task<void> { co_await self->copySelectionAndOpenEditor(); });
    } else if (isOwnProduct) {
        openEditor(QString(), false, std::nullopt);
    } else {
        openSelectedTextFromAccessibility();
    }
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_editor, context, false, Tracker::EventType::user,
                                           *bundleIdentifier);
}

QCoro::Task<void> DesktopEditorController::copySelectionAndOpenEditor() {
    Pasteboard &pasteboard = Pasteboard::general();
    const qint64 changeCount = pasteboard.changeCount();
    const QList<PasteboardItem> keptItems = pasteboard.copiedItems();
    const std::shared_ptr<KeyEventPoster> poster = KeyEventPoster::shared();
    std::optional<KeyEvent> keyDown = poster->createKeyboardEvent(KeyCode::c, KeyEventType::keyDown, true);
    const std::optional<KeyEvent> keyUp = poster->createKeyboardEvent(KeyCode::c, KeyEventType::keyUp, true);
    if (keyDown && keyUp) {
        keyDown->flags = KeyEventFlag::command;
        poster->post(*keyDown);
        poster->post(*keyUp);
    }
    co_await pauseFor(100ms);
    if (pasteboard.changeCount() == changeCount) {
        editorControllerLog().info("📝 %s > nothing copied to clipboard > open empty editor",
                                   "executeEditorShortcut(context:)");
        openEditor(QString(), false, shortcutTrackingEvent);
    } else {
        co_await openWithClipboardContent();
    }
    pasteboard.writeItems(keptItems);
}

void DesktopEditorController::openSelectedTextFromAccessibility() {
    const std::optional<AXUIElement> focused = AccessibilityExtensions::focusedElement();
    if (!focused) {
        openEditor(QString(), false, shortcutTrackingEvent);
        return;
    }
    std::optional<QString> selected = AccessibilityExtensions::selectedText(*focused);
    if (!selected)
        selected = AccessibilityExtensions::selectedTextFromTextMarkers(*focused);
    openEditor(selected.value_or(QString()), false, shortcutTrackingEvent);
}

void DesktopEditorController::showAccessibilityPermissionAlert() {
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    tracker->trackAmplitudeEvent(TrackerEvent::shown_alert_grant_ax_permissions_alert, TrackerContext::editor, false,
                                 Tracker::EventType::system, std::nullopt, {},
                                 {{QStringLiteral("reason"), QStringLiteral("missing_ax_permissions")}});
    AlertRequest alert;
    alert.style = AlertRequest::Style::informational;
    alert.messageText = LocalizedText::EditorNoAXAlertTitle();
    alert.informativeText = replacingPlaceholder(LocalizedText::EditorNoAXAlertDescription(), productName);
    alert.buttons = {LocalizedText::EditorNoAXAlertGrantButton(), LocalizedText::EditorNoAXAlertCancelButton()};
    alert.escapeButton = 1;
    if (AlertRunner::shared()->runModal(alert) == AlertRunner::firstButtonAnswer) {
        OnboardingController::shared()->showOnboarding(SetupStep::accessibility_3);
        tracker->trackAmplitudeEvent(TrackerEvent::clicked_alert_grant_ax_permissions, TrackerContext::editor);
    } else {
        tracker->trackAmplitudeEvent(TrackerEvent::canceled_alert_grant_ax_permissions, TrackerContext::editor);
    }
}

}  // namespace Orthova

#include "moc_DesktopEditorController.cpp"
