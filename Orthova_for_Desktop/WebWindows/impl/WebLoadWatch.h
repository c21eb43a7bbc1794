#pragma once

#include "Platform/Tasks/TaskClock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace Orthova {

// What a web-view controller keeps of its page's loads: the time limit of the load under way,
// and the addresses its navigation policy refused lately (the engine ends a refused navigation
// with a cancelled load, which is no failure).
class WebLoadWatch {
public:
    // onTimeout runs on the context once timeout passes, unless stop() or start() comes first.
    void start(std::chrono::seconds timeout, QObject *context, std::function<void()> onTimeout);
    void stop();

    void noteRefused(const QUrl &url);
    bool wasRefused(const QUrl &url) const;

private:
    std::optional<Platform::TimerId> m_timer;
    QList<QUrl> m_refused;
};

// Takes the view out of its window and deletes it later (this may run inside one of its page's
// own callbacks), keeping it among the dropped views until then: they must go before the
// profile.
template <typename View>
void retireWebView(QPointer<View> &view, QList<QPointer<View>> &dropped) {
    if (!view)
        return;
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
    dropped.append(view);
    dropped.removeAll(nullptr);
    view = nullptr;
}

}  // namespace Orthova
