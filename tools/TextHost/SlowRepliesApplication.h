#pragma once

#include <QApplication>

// The text host's application; with a delay, it answers every accessibility call that late, as a
// busy program whose main thread is slow to serve its bus does: the host is held while it waits.
class SlowRepliesApplication : public QApplication {
public:
    SlowRepliesApplication(int &argc, char **argv, int replyDelayMs);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    int m_replyDelayMs;
};
