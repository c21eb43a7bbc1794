#pragma once

#include "Orthova_for_Desktop/LaunchWindow/LaunchMarkdown.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchRoundedPanel.h"

#include <QString>

#include <optional>

namespace Orthova {

class Badge;

// The welcome window's account column: signed in, who it is, the plan and shortcuts to the
// settings, the editor's dictionary, style guide and account, log-out and quit; signed out, an
// invitation to create an account. Follows AccountController::shared() while it lives. Main
// thread.
class LaunchAccountView : public LaunchRoundedPanel {
public:
    explicit LaunchAccountView(MarkdownParser parseMarkdown = launchMarkdownAsRichText, QWidget *parent = nullptr);

    // The user name's first non-empty piece between "@"s; the name itself when there is none.
    static QString shownName(const std::optional<QString> &username);

    bool showsSignedIn() const { return m_showsSignedIn; }
    // Null while signed out.
    Badge *badge() const { return m_badge; }

private:
    void scheduleRebuild();
    void rebuild();
    QWidget *signedInContent();
    QWidget *signedOutContent();

    MarkdownParser m_parseMarkdown;
    QWidget *m_content = nullptr;
    Badge *m_badge = nullptr;
    bool m_showsSignedIn = false;
    bool m_rebuildPending = false;
};

}  // namespace Orthova
