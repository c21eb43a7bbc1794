#include "Platform/Application/TerminationSignals.h"

#include "Platform/Logging/PlatformLog.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {
int terminationSignalsPipe[2] = {-1, -1};

void terminationSignalsHandler(int) {
    const char byte = 1;
    // Nothing else is safe here; a full pipe already holds a pending request.
    [[maybe_unused]] const ssize_t written = ::write(terminationSignalsPipe[0], &byte, 1);
}
}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : m_onSignal(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, terminationSignalsPipe) != 0) {
        platformLogger(u"Application")
            .error("❌ %{public}s > no signal pipe: %{public}s", "TerminationSignals",
                   QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_notifier = new QSocketNotifier(terminationSignalsPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(terminationSignalsPipe[1], buffer, sizeof buffer) > 0) {}
        m_onSignal();
    });
    struct sigaction action {};
    action.sa_handler = terminationSignalsHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    delete m_notifier;
    for (int &end : terminationSignalsPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

}  // namespace Platform

#include "moc_TerminationSignals.cpp"
