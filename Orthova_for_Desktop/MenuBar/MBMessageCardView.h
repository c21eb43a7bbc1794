#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace Orthova {

// The popover's notice: a message in a box coloured by its type, and optionally one control
// below it. Main thread.
class MBMessageCardView : public QWidget {
public:
    enum class MessageCardBoxType {
        success,
        error,
        info,
        warning,
    };
    // Asset colour names.
    static QString backgroundColor(MessageCardBoxType type);
    static QString textColor(MessageCardBoxType type);

    // description: already localized. content: shown under it, taken as a child; may be null.
    MBMessageCardView(MessageCardBoxType type, const QString &description, QWidget *content = nullptr,
                      QWidget *parent = nullptr);

    QLabel *descriptionLabel() const { return m_description; }

private:
    QLabel *m_description = nullptr;
};

}  // namespace Orthova
