/*
 * Delivers an alert by the first route available: the notification service on the session bus,
 * then a tray balloon, then standard error. notify looks for the service anew with each alert, so
 * one that appears or goes away in between is noticed, while the tray icon is built on first need
 * and kept.
 */
#include "ui/desktop/desktop_notifier.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QVariantMap>
#include <cstdio>

namespace orbilo {
namespace {

const char* const kService = "org.freedesktop.Notifications";
constexpr int kShownMs = 10000;

}  // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {}

// Defined here because the header only forward-declares QSystemTrayIcon, and unique_ptr needs the
// complete type to delete it.
DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::sendToService(const QString& title, const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService)) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, "/org/freedesktop/Notifications", kService, "Notify");
    // The argument types form the D-Bus signature, so 0u has to stay unsigned; as the id to
    // replace, it asks for a new notification.
    call << QStringLiteral("Orbilo+") << 0u << QStringLiteral("orbilo") << title << body << QStringList()
         << QVariantMap() << kShownMs;
    // Blocks the calling thread for up to two seconds; an error or a timeout makes notify go on to
    // the tray.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void DesktopNotifier::notify(const std::string& title, const std::string& body) {
    const QString t = QString::fromStdString(title), b = QString::fromStdString(body);
    lastWentToService_ = sendToService(t, b);
    if (lastWentToService_) return;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Neither a notification service nor a tray: the alert still shows somewhere.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
        return;
    }
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
        if (tray_->icon().isNull()) tray_->setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation));
        tray_->show();
    }
    tray_->showMessage(t, b, QSystemTrayIcon::Information, kShownMs);
}

}  // namespace orbilo
