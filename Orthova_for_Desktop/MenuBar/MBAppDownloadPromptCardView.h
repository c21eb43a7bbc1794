#pragma once

#include <QString>
#include <QWidget>

namespace Orthova {

class KitButton;

// Shown for a browser in front: checking there runs in our browser extension. While the
// extension is not detected, the card says so and offers its store page. Detects on first
// showing and on each opening of the popover. Main thread.
class MBAppDownloadPromptCardView : public QWidget {
public:
    explicit MBAppDownloadPromptCardView(QString app, QWidget *parent = nullptr);

    bool extensionNeedsActivation() const { return m_extensionNeedsActivation; }
    // Opens the browser's store page (Chrome's with an event); logs for a browser without one.
    void promptToActivateExtension();

    // Null until the extension was found missing.
    KitButton *enableButton() const { return m_enableButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void detectExtension();
    void setExtensionNeedsActivation(bool needsActivation);

    QString m_app;
    bool m_extensionNeedsActivation = false;
    bool m_detectedOnce = false;
    QWidget *m_activation = nullptr;
    KitButton *m_enableButton = nullptr;
};

}  // namespace Orthova
