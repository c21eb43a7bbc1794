#pragma once

// Signed update packages and a feed that LocalBackend serves, for the tests of the update
// client and of what drives it.

#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/Installation/DesktopUpdateClient.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Updates/UpdateClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An Ed25519 key pair made for the test.
class UpdateTestKey {
public:
    UpdateTestKey() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~UpdateTestKey() { EVP_PKEY_free(m_key); }
    UpdateTestKey(const UpdateTestKey &) = delete;
    UpdateTestKey &operator=(const UpdateTestKey &) = delete;

    QString publicKey() const {
        unsigned char *der = nullptr;
        const int length = i2d_PUBKEY(m_key, &der);
        const QString text = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(der), length).toBase64());
        OPENSSL_free(der);
        return text;
    }
    QByteArray sign(const QByteArray &message) const {
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key);
        QByteArray signature(64, '\0');
        std::size_t length = 64;
        EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(message.constData()), std::size_t(message.size()));
        EVP_MD_CTX_free(context);
        return signature;
    }

private:
    EVP_PKEY *m_key;
};

struct ArchiveEntry {
    QString name;
    mode_t type = AE_IFREG;
    QByteArray content = {};
    QString linkTarget = {};
};

inline QByteArray infoJson(const char *version, const char *build,
                           const QString &identifier = Platform::appBundleIdentifier()) {
    return QByteArray::fromStdString(nlohmann::json{
        {"CFBundleIdentifier", identifier.toStdString()},
        {"CFBundleName", "Orthova for Desktop"},
        {"CFBundleShortVersionString", version},
        {"CFBundleVersion", build}}.dump());
}

inline void writeTarball(const QString &path, const std::vector<ArchiveEntry> &entries) {
    struct archive *writer = archive_write_new();
    archive_write_add_filter_gzip(writer);
    archive_write_set_format_pax_restricted(writer);
    ASSERT_EQ(archive_write_open_filename(writer, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const ArchiveEntry &item : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.toUtf8().constData());
        archive_entry_set_filetype(entry, item.type);
        archive_entry_set_perm(entry, item.type == AE_IFDIR ? 0755 : 0644);
        if (item.type == AE_IFLNK)
            archive_entry_set_symlink(entry, item.linkTarget.toUtf8().constData());
        if (item.type == AE_IFREG)
            archive_entry_set_size(entry, item.content.size());
        archive_write_header(writer, entry);
        if (item.type == AE_IFREG)
            archive_write_data(writer, item.content.constData(), std::size_t(item.content.size()));
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

inline std::vector<ArchiveEntry> bundleEntries(const char *version = "9.9.9", const char *build = "5") {
    return {{QStringLiteral("Orthova for Desktop/"), AE_IFDIR},
            {QStringLiteral("Orthova for Desktop/Info.json"), AE_IFREG, infoJson(version, build)},
            {QStringLiteral("Orthova for Desktop/orthova"), AE_IFREG, "#!/bin/sh\n"},
            {QStringLiteral("Orthova for Desktop/Resources/"), AE_IFDIR},
            {QStringLiteral("Orthova for Desktop/Resources/icon"), AE_IFLNK, {}, QStringLiteral("../orthova")}};
}

inline QByteArray readUpdateFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UpdateFeedFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(installPath()));
        ASSERT_TRUE(QDir().mkpath(updatesFolder()));
        QFile info(installPath() + QStringLiteral("/Info.json"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(infoJson("1.0", "1"));
    }

    QString installPath() const { return root.filePath(QStringLiteral("Applications/Orthova for Desktop")); }
    QString updatesFolder() const { return root.filePath(QStringLiteral("updates")); }
    QString stagedPath(const char *build = "5") const {
        return root.filePath(QStringLiteral("Applications/.Orthova for Desktop.update-%1").arg(QLatin1String(build)));
    }

    // Packs entries, and lists the package in the feed signed by signer (the client's key by
    // default) as the item's fields say.
    nlohmann::json publish(const std::vector<ArchiveEntry> &entries, nlohmann::json item = nlohmann::json::object(),
                           const UpdateTestKey *signer = nullptr) {
        const QString name = QStringLiteral("package-%1.tar.gz").arg(++m_packages);
        const QString path = QDir(updatesFolder()).filePath(name);
        writeTarball(path, entries);
        const QByteArray bytes = readUpdateFile(path);
        Platform::UpdateItem signedItem;
        signedItem.sha256 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        signedItem.version = QString::fromStdString(item.value("version", "9.9.9"));
        signedItem.build = QString::fromStdString(item.value("build", "5"));
        if (item.contains("channel"))
            signedItem.channel = QString::fromStdString(item["channel"].get<std::string>());
        const QByteArray signature = (signer ? *signer : key).sign(signedItem.signedText());
        nlohmann::json published = {{"version", signedItem.version.toStdString()},
                                    {"build", signedItem.build.toStdString()},
                                    {"url", name.toStdString()},
                                    {"size", bytes.size()},
                                    {"sha256", signedItem.sha256.toStdString()},
                                    {"signature", signature.toBase64().toStdString()}};
        if (signedItem.channel)
            published["channel"] = signedItem.channel->toStdString();
        m_feed["items"].push_back(published);
        return published;
    }
    nlohmann::json m_feedForTest() const { return m_feed; }
    // Replaces the feed, also while the server runs: it reads the file at every request.
    void setFeed(nlohmann::json feed) {
        m_feed = std::move(feed);
        writeFeed();
    }
    void writeFeed() {
        QFile feed(QDir(updatesFolder()).filePath(QStringLiteral("feed.json")));
        ASSERT_TRUE(feed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        feed.write(QByteArray::fromStdString(m_feed.dump()));
    }

    // Serves the published feed.
    void startServer() {
        writeFeed();
        server = std::make_unique<LocalBackend::LocalBackendServer>(LocalBackend::LocalBackendServer::Options{
            0,
            root.filePath(QStringLiteral("data")),
            {{"grammar", {{"enabled", false}}}, {"updates", {{"folder", updatesFolder().toStdString()}}}}});
        ASSERT_TRUE(server->start());
    }
    // A running 1.0 (1) installed at installPath(), served by the server.
    Platform::UpdateClientEnvironment environment() {
        Platform::UpdateClientEnvironment environment;
        environment.feedURL = server->baseURL().resolved(QUrl(QStringLiteral("updates/feed.json")));
        environment.publicKey = key.publicKey();
        environment.runningVersion = QStringLiteral("1.0");
        environment.runningBuild = QStringLiteral("1");
        environment.installPath = installPath();
        environment.executableName = QStringLiteral("orthova");
        environment.downloadFolder = root.filePath(QStringLiteral("cache/Orthova/Updates"));
        environment.stagedCopyCheck = &Orthova::stagedBundleCheck;
        environment.isWritable = [this](const QString &) { return writable; };
        environment.folderOperations = folderOperations;
        environment.launch = [this](const QString &program, const QStringList &arguments) -> Platform::Result<qint64> {
            launched << program + u' ' + arguments.join(u' ');
            return qint64(4242);
        };
        environment.exitProcess = [this](int status) { exits.push_back(status); };
        environment.processID = 77;
        return environment;
    }
    bool nothingLeftBehind() const {
        return !QFileInfo::exists(stagedPath()) &&
               QDir(root.filePath(QStringLiteral("cache/Orthova/Updates"))).isEmpty(QDir::Files | QDir::NoDotAndDotDot);
    }

    QTemporaryDir root;
    UpdateTestKey key;
    Platform::FolderOperations folderOperations = Platform::FolderOperations::real();
    bool writable = true;
    QStringList launched;
    std::vector<int> exits;
    std::unique_ptr<LocalBackend::LocalBackendServer> server;

private:
    nlohmann::json m_feed = {{"items", nlohmann::json::array()}};
    int m_packages = 0;
};
