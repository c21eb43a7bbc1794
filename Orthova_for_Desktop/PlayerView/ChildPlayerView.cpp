#include "Orthova_for_Desktop/PlayerView/ChildPlayerView.h"

#include "Orthova_for_Desktop/PlayerView/ClipPlayerMessages.h"
#include "Orthova_for_Desktop/PlayerView/SharedFrame.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Json/Json.h"
#include "Platform/Processes/ChannelledChildProcess.h"
#include "Platform/Processes/ChildLineChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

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

// The closed channel ends the player; one that lingers is killed.
ChildPlayerView::~ChildPlayerView() = default;

void ChildPlayerView::startPlayer(const QString &clipFile) {
    const QString program = playerProgram();
    if (!QFileInfo(program).isExecutable()) {
        childPlayerLog().info("startPlayer > no clip player at %{public}s", program);
        return;
    }
    m_shared = SharedFrame::create();
    if (!m_shared) {
        childPlayerLog().error("startPlayer > no shared frame for the clip player");
        return;
    }
    m_player = ChannelledChildProcess::start(
        program, {QStringLiteral("--clip-player"), clipFile}, "clip player",
        ChannelledChildProcess::InheritedFile{m_shared->descriptor(), SharedFrame::childDescriptor});
    if (!m_player) {
        m_shared.reset();
        return;
    }
    m_player->channel().setMessageHandler([this](const nlohmann::json &message) {
        if (const std::optional<QSize> size = clipPlayerFrameSize(message))
            takeFrame(*size);
    });
}

qint64 ChildPlayerView::playerProcessId() const { return m_player ? m_player->processId() : 0; }

void ChildPlayerView::takeFrame(QSize frameSize) {
    m_frame = m_shared->read(frameSize);
    m_player->channel().send(clipPlayerFrameTakenMessage());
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
        if (m_player)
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
