// Verifying and unpacking an update package of 100 MB in the background, and how long the main
// thread's event loop stalls meanwhile.
#include "Platform/Tasks/Background.h"
#include "Platform/Updates/UpdateArchive.h"
#include "Platform/Updates/UpdateSignature.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>

using namespace Platform;

namespace {

constexpr qint64 packageBytes = 100LL * 1024 * 1024;

struct BenchPackage {
    QTemporaryDir folder;
    QString path;
    QString digest;
    QString publicKey;
    QByteArray message;
    QByteArray signature;
};

// Incompressible content, so that the package is as large as what it holds.
void writeBenchPackage(const QString &path) {
    struct archive *writer = archive_write_new();
    archive_write_add_filter_gzip(writer);
    archive_write_set_format_pax_restricted(writer);
    archive_write_open_filename(writer, QFile::encodeName(path).constData());
    archive_entry *entry = archive_entry_new();
    archive_entry_set_pathname(entry, "Orthova for Desktop/payload");
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, packageBytes);
    archive_write_header(writer, entry);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 written = 0; written < packageBytes; written += block.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        archive_write_data(writer, block.constData(), std::size_t(block.size()));
    }
    archive_entry_free(entry);
    archive_write_close(writer);
    archive_write_free(writer);
}

const BenchPackage &benchPackage() {
    static BenchPackage *package = [] {
        auto *made = new BenchPackage;
        made->path = made->folder.filePath(QStringLiteral("package.tar.gz"));
        writeBenchPackage(made->path);
        made->digest = *sha256OfFile(made->path);
        made->message = (made->digest + QStringLiteral(" 9.9.9 5 release")).toUtf8();
        EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        unsigned char *der = nullptr;
        const int length = i2d_PUBKEY(key, &der);
        made->publicKey = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(der), length).toBase64());
        OPENSSL_free(der);
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
        made->signature.resize(64);
        std::size_t signatureLength = 64;
        EVP_DigestSign(context, reinterpret_cast<unsigned char *>(made->signature.data()), &signatureLength,
                       reinterpret_cast<const unsigned char *>(made->message.constData()),
                       std::size_t(made->message.size()));
        EVP_MD_CTX_free(context);
        EVP_PKEY_free(key);
        return made;
    }();
    return *package;
}

// What the update client does with a downloaded package, off the main thread.
QCoro::Task<bool> verifyAndUnpack(const BenchPackage &package, QString staged) {
    auto work = [&package, staged] {
        const Result<QString> digest = sha256OfFile(package.path);
        return digest && *digest == package.digest &&
               isValidUpdateSignature(package.publicKey, package.message, package.signature) &&
               unpackUpdateArchive(package.path, staged).hasValue();
    };
    co_return co_await runInBackground(std::move(work));
}

void BM_VerifyAndUnpack100MB(benchmark::State &state) {
    const BenchPackage &package = benchPackage();
    double longestStall = 0;
    for (auto _ : state) {
        QTemporaryDir target;
        const QString staged = target.filePath(QStringLiteral("staged"));
        bool finished = false;
        bool succeeded = false;
        auto task = verifyAndUnpack(package, staged).then([&](bool ok) {
            succeeded = ok;
            finished = true;
        });
        // The main thread keeps turning its event loop; a turn that took long is a stall.
        auto last = std::chrono::steady_clock::now();
        while (!finished) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const auto now = std::chrono::steady_clock::now();
            longestStall = std::max(longestStall, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        if (!succeeded)
            state.SkipWithError("the package did not verify and unpack");
    }
    state.counters["longest_main_stall_ms"] = longestStall;
    state.SetBytesProcessed(state.iterations() * packageBytes);
}
BENCHMARK(BM_VerifyAndUnpack100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
