#include "Orthova_for_Desktop/Settings/ShortcutRecorderView.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QKeySequenceEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orthova {

namespace {
// How wide a description's lines are, in characters of its font.
constexpr int descriptionCharacters = 40;

// Ends the recording at the first chord, as soon as its key is down.
class FirstChordEdit final : public QKeySequenceEdit {
public:
    explicit FirstChordEdit(std::function<void(QKeyCombination)> recorded) : m_recorded(std::move(recorded)) {}

protected:
    void keyPressEvent(QKeyEvent *event) override {
        QKeySequenceEdit::keyPressEvent(event);
        switch (event->key()) {
        case Qt::Key_Control:
        case Qt::Key_Shift:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return;
        default:
            break;
        }
        if (!keySequence().isEmpty())
            m_recorded(keySequence()[0]);
    }

private:
    std::function<void(QKeyCombination)> m_recorded;
};
}  // namespace

bool isRefusedShortcut(const ShortcutName &name, QKeyCombination combination) {
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const bool functionKey = combination.key() >= Qt::Key_F1 && combination.key() <= Qt::Key_F12;
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !functionKey)
        return true;
    return name.name == ShortcutName::openInEditorShortcut().name &&
           combination == QKeyCombination(Qt::ControlModifier, Qt::Key_S);
}

ShortcutRecorderView::ShortcutRecorderView(ShortcutName shortcutName, std::optional<QString> subtitle,
                                           OnChange onChange, QWidget *parent)
    : QWidget(parent),
      m_shortcutName(std::move(shortcutName)),
      m_onChange(std::move(onChange)),
      m_recorder(new FirstChordEdit([this](QKeyCombination combination) {
          m_recorder->clearFocus();
          record(combination);
      })),
      m_clearButton(new QToolButton()) {
    setObjectName(QStringLiteral("ShortcutRecorderView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_recorder->setAccessibleName(m_shortcutName.name);
    m_clearButton->setIcon(QIcon::fromTheme(QStringLiteral("edit-clear")));
    m_clearButton->setText(QStringLiteral("×"));
    m_clearButton->setAccessibleName(QStringLiteral("Clear"));
    row->addWidget(m_recorder);
    row->addWidget(m_clearButton);
    row->addStretch(1);
    layout->addLayout(row);
    if (subtitle) {
        auto *text = new SettingsText(*subtitle, Font::regular14(), QStringLiteral("color-text-disabled"));
        text->setWordWrap(true);
        // Every description wraps at the same width, whatever the length of its own text.
        text->setMinimumWidth(QFontMetrics(text->font()).averageCharWidth() * descriptionCharacters);
        layout->addWidget(text);
    }
    showStored();
    connect(m_clearButton, &QAbstractButton::clicked, this, [this] { record(std::nullopt); });
}

void ShortcutRecorderView::showStored() {
    const std::optional<QKeyCombination> stored = KeyboardShortcuts::shared()->shortcut(m_shortcutName);
    m_recorder->setKeySequence(stored ? QKeySequence(*stored) : QKeySequence());
}

void ShortcutRecorderView::record(std::optional<QKeyCombination> combination) {
    const std::shared_ptr<KeyboardShortcuts> shortcuts = KeyboardShortcuts::shared();
    if (combination && isRefusedShortcut(m_shortcutName, *combination)) {
        showStored();
        return;
    }
    shortcuts->setShortcut(m_shortcutName, combination);
    showStored();
    const std::optional<QString> description = shortcuts->shortcutDescription(m_shortcutName);
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    tracker->trackAmplitudeEvent(
        TrackerEvent::shortcut_changed, TrackerContext::settings, false, Tracker::EventType::user, std::nullopt, {},
        {{QStringLiteral("shortcut_name"), m_shortcutName.name},
         {QStringLiteral("key_combination"), combination ? description.value_or(QString()) : QStringLiteral("empty")}});
    if (m_onChange)
        m_onChange(combination);
    tracker->updateUserProperties();
}

}  // namespace Orthova
