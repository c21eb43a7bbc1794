#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class QProcess;

namespace Platform {

class ChildLineChannel;

// A child process of the program, started with fixed arguments and a ChildLineChannel to it (its
// end at ChildLineChannel::childDescriptor). Letting it go closes the channel, after which the
// child ends on its own; one still running endGrace later is killed and waited for, as it is
// when the program ends first. Main thread.
class ChannelledChildProcess final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds endGrace{5};

    // One more open file the child gets, at a fixed place other than the channel's. The channel is
    // placed first: the file's own descriptor must not be ChildLineChannel::childDescriptor.
    struct InheritedFile {
        int descriptor;
        int childDescriptor;
    };

    // The child being started; nothing when no channel could be made. One that does not start
    // (logged under what, a text that outlives it) ends.
    static std::unique_ptr<ChannelledChildProcess> start(const QString &program, const QStringList &arguments,
                                                         const char *what,
                                                         std::optional<InheritedFile> alsoInherited = std::nullopt);
    ~ChannelledChildProcess() override;

    ChildLineChannel &channel() const { return *m_channel; }
    // 0 once it has ended.
    qint64 processId() const;
Q_SIGNALS:
    // Once, when the process has ended or did not start; not after it was let go.
    void ended();

private:
    ChannelledChildProcess(QProcess *process, std::unique_ptr<ChildLineChannel> channel, const char *what);

    QPointer<QProcess> m_process;
    std::unique_ptr<ChildLineChannel> m_channel;
};

}  // namespace Platform
