#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

class QMimeData;

namespace Platform {

// One item of the clipboard: each of its types (MIME types) with that type's data.
struct PasteboardItem {
    QList<std::pair<QString, QByteArray>> dataByType;

    // The data under a type (a MIME type, or a name of pasteboardTypeMimeType's table); nothing
    // when the item has none.
    std::optional<QByteArray> data(const QString &type) const;

    friend bool operator==(const PasteboardItem &, const PasteboardItem &) = default;
};

// The MIME type that programs on this desktop write for a pasteboard type known by its name on
// other systems: "org.chromium.source-url" (the page a browser copied from) and
// "com.apple.WebKit.custom-pasteboard-data" (a web engine's own data). Any other type is taken
// as a MIME type already.
QString pasteboardTypeMimeType(const QString &type);

// The general clipboard (or the X11 selection), with the change count that Qt lacks: it rises by one on every change,
// whether another program or this one made it. Main thread. Never log its contents.
class Pasteboard : public QObject {
    Q_OBJECT

public:
    static Pasteboard &general();
    // The X11 PRIMARY selection: the text the user last selected in any program. One item at most.
    static Pasteboard &selection();

    qint64 changeCount() const { return m_changeCount; }

    // The text as Qt converts it from the clipboard's text types; empty when there is none.
    QString text() const;
    // A copy of every item with each of its types that holds data; empty for an empty clipboard.
    QList<PasteboardItem> copiedItems() const;
    // Replaces the contents (with nothing for no items); returns the new change count.
    qint64 writeItems(const QList<PasteboardItem> &items);
    // Replaces the contents with the text under one type (a MIME type); returns the new change
    // count.
    qint64 setString(const QString &text, const QString &type = QStringLiteral("text/plain"));

Q_SIGNALS:
    // Someone other than this object read the data of this program's write with that change
    // count: on X11, another program that asked for the selection, which Qt hands over from
    // this thread.
    void handedOut(qint64 changeCount);

private:
    explicit Pasteboard(QClipboard::Mode mode);
    // Data for the next write, which tells of its reads.
    QMimeData *newData();
    // Takes ownership of data.
    qint64 write(QMimeData *data);

    QClipboard::Mode m_mode;
    qint64 m_changeCount = 0;
    bool m_isWriting = false;
    mutable bool m_isReading = false;
};

}  // namespace Platform
