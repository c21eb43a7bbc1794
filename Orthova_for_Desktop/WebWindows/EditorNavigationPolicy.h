#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace Orthova {

// What the editor's web view does with a navigation.
enum class EditorNavigationDecision {
    allow,
    cancel,
    // Cancel, and load the editor page in its place (the web host's root).
    loadEditor,
    // Cancel, and sign the page in again (a login page reached from elsewhere).
    refreshSession,
    // Cancel, and open the address in the browser.
    openInBrowser
};

// Whether url may stay in the editor's web view: the web host's own editor, login, logout,
// registration and team pages, but not its social-sharing pages. Logs external addresses.
bool isAllowedInEditor(const QUrl &url, const QUrl &webBase);

// The decision for a navigation of any frame to url while the web view shows currentUrl
// (empty before the first page). An address that contains one of blockedFragments is
// cancelled.
EditorNavigationDecision editorNavigationDecision(const QUrl &url, const QUrl &currentUrl, const QUrl &webBase,
                                                  const QStringList &blockedFragments);

// The configured "blocked_url_fragments", comma-separated; none by default.
QStringList configuredBlockedUrlFragments();

// The address as logs show it: without its query or fragment, which may carry a token.
QString loggableUrl(const QUrl &url);

}  // namespace Orthova
