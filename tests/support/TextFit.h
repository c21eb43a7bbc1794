#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

namespace TestSupport {

// The text widgets inside root (root included) whose text needs more room than they have at their
// own font: a label narrower or lower than its text (a word-wrapped one: lower than its height for
// its width), a button smaller than its size hint or, with a menu arrow drawn inside it, too
// narrow for its centred text to keep clear of the arrow. One line for each, naming the widget, its text,
// what it needs and what it has; empty when every text fits. Widgets hidden inside root are left
// out. Lay root out first.
std::string clippedTexts(const QWidget &root);

// The application's default font this many times larger while the object lives: what a desktop
// set to a larger system font gives the widgets that take the default.
class ScopedLargerFont {
public:
    explicit ScopedLargerFont(qreal factor);
    ~ScopedLargerFont();
    ScopedLargerFont(const ScopedLargerFont &) = delete;
    ScopedLargerFont &operator=(const ScopedLargerFont &) = delete;

private:
    QFont m_previous;
};

// Runs suite again in a child on the offscreen platform at a device pixel ratio of scale
// (QT_SCALE_FACTOR): the child's exit code.
int runSuiteAtScale(const QString &suite, qreal scale, int timeoutMs = 60000);

}  // namespace TestSupport
