#include "Orthova_for_Desktop/PlayerView/ClipPlayerProcess.h"

#include "Orthova_for_Desktop/PlayerView/ClipPlayerMessages.h"
#include "Orthova_for_Desktop/PlayerView/LoopingPlayback.h"
#include "Orthova_for_Desktop/PlayerView/SharedFrame.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Json/Json.h"
#include "Platform/Processes/ChildLineChannel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

using namespace Platform;

namespace Orthova {

namespace {
const Logger &clipPlayerLog() { return appLogger(u"ClipPlayer"); }

// Plays the clip, looping, into a sink; a frame goes to the program once it took the one before,
// and of the frames that came meanwhile only the newest.
class ClipPlayer final : public QObject {
public:
    ClipPlayer(std::unique_ptr<ChildLineChannel> channel, std::unique_ptr<SharedFrame> frame, const QString &file)
        : m_channel(std::move(channel)), m_frame(std::move(frame)) {
        m_channel->setClosedHandler([] { QCoreApplication::quit(); });
        m_channel->setMessageHandler([this](const nlohmann::json &message) {
            if (!isClipPlayerFrameTaken(message))
                return;
            m_programHoldsFrame = false;
            sendNewest();
        });
        m_player.setVideoSink(&m_sink);
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_newest = frame;
            sendNewest();
        });
        connect(&m_player, &QMediaPlayer::errorOccurred, this, [](QMediaPlayer::Error, const QString &text) {
            clipPlayerLog().error("ClipPlayer > the clip does not play: %{public}s", text);
        });
        playLooping(m_player, file);
    }

private:
    void sendNewest() {
        if (m_programHoldsFrame || !m_newest.isValid())
            return;
        const QSize size = m_frame->write(m_newest.toImage());
        m_newest = {};
        if (size.isEmpty())
            return;
        m_programHoldsFrame = m_channel->send(clipPlayerFrameMessage(size));
    }

    std::unique_ptr<ChildLineChannel> m_channel;
    std::unique_ptr<SharedFrame> m_frame;
    // The player goes before the sink it draws into.
    QVideoSink m_sink;
    QMediaPlayer m_player;
    QVideoFrame m_newest;
    bool m_programHoldsFrame = false;
};
}  // namespace

int runClipPlayerProcess(const QString &clipFile) {
    std::unique_ptr<ChildLineChannel> channel = ChildLineChannel::inheritedChildEnd();
    std::unique_ptr<SharedFrame> frame = SharedFrame::inherited();
    if (!channel || !frame || !QFileInfo(clipFile).isFile()) {
        clipPlayerLog().error("runClipPlayerProcess > started without its channel, its frame or its clip");
        return 1;
    }
    const ClipPlayer player(std::move(channel), std::move(frame), clipFile);
    return QCoreApplication::exec();
}

}  // namespace Orthova
