#pragma once

#include <chrono>
#include <memory>

typedef struct _GSource GSource;

namespace Platform {

// For measuring: logs at info level every stretch longer than the threshold in which the main
// thread worked without getting back to wait for events (the user interface stood still). It
// watches the main loop's own iterations, so it adds no wake-ups. Main thread.
class MainLoopStallLog {
public:
    // Only when the configuration's log_stalls (ORTHOVA_LOG_STALLS) is set; nothing otherwise.
    // Once the application exists.
    static std::unique_ptr<MainLoopStallLog> startWhenAsked(
        std::chrono::milliseconds threshold = std::chrono::milliseconds(16));

    explicit MainLoopStallLog(std::chrono::milliseconds threshold);
    ~MainLoopStallLog();
    MainLoopStallLog(const MainLoopStallLog &) = delete;
    MainLoopStallLog &operator=(const MainLoopStallLog &) = delete;

private:
    GSource *m_source;
};

}  // namespace Platform
