#pragma once

#include <QTextEdit>

namespace Orthova {

// A text view that never takes a click, drag, scroll or hover: they reach the widget beneath.
class StaticTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit StaticTextView(QWidget *parent = nullptr);
};

}  // namespace Orthova
