#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QWidget>

#include <optional>

class QLabel;

namespace Orthova {

class KitButton;
class PauseCheckingViewModel;

// Shown while checking is paused: until when, and a Resume button that ends the pause at once.
// Follows the checker's pause state. Main thread.
class MBCheckingPausedCardView : public QWidget {
public:
    explicit MBCheckingPausedCardView(PauseCheckingViewModel &viewModel, QWidget *parent = nullptr);

    // The second line for a pause ending at until (none: until restart). untilText: the
    // localized text with the time's placeholder unless a test gives another.
    static QString pausedUntilText(const std::optional<QDateTime> &until, const QTimeZone &zone,
                                   const QString &untilText = defaultUntilText());
    static const QString &defaultUntilText();
    QString pausedUntilText() const;

    // Cancels the pending end of a timed pause and resumes checking; the focus is left alone.
    void resumeChecking();

    QLabel *untilLabel() const { return m_untilLabel; }
    KitButton *resumeButton() const { return m_resumeButton; }

private:
    PauseCheckingViewModel &m_viewModel;
    QLabel *m_untilLabel = nullptr;
    KitButton *m_resumeButton = nullptr;
};

}  // namespace Orthova
