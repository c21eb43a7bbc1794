#include "Orthova_for_Desktop/PlayerView/ChildPlayerView.h"

#include "Orthova_for_Desktop/PlayerView/ClipPlayerMessages.h"
#include "Orthova_for_Desktop/PlayerView/SharedFrame.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Json/Json.h"
#include "Platform/Processes/ChildLineChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>

#include <unistd.h>

using namespace Platform;

namespace Orthova {

namespace {
const Logger &childPlayerLog() { return appLogger(u"ChildPlayerView"); }

QString &configuredPlayerProgram() {
    static QString program;
    return program;
}

// The program's own binary unless set: beside a test program there is none, and no test program
// runs again as a player.
QString playerProgram() {
    return configuredPlayerProgram().isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/orthova")
                                               : configuredPlayerProgram();
}
}  // namespace

void ChildPlayerView::setPlayerProgram(const QString &program) { configuredPlayerProgram() = program; }

ChildPlayerView::ChildPlayerView(const QString &fileName, const QString &fileExtension, QWidget *parent)
    : QWidget(parent) {
    const QFileInfo file(
        QDir(Bundle::main().bundlePath()).filePath(QStringLiteral("Resources/%1.%2").arg(fileName, fileExtension)));
    if (file.isFile())
        startPlayer(file.absoluteFilePath());
}

// The player is killed and waited for: it holds nothing to keep.
ChildPlayerView::~ChildPlayerView() {
    m_channel.reset();
    if (!m_process)
        return;
    m_process->disconnect(this);
    m_process->kill();
    m_process->waitForFinished();
    delete m_process;
}

void ChildPlayerView::startPlayer(const QString &clipFile) {
    const QString program = playerProgram();
    if (!QFileInfo(program).isExecutable()) {
        childPlayerLog().info("startPlayer > no clip player at %{public}s", program);
        return;
    }
    m_shared = SharedFrame::create();
    const std::optional<ChildLineChannel::SocketPair> pair = ChildLineChannel::makeSocketPair();
    if (!m_shared || !pair) {
        childPlayerLog().error("startPlayer > no shared frame or channel for the clip player");
        if (pair) {
            ::close(pair->ownEnd);
            ::close(pair->childEnd);
        }
        m_shared.reset();
        return;
    }
    auto *process = new QProcess(this);
    process->setProgram(program);
    process->setArguments({QStringLiteral("--clip-player"), clipFile});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const int childEnd = pair->childEnd;
    const int frameDescriptor = m_shared->descriptor();
    process->setChildProcessModifier([childEnd, frameDescriptor] {
        ChildLineChannel::placeChildEnd(childEnd);
        // The frame's own descriptor lies above both places, so neither move closes the other.
        ::dup2(frameDescriptor, SharedFrame::childDescriptor);
    });
    process->start();
    ::close(pair->childEnd);
    if (!process->waitForStarted()) {
        childPlayerLog().error("startPlayer > the clip player did not start: %{public}s", process->errorString());
        ::close(pair->ownEnd);
        delete process;
        m_shared.reset();
        return;
    }
    m_process = process;
    m_channel = ChildLineChannel::parentEnd(pair->ownEnd);
    m_channel->setMessageHandler([this](const nlohmann::json &message) {
        if (const std::optional<QSize> size = clipPlayerFrameSize(message))
            takeFrame(*size);
    });
    // A player that ended leaves its last frame standing.
    connect(process, &QProcess::finished, this, [this] { m_channel.reset(); });
}

qint64 ChildPlayerView::playerProcessId() const { return m_process ? m_process->processId() : 0; }

void ChildPlayerView::takeFrame(QSize frameSize) {
    m_frame = m_shared->read(frameSize);
    m_channel->send(clipPlayerFrameTakenMessage());
    ++m_framesShown;
    update();
    Q_EMIT frameShown();
}

// Covers the view as QVideoWidget's KeepAspectRatioByExpanding does: scaled to fill, the overhang
// cut off evenly on both sides.
void ChildPlayerView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // A video surface before its first frame; without a clip the view stays blank.
    if (m_frame.isNull()) {
        if (m_process)
            painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize covering = m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - covering.width()) / 2, (height() - covering.height()) / 2), covering);
    painter.drawImage(target, m_frame);
}

}  // namespace Orthova

#include "moc_ChildPlayerView.cpp"
