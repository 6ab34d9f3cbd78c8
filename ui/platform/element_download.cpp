#include "ui/platform/element_download.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "store/element_sources.h"

namespace orbilo {

namespace {

constexpr int kMaxRedirects = 10;

std::string megabytes(qint64 bytes) { return std::to_string(bytes >> 20) + " MiB"; }

std::string seconds(int ms) {
    QString text = QString::number(ms / 1000.0, 'g', 3);
    return text.toStdString() + " s";
}

}  // namespace

ElementDownloader::ElementDownloader(DownloadLimits limits, QObject* parent) : QObject(parent), limits_(limits) {
    manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

ElementDownloader::~ElementDownloader() { endReply(); }

void ElementDownloader::start(const std::vector<std::string>& urls) {
    endReply();
    urls_ = urls;
    results_.clear();
    cancelled_ = false;
    running_ = true;
    startNext();
}

void ElementDownloader::cancel() {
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
            continue;
        }
        QNetworkRequest request(QUrl(QString::fromStdString(url)));
        request.setTransferTimeout(limits_.timeoutMs);
        request.setMaximumRedirectsAllowed(kMaxRedirects);
        body_.clear();
        tooLarge_ = false;
        reply_ = manager_.get(request);
        connect(reply_, &QNetworkReply::readyRead, this, &ElementDownloader::onReadyRead);
        connect(reply_, &QNetworkReply::finished, this, &ElementDownloader::onFinished);
        connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
            const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > limits_.maxBytes) {
                tooLarge_ = true;
                reply_->abort();
            }
        });
        return;
    }
    if (running_) {
        running_ = false;
        emit finished();
    }
}

void ElementDownloader::onReadyRead() {
    if (!reply_ || tooLarge_) return;
    body_ += reply_->readAll();
    if (body_.size() > limits_.maxBytes) {
        tooLarge_ = true;
        body_.clear();
        reply_->abort();
    }
}

void ElementDownloader::onFinished() {
    if (!reply_ || cancelled_) return;
    if (!tooLarge_) body_ += reply_->readAll();
    const std::string& url = urls_[results_.size()];
    const QNetworkReply::NetworkError error = reply_->error();
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    SourceResult result;
    if (tooLarge_ || body_.size() > limits_.maxBytes) {
        result = failedSource(url, "larger than " + megabytes(limits_.maxBytes));
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        // A transfer timeout ends the reply as cancelled.
        result = failedSource(url, "no answer within " + seconds(limits_.timeoutMs));
    } else if (status >= 400) {
        result = failedSource(url, "HTTP error " + std::to_string(status) +
                                       (reason.isEmpty() ? std::string() : " " + reason.toStdString()));
    } else if (error != QNetworkReply::NoError) {
        result = failedSource(url, reply_->errorString().toStdString());
    } else {
        result = readSourceElements(url, std::string_view(body_.constData(), static_cast<size_t>(body_.size())));
    }
    body_.clear();
    finishSource(std::move(result));
}

void ElementDownloader::finishSource(SourceResult result) {
    endReply();
    results_.push_back(std::move(result));
    startNext();
}

void ElementDownloader::endReply() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

}  // namespace orbilo
