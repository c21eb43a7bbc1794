#pragma once

namespace Orthova {

// What the tools menu shows for the proposal card's sentences, before any menu is drawn.
namespace CoreToolsMenuRows {

// The available style, punctuation, grammar and other proposals in the combined sentence.
int proposalCountInSelection();
// More than one sentence in the AI-tools content.
bool selectionHasSeveralSentences();
// Humanize, paraphrase and translate, plus the grammar fix when a tool is available and
// there is something to fix.
int rowCount();

}  // namespace CoreToolsMenuRows

}  // namespace Orthova
