#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

#include <QHash>
#include <QKeySequence>

namespace Orthova {

using namespace Platform;

const ShortcutName &ShortcutName::openInEditorShortcut() {
    static const ShortcutName name{QStringLiteral("OpenInEditorShortcut"),
                                   Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::Key_L};
    return name;
}

const ShortcutName &ShortcutName::paraphrasingOpen() {
    static const ShortcutName name{QStringLiteral("Paraphrasing_Open"),
                                   Qt::ControlModifier | Qt::AltModifier | Qt::Key_P};
    return name;
}

const ShortcutName &ShortcutName::correctionOpen() {
    static const ShortcutName name{QStringLiteral("Correction_Open"),
                                   Qt::ControlModifier | Qt::AltModifier | Qt::Key_C};
    return name;
}

namespace {
// Keeps the handlers; no key is grabbed, so none of them is ever called.
class StandInKeyboardShortcuts final : public KeyboardShortcuts {
public:
    void onKeyUp(const ShortcutName &name, std::function<void()> handler) override {
        m_notBuiltYet("onKeyUp(_:action:)", name.name);
        m_handlers.insert(name.name, std::move(handler));
    }
    // Nothing is ever recorded, so each name has its default combination.
    std::optional<QString> shortcutDescription(const ShortcutName &name) const override {
        if (!name.defaultShortcut)
            return std::nullopt;
        return QKeySequence(*name.defaultShortcut).toString(QKeySequence::PortableText);
    }

private:
    QHash<QString, std::function<void()>> m_handlers;
    NotBuiltYet m_notBuiltYet{QStringLiteral("KeyboardShortcuts")};
};
}  // namespace

std::shared_ptr<KeyboardShortcuts> KeyboardShortcuts::makeStandIn() {
    return std::make_shared<StandInKeyboardShortcuts>();
}

}  // namespace Orthova

#include "moc_KeyboardShortcuts.cpp"
