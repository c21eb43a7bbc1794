#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace Orthova {

class AXMonitor;
class KitButton;
class SettingsController;

// The popover's way into the web editor. With the accessibility permission it opens the text of
// the application in front and tells the open-in-editor shortcut; without, it opens an empty
// editor. Follows the permission; the shortcut is read again each time the card shows.
// Main thread.
class MBEditorCardView : public QWidget {
public:
    // closeMenubarPopover: runs before the editor opens.
    MBEditorCardView(std::shared_ptr<AXMonitor> axMonitor, std::shared_ptr<SettingsController> settingsController,
                     std::function<void()> closeMenubarPopover, QWidget *parent = nullptr);

    // The description line as rich text: the recorded combination in description's placeholder
    // (the no-shortcut text without a combination), a space, then the call to action in
    // ctaColor. Every text is escaped. description: the localized one unless a test gives another.
    static QString shortcutDescription(const std::optional<QString> &combination, const QColor &ctaColor,
                                       const QString &description = defaultDescription());
    static const QString &defaultDescription();

    // Settings on the general tab; the popover stays open.
    void openSettings();
    // Closes the popover, then opens the selection of the application in front.
    void openEditorFromShortcut();
    // Closes the popover, opens an empty editor and records "opened_editor".
    void openNewEditor();

    // The permission's layout shows the shortcut line; null in the other.
    QLabel *descriptionLine() const { return m_descriptionLine; }
    KitButton *button() const { return m_button; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build(bool axPermissions);
    void refreshDescription();

    std::shared_ptr<AXMonitor> m_axMonitor;
    std::shared_ptr<SettingsController> m_settingsController;
    std::function<void()> m_closeMenubarPopover;
    QWidget *m_body = nullptr;
    QLabel *m_descriptionLine = nullptr;
    KitButton *m_button = nullptr;
    std::optional<bool> m_builtFor;
};

}  // namespace Orthova
