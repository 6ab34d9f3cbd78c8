// Downloads of element sources against a loopback server: a source that
// does not arrive in time, stays silent or comes too slowly fails with its
// reason and without the toolkit's warnings; a decompression bomb is refused
// with its reason; no more than the size limit is ever held in memory.
#include "ui/platform/element_download.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QEventLoop>
#include <QtGlobal>
#include <string>
#include <vector>

#include "support/address_sanitizer.h"
#include "support/local_http_server.h"
#include "ui/shell/element_update_command.h"
#include "ui/support/shell_qt_app.h"

namespace orbilo {
namespace {

using test::HttpAnswer;

std::vector<std::string> toolkitMessages;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    toolkitMessages.push_back(text.toStdString());
}

HttpAnswer trickle(size_t bytes, int everyMs) {
    HttpAnswer a;
    a.kind = HttpAnswer::Kind::Trickle;
    a.body = std::string(bytes, 'x');
    a.trickleMs = everyMs;
    return a;
}

TEST(ElementDownloader, LateSilentAndSlowSourcesFailWithTheirReason) {
    test::qtApp();
    test::LocalHttpServer server;
    HttpAnswer silent;
    silent.kind = HttpAnswer::Kind::Silent;
    server.answer("/silent", silent);
    HttpAnswer stalls;  // a few bytes, then nothing
    stalls.kind = HttpAnswer::Kind::Declared;
    stalls.streamBytes = 1000;
    server.answer("/stalls", stalls);
    server.answer("/slow", trickle(400, 20));      // 50 bytes a second
    server.answer("/long", trickle(400, 5));       // 200 bytes a second, two seconds in all

    struct Case {
        const char* path;
        DownloadLimits limits;
        std::string reason;
    };
    const Case cases[] = {
        {"/silent", {3000, 300, 1, 1 << 20}, "no answer within 0.3 s"},
        {"/silent", {400, 30000, 1, 1 << 20}, "no answer within 0.4 s"},
        {"/stalls", {3000, 300, 1, 1 << 20}, "no data for 0.3 s"},
        {"/slow", {3000, 300, 1000, 1 << 20}, "slower than 1000 bytes/s"},
        {"/slow", {3000, 300, 2048, 1 << 20}, "slower than 2 KiB/s"},
        {"/long", {1000, 300, 1, 1 << 20}, "not complete within 1 s"},
    };
    qInstallMessageHandler(keepMessage);
    toolkitMessages.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (" " + c.reason));
        const std::vector<SourceResult> results = downloadElementSources({server.url(c.path)}, c.limits);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].error, c.reason);
    }
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(toolkitMessages, std::vector<std::string>{});
}

TEST(ElementDownloader, ADecompressionBombIsRefusedWithItsReason) {
    test::qtApp();
    test::LocalHttpServer server;
    HttpAnswer bomb;  // 24 MiB of zeros in some 24 KiB
    bomb.body = qCompress(QByteArray(24 << 20, '\0'), 9).mid(4).toStdString();  // without qCompress's length
    bomb.contentEncoding = "deflate";
    server.answer("/bomb", bomb);
    const std::vector<SourceResult> results = downloadElementSources({server.url("/bomb")}, {});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].error,
              "its compressed data unpacks to far more than was sent (deflate), refused as a decompression bomb");
}

long peakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ElementDownloader, HoldsNoMoreThanTheSizeLimit) {
    test::qtApp();
    test::LocalHttpServer server;
    HttpAnswer endless;
    endless.kind = HttpAnswer::Kind::Stream;
    endless.streamBytes = uint64_t{200} << 20;
    server.answer("/endless", endless);
    const DownloadLimits limits;
    const long before = peakMemoryKiB();
    ElementDownloader downloader(limits);
    QEventLoop loop;
    QObject::connect(&downloader, &ElementDownloader::finished, &loop, &QEventLoop::quit);
    downloader.start({server.url("/endless")});
    loop.exec();
    ASSERT_EQ(downloader.results().size(), 1u);
    EXPECT_EQ(downloader.results()[0].error, "larger than 64 MiB");
    EXPECT_LE(downloader.largestBodyCapacity(), limits.maxBytes + (64 << 10));
    // The limit and the toolkit's few pieces, not a multiple of the limit.
    if (!test::kUnderAddressSanitizer) {
        EXPECT_LT(peakMemoryKiB() - before, (limits.maxBytes >> 10) + (24 << 10));
    }
}

}  // namespace
}  // namespace orbilo
