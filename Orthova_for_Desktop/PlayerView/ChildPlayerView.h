#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

namespace Platform {
class ChannelledChildProcess;
}

namespace Orthova {

class SharedFrame;

// A video of the program's data folder as PlayerView plays it (at once, with its own sound,
// cropped at the edges, again whenever it ends), decoded by a process of its own that ends with
// the view: the media libraries and their memory never enter the program.
class ChildPlayerView final : public QWidget {
    Q_OBJECT
public:
    // Looks up "<bundle>/Resources/<fileName>.<fileExtension>"; when it is missing the view stays
    // empty and starts nothing.
    ChildPlayerView(const QString &fileName, const QString &fileExtension, QWidget *parent = nullptr);
    ~ChildPlayerView() override;

    // The player process for the views made after (`<program> --clip-player <file>`): the
    // program's own binary unless set.
    static void setPlayerProgram(const QString &program);

    bool hasPlayer() const { return m_player != nullptr; }
    // 0 without a player or once it ended.
    qint64 playerProcessId() const;
    // The frame shown last; null before the first.
    QImage frame() const { return m_frame; }
    int framesShown() const { return m_framesShown; }

Q_SIGNALS:
    void frameShown();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void startPlayer(const QString &clipFile);
    void takeFrame(QSize frameSize);

    std::unique_ptr<SharedFrame> m_shared;
    std::unique_ptr<Platform::ChannelledChildProcess> m_player;
    QImage m_frame;
    int m_framesShown = 0;
};

}  // namespace Orthova
