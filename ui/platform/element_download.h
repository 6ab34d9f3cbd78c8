#pragma once
// Downloads element sources one after the other with Qt Network and reads
// each into a SourceResult. HTTPS certificates are checked as Qt does by
// default; redirects are followed unless they lead from HTTPS to HTTP; a
// source that sends nothing for the timeout, or more than the size limit,
// fails. What arrives is only ever read as element data.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <string>
#include <vector>

#include "store/element_update.h"

class QNetworkReply;

namespace orbilo {

struct DownloadLimits {
    int timeoutMs = 30000;                 // without any data arriving
    qint64 maxBytes = qint64{64} << 20;    // 64 MiB
};

class ElementDownloader : public QObject {
    Q_OBJECT
public:
    explicit ElementDownloader(DownloadLimits limits = {}, QObject* parent = nullptr);
    ~ElementDownloader() override;

    // Starts with the first source; finished() follows the last.
    void start(const std::vector<std::string>& urls);
    // Stops the download under way; it and the sources after it fail as
    // "cancelled", and finished() follows at once.
    void cancel();
    bool running() const { return running_; }
    // One per source, in order, once finished() has been sent.
    const std::vector<SourceResult>& results() const { return results_; }

signals:
    void sourceStarted(int index, const QString& url);
    void finished();

private:
    void startNext();
    void onReadyRead();
    void onFinished();
    void finishSource(SourceResult result);
    void endReply();

    DownloadLimits limits_;
    QNetworkAccessManager manager_;
    std::vector<std::string> urls_;
    std::vector<SourceResult> results_;
    QNetworkReply* reply_ = nullptr;
    QByteArray body_;
    bool tooLarge_ = false;
    bool cancelled_ = false;
    bool running_ = false;
};

}  // namespace orbilo
