#pragma once

#include "Orthova_for_Desktop/AITools/ToolBoxErrorView.h"

namespace Orthova {

// The rate-limit notice of the tool cards and the sidebar; records "show_too_many_reqeust"
// each time it comes on screen.
class TooManyRequestsView : public ToolBoxErrorView {
    Q_OBJECT

public:
    explicit TooManyRequestsView(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace Orthova
