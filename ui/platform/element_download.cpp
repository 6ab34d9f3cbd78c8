/*
 * Fetches a list of sources one at a time and collects one result for each. startNext sends a
 * request, onReadyRead gathers the body, a timer runs checkProgress, and onFinished turns the
 * outcome into a result that finishSource stores before calling startNext again. The number of
 * results stored is also the index of the source under way, so each source must add exactly one.
 * failWith stops one source, with its reason kept in failure_, while cancel ends the whole run.
 */
#include "ui/platform/element_download.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>

#include "store/element_sources.h"

namespace orbilo {

namespace {

constexpr int kMaxRedirects = 10;
// The data is read in pieces of this size; the toolkit keeps no more than a
// few of them waiting.
constexpr qint64 kPiece = 64 * 1024;
// A time or rate limit may be noticed about this much late.
constexpr int kWatchMs = 100;

// The shift drops any remainder: 67108864 bytes give "64 MiB", and one byte less gives "63 MiB".
std::string megabytes(qint64 bytes) { return std::to_string(bytes >> 20) + " MiB"; }

std::string seconds(qint64 ms) {
    QString text = QString::number(static_cast<double>(ms) / 1000.0, 'g', 3);
    return text.toStdString() + " s";
}

// Whole multiples of 1024 are shown in KiB: 2048 gives "2 KiB/s", but 1500 stays "1500 bytes/s".
std::string rate(qint64 bytesPerSecond) {
    if (bytesPerSecond % 1024 == 0) return std::to_string(bytesPerSecond / 1024) + " KiB/s";
    return std::to_string(bytesPerSecond) + " bytes/s";
}

// Why a reply ended in error: the toolkit's text, or what it leaves out.
std::string errorReason(QNetworkReply& reply) {
    const QString text = reply.errorString();
    // A reply whose compressed body unpacks to far more than was sent is
    // stopped by the toolkit without saying why.
    if (text.trimmed().endsWith(':') && !reply.rawHeader("Content-Encoding").isEmpty())
        return "its compressed data unpacks to far more than was sent (" +
               reply.rawHeader("Content-Encoding").toStdString() + "), refused as a decompression bomb";
    if (text.trimmed().isEmpty()) return "the transfer failed (network error " + std::to_string(reply.error()) + ")";
    return text.toStdString();
}

}  // namespace

ElementDownloader::ElementDownloader(DownloadLimits limits, QObject* parent) : QObject(parent), limits_(limits) {
    manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // Keeps silenceMs within timeoutMs, as the messages chosen in checkProgress assume.
    limits_.silenceMs = std::min(limits_.silenceMs, limits_.timeoutMs);
    watch_.setInterval(kWatchMs);
    connect(&watch_, &QTimer::timeout, this, &ElementDownloader::checkProgress);
}

// endReply disconnects the reply before aborting it, so onFinished is not called on an object
// being destroyed.
ElementDownloader::~ElementDownloader() { endReply(); }

void ElementDownloader::start(const std::vector<std::string>& urls) {
    // A run still under way is dropped without its finished() signal. With an empty list, or when
    // no source passes its check, the new run's finished() is sent before start returns.
    endReply();
    urls_ = urls;
    results_.clear();
    cancelled_ = false;
    running_ = true;
    startNext();
}

void ElementDownloader::cancel() {
    // Without a run there is nothing to report, so finished() is not sent a second time.
    if (!running_) return;
    cancelled_ = true;
    endReply();
    while (results_.size() < urls_.size()) results_.push_back(failedSource(urls_[results_.size()], "cancelled"));
    running_ = false;
    emit finished();
}

void ElementDownloader::startNext() {
    while (running_ && results_.size() < urls_.size()) {
        const std::string& url = urls_[results_.size()];
        emit sourceStarted(static_cast<int>(results_.size()), QString::fromStdString(url));
        if (!running_) return;  // cancelled from the signal
        if (const std::string problem = elementSourceProblem(url); !problem.empty()) {
            results_.push_back(failedSource(url, problem));
            // A refused source still has its result stored, which moves the loop on to the next
            // address without a request.
            continue;
        }
        QNetworkRequest request(QUrl(QString::fromStdString(url)));
        request.setMaximumRedirectsAllowed(kMaxRedirects);
        body_.clear();
        failure_.clear();
        reply_ = manager_.get(request);
        // At most 256 KiB wait inside the reply; beyond that Qt stops reading from the network
        // until onReadyRead takes some.
        reply_->setReadBufferSize(4 * kPiece);
        connect(reply_, &QNetworkReply::readyRead, this, &ElementDownloader::onReadyRead);
        connect(reply_, &QNetworkReply::finished, this, &ElementDownloader::onFinished);
        // A declared length above the limit stops the source before its body is read. A missing or
        // understated length is caught by the count in onReadyRead.
        connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
            const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > limits_.maxBytes)
                failWith("larger than " + megabytes(limits_.maxBytes));
        });
        sinceStart_.start();
        // Silence is counted from the request on, so a server that never answers runs into
        // silenceMs as well.
        sinceData_.start();
        watch_.start();
        return;
    }
    if (running_) {
        running_ = false;
        emit finished();
    }
}

void ElementDownloader::onReadyRead() {
    // Data still arriving after a failure is ignored, so the body that failWith dropped does not
    // grow again.
    if (!reply_ || !failure_.empty() || !reply_->isOpen()) return;
    char piece[kPiece];
    for (qint64 got; (got = reply_->read(piece, sizeof piece)) > 0;) {
        sinceData_.start();
        // Checked before appending, so the piece that would cross the limit is never stored; a
        // body of exactly maxBytes is accepted.
        if (body_.size() + got > limits_.maxBytes) {
            failWith("larger than " + megabytes(limits_.maxBytes));
            // failWith may already have led through onFinished to the next source, so this loop
            // must not go on reading.
            return;
        }
        // Grown by doubling, but never past the limit and a piece.
        if (body_.size() + got > body_.capacity())
            body_.reserve(std::min(std::max(2 * body_.capacity(), body_.size() + got), limits_.maxBytes + kPiece));
        body_.append(piece, got);
        largestCapacity_ = std::max(largestCapacity_, static_cast<qint64>(body_.capacity()));
    }
}

void ElementDownloader::checkProgress() {
    if (!reply_ || !failure_.empty()) return;
    const qint64 elapsed = sinceStart_.elapsed();
    const qint64 received = body_.size();
    // Nothing received yet gets its own message. It names the whole time limit if that has passed,
    // otherwise the shorter silence limit.
    if (received == 0 && (elapsed >= limits_.timeoutMs || sinceData_.elapsed() >= limits_.silenceMs)) {
        failWith("no answer within " + seconds(elapsed >= limits_.timeoutMs ? limits_.timeoutMs : limits_.silenceMs));
    } else if (elapsed >= limits_.timeoutMs) {
        failWith("not complete within " + seconds(limits_.timeoutMs));
    } else if (sinceData_.elapsed() >= limits_.silenceMs) {
        failWith("no data for " + seconds(limits_.silenceMs));
    } else if (elapsed >= limits_.silenceMs && received * 1000 < limits_.minBytesPerSecond * elapsed) {
        // The rate is the average since the request, compared without division. With the defaults,
        // 40 s after the request at least 40960 bytes are needed, as 40960 * 1000 equals 1024 *
        // 40000.
        failWith("slower than " + rate(limits_.minBytesPerSecond));
    }
}

// Stops the source under way; onFinished follows with the reason.
void ElementDownloader::failWith(const std::string& reason) {
    // The first reason is kept; a later one for the same source is dropped.
    if (!failure_.empty()) return;
    failure_ = reason;
    body_ = QByteArray();
    watch_.stop();
    // Must come last: abort can send finished() at once, and onFinished then reads failure_ and
    // may start the next source, whose body and timer would be disturbed by steps placed after it.
    reply_->abort();
}

void ElementDownloader::onFinished() {
    if (!reply_ || cancelled_) return;
    watch_.stop();
    // The reply can finish with data still in its buffer. If this last read crosses the size
    // limit, it sets failure_, which is tested below.
    if (failure_.empty()) onReadyRead();  // what is left
    const std::string& url = urls_[results_.size()];
    const QNetworkReply::NetworkError error = reply_->error();
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    SourceResult result;
    // The order matters. A stopped source also carries Qt's error for an aborted transfer, and a
    // 404 carries a network error too, so the more telling reason is tested first.
    if (!failure_.empty()) {
        result = failedSource(url, failure_);
    } else if (status >= 400) {
        result = failedSource(url, "HTTP error " + std::to_string(status) +
                                       (reason.isEmpty() ? std::string() : " " + reason.toStdString()));
    } else if (error != QNetworkReply::NoError) {
        result = failedSource(url, errorReason(*reply_));
    } else {
        // The view points into body_, so body_ is released after the reader has returned.
        const std::string_view data(body_.constData(), static_cast<size_t>(body_.size()));
        result = reader_ ? reader_(url, data) : readSourceElements(url, data);
    }
    body_ = QByteArray();
    finishSource(std::move(result));
}

void ElementDownloader::finishSource(SourceResult result) {
    // The old reply is let go before the result is stored, because startNext sets reply_ and the
    // watch timer anew for the next source.
    endReply();
    results_.push_back(std::move(result));
    startNext();
}

void ElementDownloader::endReply() {
    watch_.stop();
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    // Cleared and disconnected before the abort, so the finished() that abort may send does not
    // reach onFinished and store a second result.
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    // Deletion waits for the event loop, since this can run inside a signal sent by the same
    // reply.
    reply->deleteLater();
}

}  // namespace orbilo
