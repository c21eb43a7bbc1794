#include "Orthova_for_Desktop/Assets/ImageSymbols.h"

#include "Orthova_for_Desktop/Assets/ResourceBundle.h"

// One accessor per symbol: a function-local static, made once under the compiler's guard.
#define ORTHOVA_SYMBOL(function, assetName)                                             \
    const ImageResource &function() {                                                   \
        static const ImageResource symbol{QStringLiteral(assetName), resourceBundle()}; \
        return symbol;                                                                  \
    }

namespace Orthova::Images {

ORTHOVA_SYMBOL(messages, "Messages")
ORTHOVA_SYMBOL(pages, "Pages")
ORTHOVA_SYMBOL(slack, "Slack")
ORTHOVA_SYMBOL(whatsApp, "WhatsApp")
ORTHOVA_SYMBOL(word, "Word")
ORTHOVA_SYMBOL(tavrin, "Tavrin")
ORTHOVA_SYMBOL(iconAccount, "icon_account")
ORTHOVA_SYMBOL(iconAiChat, "icon_ai_chat")
ORTHOVA_SYMBOL(iconAiSparkles, "icon_ai_sparkles")
ORTHOVA_SYMBOL(iconArrowLeft, "icon_arrow_left")
ORTHOVA_SYMBOL(iconArrowRight, "icon_arrow_right")
ORTHOVA_SYMBOL(iconBin, "icon_bin")
ORTHOVA_SYMBOL(iconCheck, "icon_check")
ORTHOVA_SYMBOL(iconCheckCircle, "icon_check_circle")
ORTHOVA_SYMBOL(iconChevronDown, "icon_chevron_down")
ORTHOVA_SYMBOL(iconClose, "icon_close")
ORTHOVA_SYMBOL(iconCopy, "icon_copy")
ORTHOVA_SYMBOL(iconDictionary, "icon_dictionary")
ORTHOVA_SYMBOL(iconFeedback, "icon_feedback")
ORTHOVA_SYMBOL(iconGlasses, "icon_glasses")
ORTHOVA_SYMBOL(iconIgnore, "icon_ignore")
ORTHOVA_SYMBOL(iconInfo, "icon_info")
ORTHOVA_SYMBOL(iconLeft, "icon_left")
ORTHOVA_SYMBOL(iconLogo, "icon_logo")
ORTHOVA_SYMBOL(iconLogout, "icon_logout")
ORTHOVA_SYMBOL(iconMore, "icon_more")
ORTHOVA_SYMBOL(iconParaphrase, "icon_paraphrase")
ORTHOVA_SYMBOL(iconParaphraserButton, "icon_paraphraser_button")
ORTHOVA_SYMBOL(iconQuit, "icon_quit")
ORTHOVA_SYMBOL(iconReload, "icon_reload")
ORTHOVA_SYMBOL(iconReplyToMailCircle, "icon_reply_to_mail_circle")
ORTHOVA_SYMBOL(iconRewriteCustom, "icon_rewrite_custom")
ORTHOVA_SYMBOL(iconRight, "icon_right")
ORTHOVA_SYMBOL(iconSettings, "icon_settings")
ORTHOVA_SYMBOL(iconSparkle, "icon_sparkle")
ORTHOVA_SYMBOL(iconStyleguide, "icon_styleguide")
ORTHOVA_SYMBOL(iconTickOutline, "icon_tick_outline")
ORTHOVA_SYMBOL(iconTranslate, "icon_translate")
ORTHOVA_SYMBOL(iconWidgetLogo, "icon_widget_logo")
ORTHOVA_SYMBOL(iconWritingAssistant, "icon_writing_assistant")
ORTHOVA_SYMBOL(illustrationAllGood, "illustration_all_good")
ORTHOVA_SYMBOL(illustrationBinoculars, "illustration_binoculars")
ORTHOVA_SYMBOL(logoFull, "logo_full")
ORTHOVA_SYMBOL(pphrModeAcademic, "pphr_mode_academic")
ORTHOVA_SYMBOL(pphrModeCreative, "pphr_mode_creative")
ORTHOVA_SYMBOL(pphrModeExpand, "pphr_mode_expand")
ORTHOVA_SYMBOL(pphrModeFluency, "pphr_mode_fluency")
ORTHOVA_SYMBOL(pphrModeFormal, "pphr_mode_formal")
ORTHOVA_SYMBOL(pphrModeHumanizer, "pphr_mode_humanizer")
ORTHOVA_SYMBOL(pphrModeShorten, "pphr_mode_shorten")
ORTHOVA_SYMBOL(pphrModeSimple, "pphr_mode_simple")
ORTHOVA_SYMBOL(pphrModeStandard, "pphr_mode_standard")
ORTHOVA_SYMBOL(onboardingHeader, "onboarding_header")
ORTHOVA_SYMBOL(welcomeAi, "welcome_ai")
ORTHOVA_SYMBOL(welcomeApps, "welcome_apps")
ORTHOVA_SYMBOL(welcomeCheck, "welcome_check")
ORTHOVA_SYMBOL(welcomeSecurity, "welcome_security")

#undef ORTHOVA_SYMBOL

QList<ImageResource> all() {
    return {messages(),
            pages(),
            slack(),
            whatsApp(),
            word(),
            tavrin(),
            iconAccount(),
            iconAiChat(),
            iconAiSparkles(),
            iconArrowLeft(),
            iconArrowRight(),
            iconBin(),
            iconCheck(),
            iconCheckCircle(),
            iconChevronDown(),
            iconClose(),
            iconCopy(),
            iconDictionary(),
            iconFeedback(),
            iconGlasses(),
            iconIgnore(),
            iconInfo(),
            iconLeft(),
            iconLogo(),
            iconLogout(),
            iconMore(),
            iconParaphrase(),
            iconParaphraserButton(),
            iconQuit(),
            iconReload(),
            iconReplyToMailCircle(),
            iconRewriteCustom(),
            iconRight(),
            iconSettings(),
            iconSparkle(),
            iconStyleguide(),
            iconTickOutline(),
            iconTranslate(),
            iconWidgetLogo(),
            iconWritingAssistant(),
            illustrationAllGood(),
            illustrationBinoculars(),
            logoFull(),
            pphrModeAcademic(),
            pphrModeCreative(),
            pphrModeExpand(),
            pphrModeFluency(),
            pphrModeFormal(),
            pphrModeHumanizer(),
            pphrModeShorten(),
            pphrModeSimple(),
            pphrModeStandard(),
            onboardingHeader(),
            welcomeAi(),
            welcomeApps(),
            welcomeCheck(),
            welcomeSecurity()};
}

ImageResource systemSymbol(const QString &name) { return {name, resourceBundle()}; }

}  // namespace Orthova::Images
