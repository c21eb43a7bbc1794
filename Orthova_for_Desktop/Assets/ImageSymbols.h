#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QList>

// The catalogue's 57 image symbols. Each is made on its first read, from any thread, and
// decodes no image: Assets::pixmap draws it.
namespace Orthova::Images {

// Application logos
const ImageResource &messages();  // "Messages"
const ImageResource &pages();     // "Pages"
const ImageResource &slack();     // "Slack"
const ImageResource &whatsApp();  // "WhatsApp"
const ImageResource &word();      // "Word"
const ImageResource &tavrin();    // "Tavrin"

// Icons
const ImageResource &iconAccount();            // "icon_account"
const ImageResource &iconAiChat();             // "icon_ai_chat"
const ImageResource &iconAiSparkles();         // "icon_ai_sparkles"
const ImageResource &iconArrowLeft();          // "icon_arrow_left"
const ImageResource &iconArrowRight();         // "icon_arrow_right"
const ImageResource &iconBin();                // "icon_bin"
const ImageResource &iconCheck();              // "icon_check"
const ImageResource &iconCheckCircle();        // "icon_check_circle"
const ImageResource &iconChevronDown();        // "icon_chevron_down"
const ImageResource &iconClose();              // "icon_close"
const ImageResource &iconCopy();               // "icon_copy"
const ImageResource &iconDictionary();         // "icon_dictionary"
const ImageResource &iconFeedback();           // "icon_feedback"
const ImageResource &iconGlasses();            // "icon_glasses"
const ImageResource &iconIgnore();             // "icon_ignore"
const ImageResource &iconInfo();               // "icon_info"
const ImageResource &iconLeft();               // "icon_left"
const ImageResource &iconLogo();               // "icon_logo"
const ImageResource &iconLogout();             // "icon_logout"
const ImageResource &iconMore();               // "icon_more"
const ImageResource &iconParaphrase();         // "icon_paraphrase"
const ImageResource &iconParaphraserButton();  // "icon_paraphraser_button"
const ImageResource &iconQuit();               // "icon_quit"
const ImageResource &iconReload();             // "icon_reload"
const ImageResource &iconReplyToMailCircle();  // "icon_reply_to_mail_circle"
const ImageResource &iconRewriteCustom();      // "icon_rewrite_custom"
const ImageResource &iconRight();              // "icon_right"
const ImageResource &iconSettings();           // "icon_settings"
const ImageResource &iconSparkle();            // "icon_sparkle"
const ImageResource &iconStyleguide();         // "icon_styleguide"
const ImageResource &iconTickOutline();        // "icon_tick_outline"
const ImageResource &iconTranslate();          // "icon_translate"
const ImageResource &iconWidgetLogo();         // "icon_widget_logo"
const ImageResource &iconWritingAssistant();   // "icon_writing_assistant"

// Illustrations and the full logo
const ImageResource &illustrationAllGood();     // "illustration_all_good"
const ImageResource &illustrationBinoculars();  // "illustration_binoculars"
const ImageResource &logoFull();                // "logo_full"

// Paraphrasing modes
const ImageResource &pphrModeAcademic();   // "pphr_mode_academic"
const ImageResource &pphrModeCreative();   // "pphr_mode_creative"
const ImageResource &pphrModeExpand();     // "pphr_mode_expand"
const ImageResource &pphrModeFluency();    // "pphr_mode_fluency"
const ImageResource &pphrModeFormal();     // "pphr_mode_formal"
const ImageResource &pphrModeHumanizer();  // "pphr_mode_humanizer"
const ImageResource &pphrModeShorten();    // "pphr_mode_shorten"
const ImageResource &pphrModeSimple();     // "pphr_mode_simple"
const ImageResource &pphrModeStandard();   // "pphr_mode_standard"

// Welcome pictures
const ImageResource &onboardingHeader();  // "onboarding_header"
const ImageResource &welcomeAi();         // "welcome_ai"
const ImageResource &welcomeApps();       // "welcome_apps"
const ImageResource &welcomeCheck();      // "welcome_check"
const ImageResource &welcomeSecurity();   // "welcome_security"

// Every image symbol, in the order above.
QList<ImageResource> all();

// An image by its literal name: a platform symbol ("xmark", "bubble.right.fill") or a picture
// that a view loads by name ("Orthova", "menubar_icon_logo", "errorCount-3"). Each issue that
// draws one adds its file; until then it draws the placeholder.
ImageResource systemSymbol(const QString &name);

}  // namespace Orthova::Images
