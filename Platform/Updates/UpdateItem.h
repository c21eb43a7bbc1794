#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace Platform {

// One offered package of an update feed.
struct UpdateItem {
    // Dotted numbers, "1.2.3".
    QString version;
    // The build number, digits only.
    QString build;
    // Nothing: the release channel.
    std::optional<QString> channel;
    // Where the package is, resolved against the feed's address.
    QUrl url;
    qint64 size = 0;
    // Lower-case hexadecimal SHA-256 of the package.
    QString sha256;
    // The Ed25519 signature over signedText().
    QByteArray signature;

    QString displayVersionString() const { return version; }
    // "<sha256> <version> <build> <channel or release>": what the signature covers, so that a
    // signed package cannot be offered as another version or on another channel.
    QByteArray signedText() const;

    friend bool operator==(const UpdateItem &, const UpdateItem &) = default;
};

// Compares versions number by number (missing numbers are 0), then builds: negative, zero or
// positive as a is older than, equal to or newer than b.
int compareUpdateVersions(const UpdateItem &a, const QString &version, const QString &build);

// Strict decoding of a feed, {"items":[{"version","build","channel"?,"url","size","sha256",
// "signature"}]}, with item addresses resolved against feedURL. Throws DecodingError.
std::vector<UpdateItem> decodeUpdateFeed(const QByteArray &body, const QUrl &feedURL);

// The newest item on the release channel or one of allowedChannels that is strictly newer
// than the running version and build.
std::optional<UpdateItem> newestOffer(const std::vector<UpdateItem> &items, const QString &runningVersion,
                                      const QString &runningBuild, const QStringList &allowedChannels);

}  // namespace Platform
