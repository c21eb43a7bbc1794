#include "Orthova_for_Desktop/UIKit/StaticTextView.h"

namespace Orthova {

StaticTextView::StaticTextView(QWidget *parent) : QTextEdit(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace Orthova

#include "moc_StaticTextView.cpp"
