#include "Platform/Pasteboard/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>

#include <functional>

namespace Platform {

std::optional<QByteArray> PasteboardItem::data(const QString &type) const {
    const QString mimeType = pasteboardTypeMimeType(type);
    for (const auto &[itemType, bytes] : dataByType)
        if (itemType == mimeType)
            return bytes;
    return std::nullopt;
}

QString pasteboardTypeMimeType(const QString &type) {
    // Chromium-based browsers and WebKitGTK, as they write them under X11.
    static const QHash<QString, QString> table{
        {QStringLiteral("org.chromium.source-url"), QStringLiteral("chromium/x-source-url")},
        {QStringLiteral("com.apple.WebKit.custom-pasteboard-data"),
         QStringLiteral("org.webkitgtk.WebKit.custom-pasteboard-data")},
    };
    return table.value(type, type);
}

namespace {
// Data of one of our writes that tells whenever it is read.
class PasteboardData final : public QMimeData {
public:
    explicit PasteboardData(std::function<void()> onRead) : m_onRead(std::move(onRead)) {}

protected:
    QVariant retrieveData(const QString &type, QMetaType preferredType) const override {
        m_onRead();
        return QMimeData::retrieveData(type, preferredType);
    }

private:
    std::function<void()> m_onRead;
};
}  // namespace

Pasteboard &Pasteboard::general() {
    static Pasteboard *instance = new Pasteboard(QClipboard::Clipboard);
    return *instance;
}

Pasteboard &Pasteboard::selection() {
    static Pasteboard *instance = new Pasteboard(QClipboard::Selection);
    return *instance;
}

Pasteboard::Pasteboard(QClipboard::Mode mode) : m_mode(mode) {
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode changed) {
        // Our own write counts once, in write().
        if (changed == m_mode && !m_isWriting)
            ++m_changeCount;
    });
}

QString Pasteboard::text() const {
    // Our own read of our own write is no hand-over to another program.
    const QScopedValueRollback reading(m_isReading, true);
    return QGuiApplication::clipboard()->text(m_mode);
}

QList<PasteboardItem> Pasteboard::copiedItems() const {
    const QScopedValueRollback reading(m_isReading, true);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(m_mode);
    if (!data)
        return {};
    PasteboardItem item;
    for (const QString &type : data->formats()) {
        const QByteArray bytes = data->data(type);
        if (!bytes.isEmpty())
            item.dataByType.append({type, bytes});
    }
    if (item.dataByType.isEmpty())
        return {};
    return {item};
}

qint64 Pasteboard::writeItems(const QList<PasteboardItem> &items) {
    // The clipboard holds one item; a second one has nowhere to go.
    QMimeData *data = newData();
    if (!items.isEmpty()) {
        for (const auto &[type, bytes] : items.first().dataByType)
            data->setData(type, bytes);
    }
    return write(data);
}

qint64 Pasteboard::setString(const QString &text, const QString &type) {
    QMimeData *data = newData();
    data->setData(type, text.toUtf8());
    return write(data);
}

QMimeData *Pasteboard::newData() {
    return new PasteboardData([self = QPointer(this), count = m_changeCount + 1] {
        if (self && !self->m_isReading && !self->m_isWriting)
            Q_EMIT self->handedOut(count);
    });
}

qint64 Pasteboard::write(QMimeData *data) {
    m_isWriting = true;
    QGuiApplication::clipboard()->setMimeData(data, m_mode);
    m_isWriting = false;
    return ++m_changeCount;
}

}  // namespace Platform

#include "moc_Pasteboard.cpp"
