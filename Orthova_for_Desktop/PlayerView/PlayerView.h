#pragma once

#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

namespace Orthova {

// A video of the program's data folder that plays at once with its own sound, covering the view
// (cropped at the edges) and starting again whenever it ends.
class PlayerView : public QWidget {
    Q_OBJECT
public:
    // Looks up "<bundle>/Resources/<fileName>.<fileExtension>"; when it is missing the view stays
    // empty.
    PlayerView(const QString &fileName, const QString &fileExtension, QWidget *parent = nullptr);
    ~PlayerView() override;

    // Null when the file was missing.
    QMediaPlayer *player() const { return m_player; }

private:
    QMediaPlayer *m_player = nullptr;
};

}  // namespace Orthova
