#include "Platform/Tasks/MainLoopStalls.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/Logging/PlatformLog.h"

#include <QtGlobal>

#include <glib.h>

namespace Platform {

namespace {

// A source that is never ready: GLib asks it to prepare before each wait for events and to
// check right after, so the time from a check to the next prepare is one iteration's work.
struct StallSource {
    GSource source;
    gint64 thresholdUs;
    gint64 workingSinceUs;
};

gboolean stallSourcePrepare(GSource *base, gint *timeout) {
    auto *source = reinterpret_cast<StallSource *>(base);
    *timeout = -1;
    if (source->workingSinceUs > 0) {
        const gint64 workedUs = g_get_monotonic_time() - source->workingSinceUs;
        source->workingSinceUs = 0;
        if (workedUs > source->thresholdUs)
            platformLogger(u"MainLoopStalls").info("main loop stalled for %ld ms", qint64(workedUs / 1000));
    }
    return FALSE;
}

gboolean stallSourceCheck(GSource *base) {
    reinterpret_cast<StallSource *>(base)->workingSinceUs = g_get_monotonic_time();
    return FALSE;
}

gboolean stallSourceDispatch(GSource *, GSourceFunc, gpointer) { return G_SOURCE_CONTINUE; }

GSourceFuncs stallSourceFunctions{stallSourcePrepare, stallSourceCheck, stallSourceDispatch, nullptr, nullptr, nullptr};

}  // namespace

std::unique_ptr<MainLoopStallLog> MainLoopStallLog::startWhenAsked(std::chrono::milliseconds threshold) {
    if (Configuration::shared()->value(QStringLiteral("log_stalls"), QString()).isEmpty())
        return nullptr;
    platformLogger(u"MainLoopStalls").info("logging main loop stalls over %ld ms", qint64(threshold.count()));
    return std::make_unique<MainLoopStallLog>(threshold);
}

MainLoopStallLog::MainLoopStallLog(std::chrono::milliseconds threshold)
    : m_source(g_source_new(&stallSourceFunctions, sizeof(StallSource))) {
    auto *source = reinterpret_cast<StallSource *>(m_source);
    source->thresholdUs = gint64(threshold.count()) * 1000;
    source->workingSinceUs = 0;
    // First in every iteration: GLib stops preparing and checking sources of a lower priority
    // than one that is ready.
    g_source_set_priority(m_source, G_PRIORITY_HIGH - 100);
    g_source_attach(m_source, g_main_context_default());
}

MainLoopStallLog::~MainLoopStallLog() {
    g_source_destroy(m_source);
    g_source_unref(m_source);
}

}  // namespace Platform
