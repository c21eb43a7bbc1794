#pragma once

#include "Orthova_for_Desktop/Seams/TrackerEvent.h"

#include <QUrl>

namespace Orthova {

// Records "clicked_login_button" with the page's address, then opens the login page asking for
// a login link with a one-time state (see LoginRequests).
void openLoginPage(TrackerContext source);
// Records "clicked_sign_up_button" with the page's address, then opens the register page.
void openRegisterPage(TrackerContext source);
// Records the event with {"url": the absolute address} in the context, then opens the page.
void openWebPage(const QUrl &page, TrackerEvent event, TrackerContext source);

}  // namespace Orthova
