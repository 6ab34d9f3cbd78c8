#pragma once
// Alerts shown on the desktop: through the session's notification service
// (org.freedesktop.Notifications over D-Bus), or as a balloon of the tray
// icon where that service is missing.
#include <QObject>
#include <memory>

#include "ui/desktop/pass_alerts.h"

class QSystemTrayIcon;

namespace orbilo {

class DesktopNotifier final : public QObject, public PassNotifier {
    Q_OBJECT
public:
    explicit DesktopNotifier(QObject* parent = nullptr);
    ~DesktopNotifier() override;

    void notify(const std::string& title, const std::string& body) override;
    // True when the last notification went to the notification service.
    bool lastWentToService() const { return lastWentToService_; }

private:
    bool sendToService(const QString& title, const QString& body);

    std::unique_ptr<QSystemTrayIcon> tray_;
    bool lastWentToService_ = false;
};

}  // namespace orbilo
