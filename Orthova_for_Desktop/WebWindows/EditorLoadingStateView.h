#pragma once

#include "Orthova_for_Desktop/WebWindows/EditorState.h"
#include "Orthova_for_Desktop/WebWindows/LoadingStateView.h"

class QLabel;

namespace Orthova {

// The web editor's loading view: an illustration (reading while loading, puzzled on error,
// all good when done), a title and a subtitle, and the retry button on error. Besides the
// shared time-out rules it also ends its time-out when it is hidden.
class EditorLoadingStateView : public LoadingStateView {
    Q_OBJECT
public:
    // log: the host's logger of category "EditorLoadingStateView".
    EditorLoadingStateView(const Platform::Logger &log, std::shared_ptr<EditorState> editorState,
                           std::function<void()> onRetry, QWidget *parent = nullptr);

    // The view that shows the illustration: an AnimatedImageView or a CatalogueImageView.
    QWidget *illustration() const { return m_illustration; }
    QString title() const;
    QString subtitle() const;

protected:
    void showState(WebLoadingState state) override;
    void applyColors() override;
    void logTimeoutCancelled(const Platform::Logger &log) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *m_illustrationFrame;
    QWidget *m_illustration = nullptr;
    QLabel *m_title;
    QLabel *m_subtitle;
};

}  // namespace Orthova
