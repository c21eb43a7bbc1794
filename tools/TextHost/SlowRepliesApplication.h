#pragma once

#include <QApplication>

// The text host's application: counts the accessibility calls it served and, with a delay,
// answers each that late, as a busy program whose main thread is slow to serve its bus does: the
// host is held while it waits.
class SlowRepliesApplication : public QApplication {
public:
    SlowRepliesApplication(int &argc, char **argv, int replyDelayMs);

    bool notify(QObject *receiver, QEvent *event) override;
    long long accessibilityCalls() const { return m_accessibilityCalls; }

private:
    int m_replyDelayMs;
    long long m_accessibilityCalls = 0;
};
