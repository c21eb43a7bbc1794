#include "Orthova_for_Desktop/WebWindows/DesktopEditorController.h"

#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/Alerts.h"
#include "Orthova_for_Desktop/Services/ApplicationMenu.h"
#include "Orthova_for_Desktop/Services/Checker.h"
#include "Orthova_for_Desktop/Services/UserAccountStore.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorViewController.h"
#include "Orthova_for_Desktop/WebWindows/impl/EditorTextConversion.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Processes/FreedMemory.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Workspace/Workspace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

using namespace Platform;
using namespace std::chrono_literals;

namespace Orthova {

namespace {
const Logger &editorControllerLog() { return appLogger(u"EditorController"); }

const QString editorWindowTitle = QStringLiteral("Editor");
constexpr QSize editorWindowSize(1140, 720);

QDateTime editorWallDate(std::chrono::system_clock::time_point time) {
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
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
        (void)m_content.release();
    }
}

QWidget *DesktopEditorController::editorWindow() const { return m_editorWindow.get(); }

EditorViewController &DesktopEditorController::editorViewController() { return *m_content; }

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
    if (QWidget *window = m_editorWindow.get()) {
        window->show();
        window->raise();
        if (QWindow *handle = window->windowHandle())
            handle->requestActivate();
    }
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
    if (!tempHTMLText || !m_content->webView() || !m_content->isPageReady())
        return;
    m_content->sendMessage({EditorScriptRequestCommand::CHECK_TEXT, *tempHTMLText, true, std::nullopt, trackingEvent});
    tempHTMLText.reset();
}

void DesktopEditorController::editorDidFinishLoading() {
    constexpr const char *function = "editorDidFinishLoading()";
    editorControllerLog().debug("📝 %s", function);
    if (!tempHTMLText)
        return;
    if (m_content->webView())
        m_content->sendMessage({EditorScriptRequestCommand::CHECK_TEXT, *tempHTMLText, true});
    editorControllerLog().debug("📝 %s > resetting temp text", function);
    tempHTMLText.reset();
}

void DesktopEditorController::createEditorWindow() {
    editorControllerLog().debug("📝 %s", "createEditorWindow()");
    // The desktop's window manager draws the title bar: the window keeps its decorations.
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setWindowTitle(editorWindowTitle);
    window->resize(editorWindowSize);
    window->setMouseTracking(false);
    m_content->setWindow(window.get());
    QWidget *view = m_content->view();
    view->setParent(window.get());
    view->move(0, 0);
    m_content->resizeEditorView(editorWindowSize.width(), editorWindowSize.height());
    window->installEventFilter(this);
    ApplicationMenu::shared()->attach(*window);
    centerOnCurrentScreen(window.get());
    m_editorWindow = std::move(window);
    m_content->setEditorDelegate(weak_from_this());
    m_hasInitializedView = true;
    m_lastEditorRefresh = TaskClock::shared()->wallNow();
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
        else if (event->type() == QEvent::Resize && m_editorWindow->windowTitle() == editorWindowTitle)
            m_content->resizeEditorView(m_editorWindow->width(), m_editorWindow->height());
    }
    return QObject::eventFilter(watched, event);
}

void DesktopEditorController::windowWillClose() {
    startOnMainActor([self = shared_from_this()]() -> QCoro::Task<void> { co_await self->setActivationPolicy(false); });
    // The window and its web engine go once the close is done, so that a closed editor costs
    // nothing; an editor opened again builds them anew. Not when it was shown again meanwhile.
    Platform::queueOn(this, [this] {
        if (m_editorWindow && !m_editorWindow->isVisible()) {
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
    if (QWidget *window = m_editorWindow.get()) {
        window->show();
        window->raise();
    }
    m_content->openSettingsPage(section);
}

QCoro::Task<void> DesktopEditorController::resetEditorSession() {
    co_await m_content->cleanAllCookies();
    m_content->refreshEditorSession();
}

}  // namespace Orthova

#include "moc_DesktopEditorController.cpp"
