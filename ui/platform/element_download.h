#pragma once
// Downloads element sources one after the other with Qt Network and reads
// each into a SourceResult. HTTPS certificates are checked as Qt does by
// default; redirects are followed unless they lead from HTTPS to HTTP. A
// source fails when it does not arrive whole within the time limit, stays
// silent too long, comes more slowly than the least rate, or is larger than
// the size limit; no more than that limit is ever held of it. What arrives
// is only ever read as element data, or as what a reader set for the
// downloader takes (a transmitter list).
#include <QByteArray>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/element_update.h"

class QNetworkReply;

namespace orbilo {

struct DownloadLimits {
    int timeoutMs = 300000;              // a whole source, from the request to its last byte
    int silenceMs = 30000;               // the longest time without data (at most timeoutMs)
    qint64 minBytesPerSecond = 1024;     // the least average rate, once silenceMs have passed
    qint64 maxBytes = qint64{64} << 20;  // 64 MiB
};

class ElementDownloader : public QObject {
    Q_OBJECT
public:
    explicit ElementDownloader(DownloadLimits limits = {}, QObject* parent = nullptr);
    ~ElementDownloader() override;

    // How a source that arrived whole is read; element data unless set.
    using SourceReader = std::function<SourceResult(std::string url, std::string_view data)>;
    void setReader(SourceReader reader) { reader_ = std::move(reader); }

    // Starts with the first source; finished() follows the last.
    void start(const std::vector<std::string>& urls);
    // Stops the download under way; it and the sources after it fail as
    // "cancelled", and finished() follows at once.
    void cancel();
    bool running() const { return running_; }
    // One per source, in order, once finished() has been sent.
    const std::vector<SourceResult>& results() const { return results_; }
    // The most bytes the received data took in memory so far.
    qint64 largestBodyCapacity() const { return largestCapacity_; }

signals:
    void sourceStarted(int index, const QString& url);
    void finished();

private:
    void startNext();
    void onReadyRead();
    void onFinished();
    void checkProgress();
    void failWith(const std::string& reason);
    void finishSource(SourceResult result);
    void endReply();

    DownloadLimits limits_;
    SourceReader reader_;
    QNetworkAccessManager manager_;
    std::vector<std::string> urls_;
    std::vector<SourceResult> results_;
    QNetworkReply* reply_ = nullptr;
    QByteArray body_;
    qint64 largestCapacity_ = 0;
    std::string failure_;         // why the source under way was stopped
    QTimer watch_;                // the time limit, the silence and the rate, checked now and then
    QElapsedTimer sinceStart_, sinceData_;
    bool cancelled_ = false;
    bool running_ = false;
};

}  // namespace orbilo
