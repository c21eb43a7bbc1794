#pragma once

#include "Orthova_for_Desktop/AITools/HorizontalSelectorMenu.h"
#include "Orthova_for_Desktop/AITools/TranslationCardState.h"

#include <QWidget>

#include <functional>

namespace Orthova {

class ActionFooter;
class ToolCardContentView;
class ToolCardFooterSlot;

template <>
struct HorizontalSelectorMenuItem<TranslationLanguage> {
    static QString id(const TranslationLanguage &language) { return language.identifier(); }
    static QString title(const TranslationLanguage &language) { return translationLanguageTitle(language); }
};

// The translation card: the language selector (hidden for an unsupported language), the
// translation or status, and Back / Copy / Apply.
class CoreToolsTranslationCardView : public QWidget {
    Q_OBJECT

public:
    static constexpr int headerHeight = 32;

    CoreToolsTranslationCardView(TranslationCardState &cardState, std::function<void()> actionBack,
                                 QWidget *parent = nullptr);

    TranslationCardState &cardState() const { return m_cardState; }
    HorizontalSelectorMenu<TranslationLanguage> &header() const { return *m_header; }
    ToolCardContentView &content() const { return *m_content; }
    ActionFooter &footer() const;

private:
    TranslationCardState &m_cardState;
    HorizontalSelectorMenu<TranslationLanguage> *m_header;
    ToolCardContentView *m_content;
    ToolCardFooterSlot *m_footerSlot;
};

}  // namespace Orthova
